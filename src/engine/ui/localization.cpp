/*
 * Holds one process-wide look-up function, language and revision counter; callers compare
 * revisions to learn that their fetched text is out of date.
 */
#include "engine/ui/localization.h"

namespace ls::ui {

namespace {
Localization::Lookup gLookup = nullptr;
std::string gLanguage = "English";
// Starts at 1 while a label starts at 0, so a new label sees a difference and fetches at first
// use.
uint32_t gRevision = 1;
}  // namespace

void Localization::SetLookup(Lookup lookup) {
  gLookup = lookup;
  ++gRevision;
}

void Localization::SetLanguage(std::string_view language) {
  if (gLanguage == language) return;
  gLanguage.assign(language);
  ++gRevision;
}

const std::string& Localization::language() { return gLanguage; }

std::string_view Localization::Get(std::string_view key) {
  if (gLookup) {
    const std::string_view text = gLookup(key, gLanguage);
    // An empty result counts as missing, so the key itself shows.
    if (!text.empty()) return text;
  }
  return key;
}

uint32_t Localization::revision() { return gRevision; }
void Localization::Touch() { ++gRevision; }

void Localization::ResetToDefaults() {
  gLookup = nullptr;
  gLanguage = "English";
  ++gRevision;
}

}  // namespace ls::ui
