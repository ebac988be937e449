// libFuzzer: a text table as a translator's editor (or a damaged file) may leave it. The
// loader must never crash; what it reads must build a table whose look-ups answer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "localization/po_loader.h"
#include "localization/text_table.h"

using namespace ls;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  PoParseStats stats;
  auto entries = ParsePo(input, "fuzz", &stats);
  if (!entries) return 0;
  const TextTable table = TextTable::FromEntries(entries.value());
  for (const PoEntry& e : entries.value()) (void)table.Find(e.context);
  return 0;
}
