#pragma once
// A small reader for gettext PO text tables. Our tables use msgctxt as the text key,
// msgid as the English text and msgstr as the translation. Plural forms and obsolete
// entries are not used by the game and are skipped.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"

namespace ls {

struct PoEntry {
  std::string context;  // msgctxt: the text key
  std::string id;       // msgid: the English text
  std::string text;     // msgstr: the translation (empty = untranslated)
  int line = 0;         // line of the entry's first keyword, for messages
};

struct PoParseStats {
  int badLines = 0;
  int firstBadLine = 0;
};

// Parses PO text. Bad lines are skipped; when there are any, one log line names the
// source, how many and the first one. Fails only when the text is not UTF-8 (a table
// saved in a legacy code page would show garbage) or no entry at all could be read
// from a text that has bad lines.
Result<std::vector<PoEntry>> ParsePo(std::string_view content, std::string_view sourceName,
                                     PoParseStats* stats = nullptr);

// Reads and parses one file; a missing or unreadable file is an error.
Result<std::vector<PoEntry>> LoadPoFile(const std::filesystem::path& file,
                                        PoParseStats* stats = nullptr);

}  // namespace ls
