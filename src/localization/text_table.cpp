#include "localization/text_table.h"

#include <algorithm>

namespace ls {

TextTable TextTable::FromEntries(std::span<const PoEntry> entries) {
  TextTable table;
  table.texts_.reserve(entries.size());
  for (const PoEntry& e : entries) {
    if (e.context.empty() || e.text.empty()) continue;
    table.texts_.try_emplace(e.context, Text{e.text, e.id});
  }
  return table;
}

Result<TextTable> TextTable::LoadFile(const std::filesystem::path& file) {
  auto entries = LoadPoFile(file);
  if (!entries) return entries.error();
  return FromEntries(entries.value());
}

const std::string* TextTable::Find(std::string_view key) const {
  const auto it = texts_.find(key);
  return it == texts_.end() ? nullptr : &it->second.text;
}

const std::string* TextTable::FindSource(std::string_view key) const {
  const auto it = texts_.find(key);
  return it == texts_.end() ? nullptr : &it->second.source;
}

std::vector<std::string_view> TextTable::Keys() const {
  std::vector<std::string_view> keys;
  keys.reserve(texts_.size());
  for (const auto& [key, text] : texts_) keys.emplace_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace ls
