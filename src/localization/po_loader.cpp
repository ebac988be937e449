#include "localization/po_loader.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace ls {
namespace {

bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int follow = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      follow = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      follow = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      follow = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + follow >= s.size()) return false;
    for (int k = 1; k <= follow; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[follow] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += follow + 1;
  }
  return true;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Reads one C-style quoted string that must fill the rest of `s`; appends to `out`.
bool ReadQuoted(std::string_view s, std::string& out) {
  s = TrimRight(TrimLeft(s));
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
  s = s.substr(1, s.size() - 2);
  std::string value;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') return false;  // an unescaped quote inside means two strings or garbage
    if (c != '\\') {
      value.push_back(c);
      continue;
    }
    if (++i == s.size()) return false;
    switch (s[i]) {
      case 'n': value.push_back('\n'); break;
      case 't': value.push_back('\t'); break;
      case 'r': value.push_back('\r'); break;
      case '"': value.push_back('"'); break;
      case '\\': value.push_back('\\'); break;
      default: return false;
    }
  }
  out += value;
  return true;
}

bool StartsWithWord(std::string_view line, std::string_view word) {
  if (line.substr(0, word.size()) != word) return false;
  return line.size() > word.size() && (line[word.size()] == ' ' || line[word.size()] == '\t');
}

class Parser {
 public:
  explicit Parser(std::vector<PoEntry>& out) : out_(out) {}

  void Line(std::string_view raw, int lineNo) {
    const std::string_view line = TrimRight(TrimLeft(raw));
    if (line.empty()) {
      Flush();
      return;
    }
    if (line.front() == '#') return;  // comments, flags, references, obsolete entries
    if (line.front() == '"') {
      if (field_ == nullptr) {
        Bad(lineNo);
      } else if (!ReadQuoted(line, *field_)) {
        BadInEntry(lineNo);
      }
      return;
    }
    if (StartsWithWord(line, "msgctxt")) {
      if (hasCtxt_ || hasId_) Flush();
      Begin(lineNo);
      hasCtxt_ = true;
      Field(line.substr(7), cur_.context, lineNo);
    } else if (StartsWithWord(line, "msgid")) {
      if (hasId_) Flush();
      Begin(lineNo);
      hasId_ = true;
      Field(line.substr(5), cur_.id, lineNo);
    } else if (StartsWithWord(line, "msgstr")) {
      if (!hasId_ || hasStr_) {
        BadInEntry(lineNo);
        field_ = nullptr;
        return;
      }
      hasStr_ = true;
      Field(line.substr(6), cur_.text, lineNo);
    } else if (StartsWithWord(line, "msgid_plural") || line.starts_with("msgstr[")) {
      // Plural entries carry no single text; read them into scratch and drop the entry.
      isPlural_ = true;
      scratch_.clear();
      const size_t q = line.find('"');
      if (q == std::string_view::npos || !ReadQuoted(line.substr(q), scratch_)) {
        BadInEntry(lineNo);
      }
      field_ = &scratch_;
    } else {
      Bad(lineNo);
      field_ = nullptr;
    }
  }

  void Finish() { Flush(); }
  const PoParseStats& stats() const { return stats_; }

 private:
  // Starts an entry unless one is open; also clears marks left by stray lines.
  void Begin(int lineNo) {
    if (hasCtxt_ || hasId_) return;
    Flush();
    cur_.line = lineNo;
  }

  void Field(std::string_view rest, std::string& into, int lineNo) {
    if (ReadQuoted(rest, into)) {
      field_ = &into;
    } else {
      BadInEntry(lineNo);
      field_ = nullptr;
    }
  }

  void Bad(int lineNo) {
    if (stats_.badLines++ == 0) stats_.firstBadLine = lineNo;
  }

  // A bad line that belongs to an entry drops the whole entry: half a text is worse
  // than the English fallback.
  void BadInEntry(int lineNo) {
    Bad(lineNo);
    isBroken_ = true;
  }

  void Flush() {
    if (hasId_ && hasStr_ && !isPlural_ && !isBroken_) out_.push_back(std::move(cur_));
    cur_ = PoEntry{};
    hasCtxt_ = hasId_ = hasStr_ = isPlural_ = isBroken_ = false;
    field_ = nullptr;
  }

  std::vector<PoEntry>& out_;
  PoEntry cur_;
  std::string scratch_;
  std::string* field_ = nullptr;
  bool hasCtxt_ = false, hasId_ = false, hasStr_ = false, isPlural_ = false, isBroken_ = false;
  PoParseStats stats_;
};

}  // namespace

Result<std::vector<PoEntry>> ParsePo(std::string_view content, std::string_view sourceName,
                                     PoParseStats* stats) {
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  if (!IsValidUtf8(content)) {
    Logf("lang: %.*s is not UTF-8 text", static_cast<int>(sourceName.size()), sourceName.data());
    return Error{std::string(sourceName) + ": not UTF-8 text"};
  }
  std::vector<PoEntry> entries;
  Parser parser(entries);
  int lineNo = 0;
  while (!content.empty()) {
    const size_t nl = content.find('\n');
    parser.Line(content.substr(0, nl), ++lineNo);
    content.remove_prefix(nl == std::string_view::npos ? content.size() : nl + 1);
  }
  parser.Finish();
  const PoParseStats& st = parser.stats();
  if (stats != nullptr) *stats = st;
  if (st.badLines > 0) {
    Logf("lang: %.*s: skipped %d bad line(s), first at line %d",
         static_cast<int>(sourceName.size()), sourceName.data(), st.badLines, st.firstBadLine);
    if (entries.empty()) return Error{std::string(sourceName) + ": no readable entries"};
  }
  return entries;
}

Result<std::vector<PoEntry>> LoadPoFile(const std::filesystem::path& file, PoParseStats* stats) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{"cannot open " + file.string()};
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Error{"cannot read " + file.string()};
  return ParsePo(content, file.filename().string(), stats);
}

}  // namespace ls
