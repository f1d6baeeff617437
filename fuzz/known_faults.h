// Content that shows a fault of the content readers being mended in other work: a number beyond the range
// of a double, which the JSON library reports with an exception the readers do not catch, and nesting deep
// enough to overflow the stack. The content harnesses pass such inputs over so a run gets past the fault
// to find others; take a check out once its fix has landed, and the fuzzer then guards the fix.
#pragma once
#include <string_view>

namespace fuzz {

/// Whether `text` holds a number out of double range, or arrays and objects nested deeper than the
/// readers' stack can take.
bool shows_known_content_fault(std::string_view text);

}  // namespace fuzz
