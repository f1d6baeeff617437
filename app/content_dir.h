// Where the game's content lives: beside the executable as installed (and as the build tree mirrors it),
// or wherever --content says, so a copy of the game runs from any folder.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// The content folder relative to the folder holding the executable: <prefix>/bin/vantorix reads
/// <prefix>/share/vantorix/content.
inline constexpr const char* content_beside_executable = "../share/vantorix/content";

/// The content directory of this run: `chosen` (from --content) when given, else the one beside the
/// executable. Nothing, with `error` naming the directory and what is wrong, when it is not a directory
/// this process can read.
std::optional<std::filesystem::path> find_content_dir(const std::optional<std::string>& chosen, std::string& error);

}  // namespace app
