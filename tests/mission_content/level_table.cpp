/*
 * Reads the whitespace-separated level file into table_level rows that callers share by reference.
 * level_table() triggers the read on its first call; read() walks the lines and passes each row to
 * parse(), which uses numbers() to split the columns that pack several values. Whatever goes wrong
 * inside a row comes out as one runtime_error with path and line number.
 */
#include "tests/mission_content/level_table.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/content/asset_db.h"

namespace mission_content {
namespace {

// "10:40:25" with ':' gives {10, 40, 25}, and empty text gives an empty vector. A piece that does
// not start with a number makes std::stof throw.
std::vector<float> numbers(const std::string& text, char separator) {
  std::vector<float> out;
  std::stringstream in(text);
  std::string piece;
  while (std::getline(in, piece, separator)) out.push_back(std::stof(piece));
  return out;
}

table_level parse(const std::string& line) {
  std::istringstream in(line);
  table_level l;
  std::string elements, yaw, pitch, fog;
  in >> l.level >> l.map >> l.kind >> l.waves >> l.wave_max >> l.humvees >> l.helis >> l.time >> l.first >> elements >>
      yaw >> pitch >> l.sky >> fog;
  // The objective takes the rest of the line, spaces included, so it has to stay the last column.
  std::getline(in >> std::ws, l.objective);
  std::vector<float> y = numbers(yaw, ':'), p = numbers(pitch, ':');
  if (!in && !in.eof()) throw std::runtime_error("unreadable columns");
  if (y.size() != 3 || p.size() != 2) throw std::runtime_error("yaw needs min:max:start and pitch min:max");
  for (float e : numbers(elements, ',')) l.elements.push_back(static_cast<int>(e));
  l.yaw_min = y[0], l.yaw_max = y[1], l.yaw_start = y[2];
  l.pitch_min = p[0], l.pitch_max = p[1];
  l.thin_fog = fog == "thin";
  while (!l.objective.empty() && std::isspace(static_cast<unsigned char>(l.objective.back()))) l.objective.pop_back();
  return l;
}

std::vector<table_level> read(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<table_level> out;
  std::string line;
  // Skipped blank and '#' lines are counted too, so the reported number matches the file.
  for (int number = 1; std::getline(file, line); ++number) {
    size_t text = line.find_first_not_of(" \t\r");
    if (text == std::string::npos || line[text] == '#') continue;
    try {
      out.push_back(parse(line));
    } catch (const std::exception& e) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return out;
}

}  // namespace

// With 4 elements, 3 waves and wave_max 6 this is 4 + 3 * 5 = 19; a wave counts as at least 2 and
// at most 10 soldiers.
int table_level::soldiers_at_most() const {
  int largest_wave = std::clamp(wave_max - 1, 2, 10);
  return static_cast<int>(elements.size()) + waves * largest_wave;
}

std::string content_dir() { return vx::asset_db::default_root().string(); }

const std::vector<table_level>& level_table() {
  static const std::vector<table_level> levels = read(content_dir() + "/levels/levels.tsv");
  return levels;
}

}  // namespace mission_content
