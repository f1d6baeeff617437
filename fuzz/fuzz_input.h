// What every harness shares: a log that stays quiet while thousands of hostile inputs are refused, and the
// split of an input into the kind named on its first line and the text after it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

/// Swallows log lines for the life of the process (a refused input logs; the fuzzer only cares for crashes).
void quiet_log();

/// An input "KIND\nTEXT": the first line names what the rest is.
struct kind_and_text {
  std::string_view kind;
  std::string_view text;
};
kind_and_text split_kind(const uint8_t* data, size_t size);

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
