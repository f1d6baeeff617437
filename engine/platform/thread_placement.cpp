#include "engine/platform/thread_placement.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#ifdef __linux__
#include <sched.h>
#include <sys/types.h>
#endif

namespace vx {

#ifdef __linux__
namespace {

// The cores the calling thread may run on, lowest first.
std::vector<int> allowed_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cores;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return cores;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cores.push_back(c);
  return cores;
}

// Reads `text` as a number when it is nothing but digits.
template <class T>
bool whole_number(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

// The threads named `prefix` followed by a number, as (number, thread id), in the order of the number.
std::vector<std::pair<int, pid_t>> threads_named(std::string_view prefix) {
  std::vector<std::pair<int, pid_t>> found;
  std::error_code error;
  for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
       it.increment(error)) {
    std::string name;
    std::getline(std::ifstream(it->path() / "comm"), name);
    int number = 0;
    pid_t tid = 0;
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
        whole_number(std::string_view(name).substr(prefix.size()), number) &&
        whole_number(it->path().filename().string(), tid))
      found.emplace_back(number, tid);
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

int spread_threads_named(std::string_view prefix) {
  const std::vector<int> cores = allowed_cores();
  if (cores.size() < 2) return 0;
  const std::vector<std::pair<int, pid_t>> threads = threads_named(prefix);
  int placed = 0;
  for (size_t i = 0; i < threads.size(); ++i) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cores[i % cores.size()], &one);
    // A thread that has ended since the listing is simply passed over.
    if (sched_setaffinity(threads[i].second, sizeof one, &one) == 0) ++placed;
  }
  return placed;
}

#else

int spread_threads_named(std::string_view) { return 0; }

#endif

}  // namespace vx
