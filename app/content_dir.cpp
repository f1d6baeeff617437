#include "app/content_dir.h"

#include <unistd.h>

#include <system_error>

namespace app {
namespace {

// The running program's own file, whatever the working directory or the name it was started by.
std::filesystem::path executable_file() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

// A directory is usable when it can be listed and its files opened; said once here rather than as a
// missing-file error on the first asset.
std::string unusable_reason(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::exists(dir, ec)) return "there is no such directory";
  if (!std::filesystem::is_directory(dir, ec)) return "it is not a directory";
  if (::access(dir.c_str(), R_OK | X_OK) != 0) return "it cannot be read";
  std::filesystem::directory_iterator listing(dir, ec);
  if (ec) return "it cannot be read (" + ec.message() + ")";
  return {};
}

}  // namespace

std::optional<std::filesystem::path> find_content_dir(const std::optional<std::string>& chosen, std::string& error) {
  if (chosen) {
    const std::filesystem::path dir = *chosen;
    if (std::string why = unusable_reason(dir); !why.empty()) {
      error = "--content " + *chosen + ": " + why;
      return std::nullopt;
    }
    return dir;
  }
  const std::filesystem::path self = executable_file();
  if (self.empty()) {
    error = "cannot tell where the executable is (no /proc/self/exe); give --content DIR";
    return std::nullopt;
  }
  const std::filesystem::path dir = (self.parent_path() / content_beside_executable).lexically_normal();
  if (std::string why = unusable_reason(dir); !why.empty()) {
    error = "no game content at " + dir.string() + " (" + why + "); give --content DIR";
    return std::nullopt;
  }
  return dir;
}

}  // namespace app
