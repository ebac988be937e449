// Built only for Android; on the desktop this file compiles to nothing.
#if defined(__ANDROID__)
#include "engine/platform/android/android_game_service.h"

#include <jni.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/android/jni_helpers.h"

namespace ls::engine {

namespace {

// Dotted form, because ClassLoader.loadClass takes a binary name and not the slashed form
// FindClass uses.
constexpr const char* kBridgeClass = "org.lanesplit.services.GameServiceBridge";

class Binding;

// What a handle's answer does with the Java objects it came with (up to four; unused ones are null).
using Raw = std::function<void(JNIEnv*, jobject, jobject, jobject, jobject)>;

// Answers waiting for the main thread, and the callbacks they belong to by the handle Java
// carries. A handle no longer here (the binding went first) is dropped, so a late answer
// never touches freed memory.
struct Registry {
  // Guards every field below, since answers arrive on the service's threads while requests are
  // made on the game's.
  std::mutex mutex;
  Binding* binding = nullptr;
  // Incremented before use, so the first handle is 1. It is not reset when a binding is destroyed,
  // so an answer meant for an old binding cannot match a request of a new one.
  jlong lastHandle = 0;
  std::map<jlong, Raw> pending;
  std::vector<std::function<void()>> answers;
};
// The native entry points receive only a handle, not an object pointer, so they reach the binding
// through this one shared registry. A function-local static is also initialized safely when
// several threads get here first.
Registry& State() {
  static Registry r;
  return r;
}

bool ClearException(JNIEnv* env, const char* what) { return jni::ClearException(env, "Game service", what); }
using jni::LocalRef;

// Copies a Java string into native memory as JNI's modified UTF-8. A null reference, which is how
// an absent name or error arrives, becomes an empty string.
std::string ToString(JNIEnv* env, jobject text) {
  if (!text) return {};
  const char* chars = env->GetStringUTFChars(static_cast<jstring>(text), nullptr);
  if (!chars) return {};
  std::string out(chars);
  env->ReleaseStringUTFChars(static_cast<jstring>(text), chars);
  return out;
}

// The length comes from the array and not from a terminator, so zero bytes inside a snapshot
// survive the copy.
std::string ToBytes(JNIEnv* env, jobject array) {
  if (!array) return {};
  const auto bytes = static_cast<jbyteArray>(array);
  const jsize n = env->GetArrayLength(bytes);
  std::string out(static_cast<size_t>(n), '\0');
  env->GetByteArrayRegion(bytes, 0, n, reinterpret_cast<jbyte*>(out.data()));
  return out;
}

// The app's classes are found through the activity's class loader (FindClass on a native
// thread only sees the system's).
jclass LoadBridge(JNIEnv* env) {
  auto* activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!activity) return nullptr;
  // SDL hands out a new local reference on each call, and releasing it is up to the caller.
  LocalRef activityRef{env, activity};
  LocalRef activityClass{env, env->GetObjectClass(activity)};
  jmethodID getLoader =
      env->GetMethodID(static_cast<jclass>(activityClass.ref), "getClassLoader", "()Ljava/lang/ClassLoader;");
  LocalRef loader{env, env->CallObjectMethod(activity, getLoader)};
  // A pending exception has to be cleared before further JNI calls, so this check comes before the
  // loader is used.
  if (ClearException(env, "getClassLoader") || !loader.ref) return nullptr;
  LocalRef loaderClass{env, env->GetObjectClass(loader.ref)};
  jmethodID loadClass =
      env->GetMethodID(static_cast<jclass>(loaderClass.ref), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  LocalRef name{env, env->NewStringUTF(kBridgeClass)};
  auto cls = static_cast<jclass>(env->CallObjectMethod(loader.ref, loadClass, name.ref));
  if (ClearException(env, "loadClass")) return nullptr;
  return cls;
}

// Each request stores a callback under a fresh handle and passes that handle to Java. The answer
// comes back through Deliver, which runs the callback on the service's thread; that copies the
// Java data and queues a second step, which BeginFrame runs. Members such as signedIn_ and
// unlocked_ are changed by that second step or by direct calls, not on the service's thread, and
// so have no lock of their own.
class Binding final : public AndroidGameService {
 public:
  // The registry has room for one binding, so only one should exist at a time.
  Binding() {
    std::lock_guard lock(State().mutex);
    State().binding = this;
  }
  // From here on Deliver and Answer find no binding and drop what they are given. Clearing both
  // containers discards the callbacks that captured this object.
  ~Binding() override {
    std::lock_guard lock(State().mutex);
    State().binding = nullptr;
    State().pending.clear();
    State().answers.clear();
  }

  // Main thread, at the start of each frame: the answers in the order they came.
  void BeginFrame(Engine&) override {
    // The queue is swapped out so the answers run without the lock. An answer may start a new
    // request, as a successful sign-in does with FetchAchievements, and Expect would then lock the
    // same non-recursive mutex. Answers queued meanwhile wait for the next frame.
    std::vector<std::function<void()>> ready;
    {
      std::lock_guard lock(State().mutex);
      ready.swap(State().answers);
    }
    for (auto& answer : ready) answer();
  }

  std::string DisplayName() const override {
    // Java is asked until it gives a non-empty name, which is then kept. The fallback is not
    // stored, so a later call can still pick up the real name.
    if (displayName_.empty()) displayName_ = CallText("serviceName");
    return displayName_.empty() ? std::string("Game service") : displayName_;
  }

  void SignIn(bool silent, Done done) override {
    // This outer callback runs on the service's thread, where the Java references are valid only
    // until the native call returns. They are turned into plain strings and a bool before the
    // inner lambda is queued.
    const jlong handle = Expect([this, done](JNIEnv* env, jobject ok, jobject error, jobject name, jobject) {
      const bool signedIn = ok != nullptr;
      const std::string reason = ToString(env, error), player = ToString(env, name);
      Answer([this, done, signedIn, reason, player] {
        // The state is set before done runs, so a callback that asks IsSignedIn or PlayerName sees
        // the new values. The achievements are requested last, after the caller has heard the
        // outcome.
        signedIn_ = signedIn;
        if (signedIn) playerName_ = player;
        if (done) done(signedIn ? Result<void>(Ok()) : Result<void>(Error{reason.empty() ? "sign-in failed" : reason}));
        if (signedIn) FetchAchievements();
      });
    });
    // The handle is registered before Java is called, because the answer can come from another
    // thread before this call returns.
    if (!Call("signIn", "(JZ)V", handle, static_cast<jboolean>(silent)))
      Fail(handle, [done] { if (done) done(Error{"the game service is missing"}); });
  }

  void SignOut() override {
    signedIn_ = false;
    playerName_.clear();
    // Emptied so that one player's achievements are not shown to the next.
    unlocked_.clear();
    Call("signOut", "()V");
  }
  bool IsSignedIn() const override { return signedIn_; }
  std::string PlayerName() const override { return signedIn_ ? playerName_ : std::string(); }

  void ListSnapshots(std::function<void(Result<std::vector<SnapshotInfo>>)> done) override {
    // Refused requests call done immediately, inside this call; once a handle exists, the answer
    // comes through the frame queue instead.
    if (!signedIn_) return done(Error{"not signed in"});
    const jlong handle = Expect([this, done](JNIEnv* env, jobject names, jobject error, jobject descriptions,
                                             jobject modified) {
      // The result starts as an error and is replaced if names were delivered. An empty but
      // non-null array therefore counts as success with no snapshots.
      Result<std::vector<SnapshotInfo>> result = Error{ToString(env, error)};
      if (names) result = ReadList(env, names, descriptions, modified);
      Answer([done, result = std::move(result)]() mutable { done(std::move(result)); });
    });
    if (!Call("listSnapshots", "(J)V", handle)) Fail(handle, [done] { done(Error{"the game service is missing"}); });
  }

  void SaveSnapshot(std::string_view name, std::string_view bytes, std::string_view description, Done done) override {
    if (!signedIn_) return done(Error{"not signed in"});
    if (!IsValidSnapshotName(name)) return done(Error{"not a snapshot name"});
    // Checked before the size is narrowed to jsize and before anything is allocated on the Java
    // side.
    if (bytes.size() > kMaxSnapshotBytes) return done(Error{"the snapshot is too large"});
    const jlong handle = ExpectDone(done);
    auto* env = Env();
    if (!env) return Fail(handle, [done] { done(Error{"no Java environment"}); });
    // A string_view need not end in a null character, which NewStringUTF requires, hence the
    // temporary std::string.
    LocalRef jname{env, env->NewStringUTF(std::string(name).c_str())};
    LocalRef jdescription{env, env->NewStringUTF(std::string(description).c_str())};
    LocalRef jdata{env, env->NewByteArray(static_cast<jsize>(bytes.size()))};
    if (!jdata.ref) return Fail(handle, [done] { done(Error{"out of memory"}); });
    // Copies the bytes into the Java array, so the caller's buffer is not needed once this method
    // returns.
    env->SetByteArrayRegion(static_cast<jbyteArray>(jdata.ref), 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<const jbyte*>(bytes.data()));
    if (!Call("saveSnapshot", "(JLjava/lang/String;[BLjava/lang/String;)V", handle, jname.ref, jdata.ref,
              jdescription.ref))
      Fail(handle, [done] { done(Error{"the game service is missing"}); });
  }

  void LoadSnapshot(std::string_view name, std::function<void(Result<std::string>)> done) override {
    if (!signedIn_) return done(Error{"not signed in"});
    if (!IsValidSnapshotName(name)) return done(Error{"not a snapshot name"});
    const jlong handle = Expect([this, done](JNIEnv* env, jobject data, jobject error, jobject, jobject) {
      Result<std::string> result = Error{ToString(env, error)};
      if (data) {
        // The length is tested on the Java array, so an oversized snapshot is turned down before
        // any native copy is made.
        if (env->GetArrayLength(static_cast<jbyteArray>(data)) > static_cast<jsize>(kMaxSnapshotBytes))
          result = Error{"the snapshot is too large"};
        else
          result = ToBytes(env, data);
      }
      Answer([done, result = std::move(result)]() mutable { done(std::move(result)); });
    });
    auto* env = Env();
    if (!env) return Fail(handle, [done] { done(Error{"no Java environment"}); });
    LocalRef jname{env, env->NewStringUTF(std::string(name).c_str())};
    if (!Call("loadSnapshot", "(JLjava/lang/String;)V", handle, jname.ref))
      Fail(handle, [done] { done(Error{"the game service is missing"}); });
  }

  void DeleteSnapshot(std::string_view name, Done done) override {
    if (!signedIn_) return done(Error{"not signed in"});
    if (!IsValidSnapshotName(name)) return done(Error{"not a snapshot name"});
    const jlong handle = ExpectDone(done);
    auto* env = Env();
    if (!env) return Fail(handle, [done] { done(Error{"no Java environment"}); });
    LocalRef jname{env, env->NewStringUTF(std::string(name).c_str())};
    if (!Call("deleteSnapshot", "(JLjava/lang/String;)V", handle, jname.ref))
      Fail(handle, [done] { done(Error{"the game service is missing"}); });
  }

  // The service takes these in the background; the list here is what this run knows.
  Result<void> UnlockAchievement(std::string_view id) override {
    if (!signedIn_) return Error{"not signed in"};
    if (!IsValidSnapshotName(id)) return Error{"not an achievement name"};
    auto* env = Env();
    if (!env) return Error{"no Java environment"};
    LocalRef jid{env, env->NewStringUTF(std::string(id).c_str())};
    // Success means that Java accepted the call without throwing, not that the service has
    // confirmed the unlock. The local set is updated only after that, and repeated ids collapse
    // into one entry.
    if (!Call("unlockAchievement", "(Ljava/lang/String;)V", jid.ref)) return Error{"the game service is missing"};
    unlocked_.insert(std::string(id));
    return Ok();
  }

  Result<void> PostScore(std::string_view board, int64_t score) override {
    if (!signedIn_) return Error{"not signed in"};
    if (!IsValidSnapshotName(board)) return Error{"not a board name"};
    auto* env = Env();
    if (!env) return Error{"no Java environment"};
    LocalRef jboard{env, env->NewStringUTF(std::string(board).c_str())};
    if (!Call("postScore", "(Ljava/lang/String;J)V", jboard.ref, static_cast<jlong>(score)))
      return Error{"the game service is missing"};
    // emplace leaves an existing entry alone, so the larger score is kept by hand: posting 100 and
    // then 80 sends both to Java but leaves 100 here.
    auto [it, added] = best_.emplace(std::string(board), score);
    if (!added) it->second = std::max(it->second, score);
    return Ok();
  }

  Result<std::vector<std::string>> Achievements() const override {
    if (!signedIn_) return Error{"not signed in"};
    return std::vector<std::string>(unlocked_.begin(), unlocked_.end());
  }

  Result<int64_t> BestScore(std::string_view board) const override {
    if (!signedIn_) return Error{"not signed in"};
    // Only PostScore fills this map, so a board with no score posted through this object gives an
    // error, even if the service holds one.
    const auto it = best_.find(std::string(board));
    if (it == best_.end()) return Error{"no score on this board"};
    return it->second;
  }

 private:
  // A JNIEnv belongs to one thread, so it is fetched for each use and never stored.
  static JNIEnv* Env() { return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv()); }

  // Every handle made here should end in Deliver or Fail, which take it out of pending; otherwise
  // its callback stays until the binding is destroyed.
  static jlong Expect(Raw raw) {
    std::lock_guard lock(State().mutex);
    const jlong handle = ++State().lastHandle;
    State().pending.emplace(handle, std::move(raw));
    return handle;
  }
  // For requests that answer only yes or no: any non-null ok means success, and null turns Java's
  // text into the error.
  jlong ExpectDone(Done done) {
    return Expect([done](JNIEnv* env, jobject ok, jobject error, jobject, jobject) {
      const bool succeeded = ok != nullptr;
      const std::string reason = ToString(env, error);
      Answer([done, succeeded, reason] { done(succeeded ? Result<void>(Ok()) : Result<void>(Error{reason})); });
    });
  }
  // Called on the service's thread; runs on the main thread at the next frame.
  static void Answer(std::function<void()> answer) {
    std::lock_guard lock(State().mutex);
    // The binding is checked under the same lock the destructor takes, so nothing is queued for
    // one that is already gone.
    if (State().binding) State().answers.push_back(std::move(answer));
  }
  // The call never reached Java: its answer is given here, still through the next frame, so
  // callers see one order of events whatever went wrong.
  static void Fail(jlong handle, std::function<void()> answer) {
    {
      std::lock_guard lock(State().mutex);
      // Erased first, so that an answer from Java arriving later finds no handle and done is not
      // called a second time. The lock is released before Answer, which takes it again.
      State().pending.erase(handle);
    }
    Answer(std::move(answer));
  }

  template <typename... Args>
  static bool Call(const char* method, const char* signature, Args... args) {
    JNIEnv* env = Env();
    if (!env) return false;
    LocalRef cls{env, LoadBridge(env)};
    if (!cls.ref) {
      Log("Game service: the bridge class is missing");
      return false;
    }
    jmethodID id = env->GetStaticMethodID(static_cast<jclass>(cls.ref), method, signature);
    if (ClearException(env, method) || !id) return false;
    env->CallStaticVoidMethod(static_cast<jclass>(cls.ref), id, args...);
    return !ClearException(env, method);
  }

  static std::string CallText(const char* method) {
    JNIEnv* env = Env();
    if (!env) return {};
    LocalRef cls{env, LoadBridge(env)};
    if (!cls.ref) return {};
    jmethodID id = env->GetStaticMethodID(static_cast<jclass>(cls.ref), method, "()Ljava/lang/String;");
    if (ClearException(env, method) || !id) return {};
    LocalRef text{env, env->CallStaticObjectMethod(static_cast<jclass>(cls.ref), id)};
    if (ClearException(env, method)) return {};
    return ToString(env, text.ref);
  }

  // Names, descriptions and modification times as three arrays of one length; entries
  // whose name the game would refuse are left out.
  static std::vector<SnapshotInfo> ReadList(JNIEnv* env, jobject names, jobject descriptions, jobject modified) {
    std::vector<SnapshotInfo> list;
    const auto jnames = static_cast<jobjectArray>(names);
    const auto jdescriptions = static_cast<jobjectArray>(descriptions);
    const auto jmodified = static_cast<jlongArray>(modified);
    jsize n = env->GetArrayLength(jnames);
    // The shortest array sets the count, so no index runs past an end: three names with two times
    // give two entries. A null array does not limit it.
    if (jdescriptions) n = std::min(n, env->GetArrayLength(jdescriptions));
    if (jmodified) n = std::min(n, env->GetArrayLength(jmodified));
    // Times start at zero, which is what each entry keeps when Java sends no time array.
    std::vector<jlong> times(static_cast<size_t>(n), 0);
    if (jmodified && n > 0) env->GetLongArrayRegion(jmodified, 0, n, times.data());
    for (jsize i = 0; i < n; ++i) {
      // Released on every pass, since a long list could otherwise fill the local reference table
      // before the native call returns.
      LocalRef name{env, env->GetObjectArrayElement(jnames, i)};
      LocalRef description{env, jdescriptions ? env->GetObjectArrayElement(jdescriptions, i) : nullptr};
      SnapshotInfo info{ToString(env, name.ref), ToString(env, description.ref), static_cast<int64_t>(times[i])};
      if (IsValidSnapshotName(info.name)) list.push_back(std::move(info));
    }
    // Newest first; equal times fall back to the name in descending order, so "b" comes before "a"
    // and the order does not depend on how Java listed them.
    std::sort(list.begin(), list.end(), [](const SnapshotInfo& a, const SnapshotInfo& b) {
      return a.modifiedUnixSeconds != b.modifiedUnixSeconds ? a.modifiedUnixSeconds > b.modifiedUnixSeconds
                                                            : a.name > b.name;
    });
    return list;
  }

  // What the player holds already, so the panel shows it and nothing is sent twice.
  void FetchAchievements() {
    const jlong handle = Expect([this](JNIEnv* env, jobject ids, jobject, jobject, jobject) {
      std::vector<std::string> held;
      if (ids) {
        const auto array = static_cast<jobjectArray>(ids);
        for (jsize i = 0, n = env->GetArrayLength(array); i < n; ++i) {
          LocalRef id{env, env->GetObjectArrayElement(array, i)};
          std::string text = ToString(env, id.ref);
          if (IsValidSnapshotName(text)) held.push_back(std::move(text));
        }
      }
      Answer([this, held = std::move(held)] {
        // An answer that arrives after SignOut is ignored. Otherwise the ids are merged, not
        // assigned, so an achievement unlocked while the request was under way is kept.
        if (signedIn_) unlocked_.insert(held.begin(), held.end());
      });
    });
    // Nobody waits for this list, so the empty answer serves only to remove the handle.
    if (!Call("fetchAchievements", "(J)V", handle)) Fail(handle, [] {});
  }

  mutable std::string displayName_;
  bool signedIn_ = false;
  std::string playerName_;
  std::set<std::string> unlocked_;
  std::map<std::string, int64_t> best_;
};

// An answer from Java: the handle's callback reads what it needs here, on the service's
// thread, and queues the rest for the main thread.
void Deliver(JNIEnv* env, jlong handle, jobject a, jobject error, jobject b, jobject c) {
  Raw raw;
  {
    std::lock_guard lock(State().mutex);
    auto it = State().pending.find(handle);
    if (!State().binding || it == State().pending.end()) return;
    // Taken out of the map under the lock, which makes each handle good for one answer; a repeat
    // is dropped by the lookup above. It runs after the lock is released because it calls Answer,
    // which locks the same mutex.
    raw = std::move(it->second);
    State().pending.erase(it);
  }
  raw(env, a, error, b, c);
}

}  // namespace

std::unique_ptr<AndroidGameService> CreateAndroidGameService() { return std::make_unique<Binding>(); }

}  // namespace ls::engine

// The bridge's answers. `ok` is any non-null object on success (Boolean.TRUE); `error` the
// service's reason on failure.
extern "C" JNIEXPORT void JNICALL Java_org_lanesplit_services_GameServiceBridge_nativeOnDone(JNIEnv* env, jclass,
                                                                                             jlong handle, jobject ok,
                                                                                             jstring error) {
  ls::engine::Deliver(env, handle, ok, error, nullptr, nullptr);
}

// The runtime finds these functions by symbol name, so a change to the Java package, class or
// method name has to be repeated here.
extern "C" JNIEXPORT void JNICALL Java_org_lanesplit_services_GameServiceBridge_nativeOnSignIn(
    JNIEnv* env, jclass, jlong handle, jobject ok, jstring error, jstring playerName) {
  ls::engine::Deliver(env, handle, ok, error, playerName, nullptr);
}

extern "C" JNIEXPORT void JNICALL Java_org_lanesplit_services_GameServiceBridge_nativeOnList(
    JNIEnv* env, jclass, jlong handle, jobjectArray names, jstring error, jobjectArray descriptions,
    jlongArray modifiedUnixSeconds) {
  ls::engine::Deliver(env, handle, names, error, descriptions, modifiedUnixSeconds);
}

// Null data marks a failure, while an empty array is a valid snapshot of zero bytes.
extern "C" JNIEXPORT void JNICALL Java_org_lanesplit_services_GameServiceBridge_nativeOnData(JNIEnv* env, jclass,
                                                                                             jlong handle,
                                                                                             jbyteArray data,
                                                                                             jstring error) {
  ls::engine::Deliver(env, handle, data, error, nullptr, nullptr);
}

// There is no error argument: null ids are treated as an empty list.
extern "C" JNIEXPORT void JNICALL Java_org_lanesplit_services_GameServiceBridge_nativeOnAchievements(
    JNIEnv* env, jclass, jlong handle, jobjectArray ids) {
  ls::engine::Deliver(env, handle, ids, nullptr, nullptr, nullptr);
}
#endif
