// The level table content/levels/levels.tsv as the content tests read it: they compare the built levels
// and scene "1" against it, so a table edit without a rebuild of the content fails the suite.
#pragma once
#include <string>
#include <vector>

namespace mission_content {

/// One line of the table.
struct table_level {
  int level = 0;
  std::string map;
  std::string kind;
  int waves = 0;
  int wave_max = 0;
  int humvees = 0;
  int helis = 0;
  int time = 0;
  int first = 0;
  std::vector<int> elements;
  float yaw_min = 0, yaw_max = 0, yaw_start = 0;
  float pitch_min = 0, pitch_max = 0;
  std::string sky;
  bool thin_fog = false;
  std::string objective;

  bool timed() const { return kind == "timed"; }
  bool simple() const { return kind == "simple" || kind == "timed"; }
  bool escape() const { return kind == "escape"; }
  bool multiple_agent() const { return kind == "multiple-agent"; }
  /// The win waits for the arriving car.
  bool convoy() const { return kind == "plain" || kind == "agent" || kind == "multiple-agent"; }
  /// People besides soldiers walk the agent routes.
  bool has_agents() const { return convoy() || escape(); }
  /// The most soldiers the level can bring: its starting ones and its waves at their largest.
  int soldiers_at_most() const;
};

/// The repository's content directory.
std::string content_dir();

/// Every level of the table in order; throws std::runtime_error naming the line of a malformed one.
const std::vector<table_level>& level_table();

}  // namespace mission_content
