// Placing worker threads that other libraries start inside the process on cores of their own.
#pragma once
#include <string_view>

namespace vx {

/// Gives each thread of this process named `prefix` followed by a number one core of those the calling
/// thread may run on, in the order of the number (round robin when there are more threads than cores). Returns how many
/// threads were placed: 0 when none are named so, when only one core is allowed, or where threads cannot be placed
/// (systems other than Linux).
int spread_threads_named(std::string_view prefix);

}  // namespace vx
