#pragma once
// The texts of one language, by key.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/result.h"
#include "localization/po_loader.h"

namespace ls {

class TextTable {
 public:
  TextTable() = default;
  // Entries without a key or with an empty translation are left out, so the lookup
  // falls back to English for them. A repeated key keeps its first text.
  static TextTable FromEntries(std::span<const PoEntry> entries);
  static Result<TextTable> LoadFile(const std::filesystem::path& file);

  // nullptr when the key has no text here.
  const std::string* Find(std::string_view key) const;
  // The English text the translator worked from (msgid), or nullptr.
  const std::string* FindSource(std::string_view key) const;
  std::vector<std::string_view> Keys() const;
  size_t size() const { return texts_.size(); }
  bool empty() const { return texts_.empty(); }

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct Text {
    std::string text;
    std::string source;
  };
  std::unordered_map<std::string, Text, Hash, std::equal_to<>> texts_;
};

}  // namespace ls
