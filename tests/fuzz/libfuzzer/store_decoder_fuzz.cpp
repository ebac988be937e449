// libFuzzer: stored texts as a hand-edited or damaged profile may hold them. The decoder
// must never crash or read out of bounds, every decoded text must parse or be refused,
// and a text it accepts must scramble back to a form that decodes to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/store/key_value_store.h"
#include "persistence/save_config.h"
#include "persistence/save_helper.h"
#include "persistence/string_encryptor.h"
#include "persistence/xor_encryption_decryption.h"

using namespace ls;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The first half is the main copy, the rest the control copy of one entry.
  const std::string_view mainCopy = input.substr(0, size / 2), controlCopy = input.substr(size / 2);
  for (std::string_view key : {save_config::kMainKey, save_config::kControlKey}) {
    auto plain = XOREncryptionDecryption::DecodeChecked(mainCopy, key);
    if (!plain) continue;
    if (plain->size() > mainCopy.size() / 2) __builtin_trap();
    (void)SaveHelper::ParseInt(*plain);
    (void)SaveHelper::ParseInt64(*plain);
    (void)SaveHelper::ParseFloat(*plain);
    (void)SaveHelper::ParseBool(*plain);
    const std::string again = XOREncryptionDecryption::Encode(*plain, key);
    if (XOREncryptionDecryption::DecodeChecked(again, key) != plain) __builtin_trap();
  }
  // Through the store: whatever the two copies hold, the typed loads give a value.
  auto store = engine::CreateMemoryStore();
  store->Set(StringEncryptor::EncryptStr("k"), mainCopy);
  store->Set(StringEncryptor::EncryptStrControl("k"), controlCopy);
  (void)SaveHelper::LoadInt(*store, "k", 7);
  (void)SaveHelper::LoadFloat(*store, "k", 0.5f);
  (void)SaveHelper::LoadDateTime(*store, "k", DateTime{});
  (void)SaveHelper::LoadString(*store, "k", "");
  return 0;
}
