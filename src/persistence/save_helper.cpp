/*
 * Stores typed values as text in a key-value store, each one twice: a main copy and a control
 * copy, with key and value scrambled differently. A load passes through ReadText, which yields a
 * text only if both copies decode and agree; the typed loaders then parse it and fall back to the
 * caller's default at any failure. The overloads that take a Store do the work, and those without
 * one pass CurrentStore to them. Saving only sets entries in the store; WriteToDisc is the step
 * that flushes it.
 */
#include "persistence/save_helper.h"

#include <cctype>
#include <charconv>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "persistence/date_packing.h"
#include "persistence/string_encryptor.h"

namespace ls {
namespace {

// The store set by the innermost live ScopedStore, or null. It is one pointer for the whole
// process, not one per thread.
SaveHelper::Store* scopedStore = nullptr;

// The casts matter because isspace is undefined for negative char values. A text of nothing but
// blanks ends up empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The scrambler round-trips ASCII only; anything else would come back as a different text.
std::string AsciiOnly(std::string_view key, std::string_view value) {
  std::string out(value);
  bool replaced = false;
  for (char& c : out)
    if (static_cast<unsigned char>(c) > 127) {
      c = '?';
      replaced = true;
    }
  // Logged once per value, however many bytes were replaced. The length is passed along because a
  // string_view need not end in a zero byte.
  if (replaced) Logf("save: non-ASCII value for %.*s replaced", static_cast<int>(key.size()), key.data());
  return out;
}

// Adds the component to a key that already has its family suffix: "qqrrbb09xx7" and '2' give
// "qqrrbb09xx72", the key BuildMembers lists for bike 7's z.
std::string Joined(std::string_view key, char suffix) {
  std::string k(key);
  k.push_back(suffix);
  return k;
}

// Without a current store the call is dropped silently, so saving before the engine exists does
// nothing.
template <typename Fn>
void WithStore(Fn fn) {
  if (SaveHelper::Store* store = SaveHelper::CurrentStore()) fn(*store);
}

}  // namespace

// Keeps the address of the store, which must outlive the scope. The old pointer is saved before it
// is overwritten, so scopes can nest, provided they end in the reverse order of their creation.
SaveHelper::ScopedStore::ScopedStore(Store& store) : previous_(scopedStore) { scopedStore = &store; }
SaveHelper::ScopedStore::~ScopedStore() { scopedStore = previous_; }

// A scoped store wins over the engine's. HasCurrent is asked before Current, and a null result is
// the callers' sign that there is no store.
SaveHelper::Store* SaveHelper::CurrentStore() {
  if (scopedStore) return scopedStore;
  if (!engine::Engine::HasCurrent()) return nullptr;
  return engine::Engine::Current().GetSystem<engine::KeyValueStore>();
}

// --- text forms

std::string SaveHelper::IntToText(int32_t value) {
  // The longest int32, "-2147483648", has 11 characters, so the buffer cannot run out and ec needs
  // no check.
  char buf[16];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, end);
}

// to_chars writes the shortest text that reads back as the same float, so 0.1f becomes "0.1". It
// ignores the locale, so a decimal comma in the system settings cannot get into the stored text.
std::string SaveHelper::FloatToText(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, end);
}

// The whole text must be one number in range: " 42 " gives 42, while "12abc", "4.5" and
// "99999999999" give nullopt.
std::optional<int32_t> SaveHelper::ParseInt(std::string_view text) {
  text = Trim(text);
  // from_chars does not take a leading plus sign, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// Same rules as ParseInt with 64 bits; LoadDateTime reads its packed dates through it.
std::optional<int64_t> SaveHelper::ParseInt64(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// from_chars also reads "inf" and "nan", so a successful parse does not mean a finite number;
// ProfileFloatAccepted is the check for that.
std::optional<float> SaveHelper::ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  float v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

// Accepts "true" and "false" in upper or lower case, such as "True". Numbers are not taken as
// bools: "1" gives nullopt.
std::optional<bool> SaveHelper::ParseBool(std::string_view text) {
  text = Trim(text);
  // Only a is lowered, so b has to be given in lower case.
  auto equalsNoCase = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
  };
  if (equalsNoCase(text, "true")) return true;
  if (equalsNoCase(text, "false")) return false;
  return std::nullopt;
}

// --- explicit store

void SaveHelper::SaveString(Store& store, std::string_view key, std::string_view value) {
  // Cleaned once, before either copy is made, so that both hold the same text and agree when read
  // back.
  const std::string plain = AsciiOnly(key, value);
  store.Set(StringEncryptor::EncryptStr(key), StringEncryptor::EncryptStr(plain));
  // Every write has to set this second copy as well; ReadText treats an entry with only one copy
  // as absent.
  store.Set(StringEncryptor::EncryptStrControl(key), StringEncryptor::EncryptStrControl(plain));
}
void SaveHelper::SaveInt(Store& store, std::string_view key, int32_t value) {
  SaveString(store, key, IntToText(value));
}
void SaveHelper::SaveFloat(Store& store, std::string_view key, float value) {
  SaveString(store, key, FloatToText(value));
}
void SaveHelper::SaveBool(Store& store, std::string_view key, bool value) {
  SaveString(store, key, BoolToText(value));
}
// Alpha is not stored; LoadColor returns it as 1.
void SaveHelper::SaveColor(Store& store, std::string_view key, const glm::vec4& value) {
  SaveFloat(store, Joined(key, 'r'), value.x);
  SaveFloat(store, Joined(key, 'g'), value.y);
  SaveFloat(store, Joined(key, 'b'), value.z);
}
// The suffixes 0, 1 and 2 are the ones BuildMembers uses for BikeVector, so both must change
// together.
void SaveHelper::SaveVec3(Store& store, std::string_view key, const glm::vec3& value) {
  SaveFloat(store, Joined(key, '0'), value.x);
  SaveFloat(store, Joined(key, '1'), value.y);
  SaveFloat(store, Joined(key, '2'), value.z);
}
void SaveHelper::SaveDateTime(Store& store, std::string_view key, DateTime value) {
  // An int64 needs at most 20 characters with its sign, so 24 are enough.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, PackLocalDate(value));
  SaveString(store, key, std::string_view(buf, static_cast<size_t>(end - buf)));
}

// Absent, undecodable and disagreeing copies all give nullopt, so a caller cannot tell a damaged
// entry from one that was never saved.
std::optional<std::string> SaveHelper::ReadText(const Store& store, std::string_view key) {
  auto main = store.Get(StringEncryptor::EncryptStr(key));
  if (!main) return std::nullopt;
  auto control = store.Get(StringEncryptor::EncryptStrControl(key));
  if (!control) return std::nullopt;
  auto mainText = StringEncryptor::DecryptStrChecked(*main);
  auto controlText = StringEncryptor::DecryptStrControlChecked(*control);
  if (!mainText || !controlText || *mainText != *controlText) return std::nullopt;
  return mainText;
}

// Decodes and compares both copies, so a damaged entry counts as absent. Colours and vectors are
// stored by component, and their base key alone is not an entry of its own.
bool SaveHelper::HasKey(const Store& store, std::string_view key) {
  return ReadText(store, key).has_value();
}

std::string SaveHelper::LoadString(const Store& store, std::string_view key,
                                   std::string_view defaultValue) {
  auto text = ReadText(store, key);
  return text ? std::move(*text) : std::string(defaultValue);
}
// The default also covers a sound entry whose text is not an int32. The ranges of ProfileRule are
// not applied here.
int32_t SaveHelper::LoadInt(const Store& store, std::string_view key, int32_t defaultValue) {
  auto text = ReadText(store, key);
  if (!text) return defaultValue;
  return ParseInt(*text).value_or(defaultValue);
}
float SaveHelper::LoadFloat(const Store& store, std::string_view key, float defaultValue) {
  auto text = ReadText(store, key);
  if (!text) return defaultValue;
  return ParseFloat(*text).value_or(defaultValue);
}
bool SaveHelper::LoadBool(const Store& store, std::string_view key, bool defaultValue) {
  auto text = ReadText(store, key);
  if (!text) return defaultValue;
  return ParseBool(*text).value_or(defaultValue);
}
// Each component falls back by itself: if only green is damaged, red and blue keep their stored
// values and green takes the default's.
glm::vec4 SaveHelper::LoadColor(const Store& store, std::string_view key,
                                const glm::vec4& defaultValue) {
  return {LoadFloat(store, Joined(key, 'r'), defaultValue.x),
          LoadFloat(store, Joined(key, 'g'), defaultValue.y),
          LoadFloat(store, Joined(key, 'b'), defaultValue.z), 1.f};
}
glm::vec3 SaveHelper::LoadVec3(const Store& store, std::string_view key,
                               const glm::vec3& defaultValue) {
  return {LoadFloat(store, Joined(key, '0'), defaultValue.x),
          LoadFloat(store, Joined(key, '1'), defaultValue.y),
          LoadFloat(store, Joined(key, '2'), defaultValue.z)};
}
// The default is returned at three points: no valid text, a text that is not an int64, or a number
// UnpackDate refuses.
DateTime SaveHelper::LoadDateTime(const Store& store, std::string_view key, DateTime defaultValue) {
  auto text = ReadText(store, key);
  if (!text) return defaultValue;
  auto packed = ParseInt64(*text);
  if (!packed) return defaultValue;
  return UnpackDate(*packed).value_or(defaultValue);
}
void SaveHelper::DeleteAllKeys(Store& store) { store.EraseAll(); }
// The error is logged here and also returned, so a caller may ignore it without losing the trace.
Result<void> SaveHelper::WriteToDisc(Store& store) {
  auto result = store.Flush();
  if (!result) Logf("save: flush failed: %s", result.error().message.c_str());
  return result;
}

// --- current store

void SaveHelper::SaveString(std::string_view key, std::string_view value) {
  // The extra Store argument selects the overload above, so this does not call itself; the other
  // wrappers work the same way.
  WithStore([&](Store& s) { SaveString(s, key, value); });
}
void SaveHelper::SaveInt(std::string_view key, int32_t value) {
  WithStore([&](Store& s) { SaveInt(s, key, value); });
}
void SaveHelper::SaveFloat(std::string_view key, float value) {
  WithStore([&](Store& s) { SaveFloat(s, key, value); });
}
void SaveHelper::SaveBool(std::string_view key, bool value) {
  WithStore([&](Store& s) { SaveBool(s, key, value); });
}
void SaveHelper::SaveColor(std::string_view key, const glm::vec4& value) {
  WithStore([&](Store& s) { SaveColor(s, key, value); });
}
void SaveHelper::SaveVec3(std::string_view key, const glm::vec3& value) {
  WithStore([&](Store& s) { SaveVec3(s, key, value); });
}
void SaveHelper::SaveDateTime(std::string_view key, DateTime value) {
  WithStore([&](Store& s) { SaveDateTime(s, key, value); });
}
bool SaveHelper::HasKey(std::string_view key) {
  const Store* s = CurrentStore();
  return s && HasKey(*s, key);
}
std::string SaveHelper::LoadString(std::string_view key, std::string_view defaultValue) {
  const Store* s = CurrentStore();
  // Having no store looks the same to the caller as having no entry: both give the default.
  return s ? LoadString(*s, key, defaultValue) : std::string(defaultValue);
}
int32_t SaveHelper::LoadInt(std::string_view key, int32_t defaultValue) {
  const Store* s = CurrentStore();
  return s ? LoadInt(*s, key, defaultValue) : defaultValue;
}
float SaveHelper::LoadFloat(std::string_view key, float defaultValue) {
  const Store* s = CurrentStore();
  return s ? LoadFloat(*s, key, defaultValue) : defaultValue;
}
bool SaveHelper::LoadBool(std::string_view key, bool defaultValue) {
  const Store* s = CurrentStore();
  return s ? LoadBool(*s, key, defaultValue) : defaultValue;
}
glm::vec4 SaveHelper::LoadColor(std::string_view key, const glm::vec4& defaultValue) {
  const Store* s = CurrentStore();
  // Alpha is forced to 1 here too, so the result has the same form with or without a store.
  return s ? LoadColor(*s, key, defaultValue) : glm::vec4(glm::vec3(defaultValue), 1.f);
}
glm::vec3 SaveHelper::LoadVec3(std::string_view key, const glm::vec3& defaultValue) {
  const Store* s = CurrentStore();
  return s ? LoadVec3(*s, key, defaultValue) : defaultValue;
}
DateTime SaveHelper::LoadDateTime(std::string_view key, DateTime defaultValue) {
  const Store* s = CurrentStore();
  return s ? LoadDateTime(*s, key, defaultValue) : defaultValue;
}
void SaveHelper::DeleteAllKeys() {
  WithStore([](Store& s) { DeleteAllKeys(s); });
}
void SaveHelper::WriteToDisc() {
  // The result is dropped because this overload returns nothing; a failed flush shows up only in
  // the log.
  WithStore([](Store& s) { (void)WriteToDisc(s); });
}

}  // namespace ls
