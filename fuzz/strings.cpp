// Hostile string tables through the reader the captions use, and every text it accepts looked up again by
// its key. A content_error is the one right answer to a bad file.
#include <string>

#include "engine/content/content_error.h"
#include "engine/content/string_table.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet_log();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto table = vx::string_table::from_json(text, "strings/fuzz.json");
    for (const std::string& key : table->keys())
      if (!table->find(key)) __builtin_trap();
  } catch (const vx::content_error&) {
  }
  return 0;
}
