#pragma once
// Typed, scrambled entries over the engine's key-value store. Each logical entry is written
// twice, under its key and value scrambled with the main key and again with the control
// key; a read accepts the value only when both copies exist and agree, and every failure
// (missing copy, disagreeing copies, a text that does not parse) gives the caller's default.
// Nothing here flushes; the save manager does at its checkpoints.
//
// Calls without a store use the current engine's KeyValueStore system (or the store of an
// enclosing ScopedStore); with no store at all, saves do nothing and loads give defaults.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/date_time.h"
#include "engine/store/key_value_store.h"

namespace ls {

struct SaveHelper {
  using Store = engine::KeyValueStore;

  // Routes the store-less calls to `store` while alive (nests; innermost wins).
  class ScopedStore {
   public:
    explicit ScopedStore(Store& store);
    ~ScopedStore();
    ScopedStore(const ScopedStore&) = delete;
    ScopedStore& operator=(const ScopedStore&) = delete;

   private:
    Store* previous_;
  };
  // The store the store-less calls use, or nullptr.
  static Store* CurrentStore();

  static void SaveString(std::string_view key, std::string_view value);
  static void SaveInt(std::string_view key, int32_t value);
  static void SaveFloat(std::string_view key, float value);
  static void SaveBool(std::string_view key, bool value);
  static void SaveColor(std::string_view key, const glm::vec4& value);
  static void SaveVec3(std::string_view key, const glm::vec3& value);
  static void SaveDateTime(std::string_view key, DateTime value);
  static bool HasKey(std::string_view key);
  static std::string LoadString(std::string_view key, std::string_view defaultValue);
  static int32_t LoadInt(std::string_view key, int32_t defaultValue);
  static float LoadFloat(std::string_view key, float defaultValue);
  static bool LoadBool(std::string_view key, bool defaultValue);
  static glm::vec4 LoadColor(std::string_view key, const glm::vec4& defaultValue);
  static glm::vec3 LoadVec3(std::string_view key, const glm::vec3& defaultValue);
  static DateTime LoadDateTime(std::string_view key, DateTime defaultValue);
  static void DeleteAllKeys();
  static void WriteToDisc();

  // The same over an explicit store.
  static void SaveString(Store& store, std::string_view key, std::string_view value);
  static void SaveInt(Store& store, std::string_view key, int32_t value);
  static void SaveFloat(Store& store, std::string_view key, float value);
  static void SaveBool(Store& store, std::string_view key, bool value);
  static void SaveColor(Store& store, std::string_view key, const glm::vec4& value);
  static void SaveVec3(Store& store, std::string_view key, const glm::vec3& value);
  static void SaveDateTime(Store& store, std::string_view key, DateTime value);
  static bool HasKey(const Store& store, std::string_view key);
  // The agreed plain text of both copies, or nullopt (what HasKey tests).
  static std::optional<std::string> ReadText(const Store& store, std::string_view key);
  static std::string LoadString(const Store& store, std::string_view key,
                                std::string_view defaultValue);
  static int32_t LoadInt(const Store& store, std::string_view key, int32_t defaultValue);
  static float LoadFloat(const Store& store, std::string_view key, float defaultValue);
  static bool LoadBool(const Store& store, std::string_view key, bool defaultValue);
  static glm::vec4 LoadColor(const Store& store, std::string_view key,
                             const glm::vec4& defaultValue);
  static glm::vec3 LoadVec3(const Store& store, std::string_view key,
                            const glm::vec3& defaultValue);
  static DateTime LoadDateTime(const Store& store, std::string_view key, DateTime defaultValue);
  static void DeleteAllKeys(Store& store);
  static Result<void> WriteToDisc(Store& store);

  // --- the text forms (ASCII only)
  static std::string IntToText(int32_t value);
  // The shortest text that reads back as the same float.
  static std::string FloatToText(float value);
  static const char* BoolToText(bool value) { return value ? "True" : "False"; }
  static std::optional<int32_t> ParseInt(std::string_view text);
  static std::optional<int64_t> ParseInt64(std::string_view text);
  // Also reads the 7-significant-digit general form ("1.234568E+07").
  static std::optional<float> ParseFloat(std::string_view text);
  // "True"/"False" in any letter case, surrounding blanks allowed.
  static std::optional<bool> ParseBool(std::string_view text);
};

}  // namespace ls
