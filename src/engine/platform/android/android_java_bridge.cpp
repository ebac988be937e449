// Built only for Android; on the desktop this file compiles to nothing.
#if defined(__ANDROID__)
#include "engine/platform/android/android_java_bridge.h"

#include <jni.h>

#include <SDL.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/android/jni_helpers.h"

namespace ls::engine {

namespace {

// Dotted for loadClass, whereas the interface below is a JNI type descriptor, with slashes, a
// leading L and a closing semicolon, because it becomes part of a method signature.
constexpr const char* kProxyClass = "org.lanesplit.ads.NativeCallbackProxy";
constexpr const char* kCallbackInterface = "Lcom/zelkit/Interface/NativeCallback;";

class AndroidJavaBridge;

// Callbacks handed to Java, by the handle their proxy carries. A handle that is no longer
// here (the bridge went first) is ignored, so a late answer never touches freed memory.
struct Registry {
  std::mutex mutex;
  AndroidJavaBridge* bridge = nullptr;
  // Entries stay after a result is delivered, so one proxy can report several states; they are
  // removed when the bridge is destroyed.
  std::map<jlong, std::shared_ptr<JavaCallback>> callbacks;
  // Keeps counting across bridges, so a proxy left from an earlier one cannot reach a newer
  // callback.
  jlong lastHandle = 0;
};
Registry& Callbacks() {
  static Registry r;
  return r;
}

bool ClearException(JNIEnv* env, const char* what) { return jni::ClearException(env, "Java bridge", what); }
using jni::LocalRef;

// Classes of the app's own dex are found through the activity's class loader (FindClass
// on a native thread only sees the system's).
jclass LoadClass(JNIEnv* env, const std::string& dottedName) {
  auto* activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!activity) return nullptr;
  LocalRef activityRef{env, activity};
  LocalRef activityClass{env, env->GetObjectClass(activity)};
  jmethodID getLoader = env->GetMethodID(static_cast<jclass>(activityClass.ref), "getClassLoader",
                                         "()Ljava/lang/ClassLoader;");
  LocalRef loader{env, env->CallObjectMethod(activity, getLoader)};
  if (ClearException(env, "getClassLoader") || !loader.ref) return nullptr;
  LocalRef loaderClass{env, env->GetObjectClass(loader.ref)};
  jmethodID loadClass = env->GetMethodID(static_cast<jclass>(loaderClass.ref), "loadClass",
                                         "(Ljava/lang/String;)Ljava/lang/Class;");
  LocalRef name{env, env->NewStringUTF(dottedName.c_str())};
  auto cls = static_cast<jclass>(env->CallObjectMethod(loader.ref, loadClass, name.ref));
  // loadClass reports an unknown class by throwing, so the exception is cleared here and becomes a
  // null result.
  if (ClearException(env, "loadClass")) return nullptr;
  return cls;
}

class AndroidJavaBridge final : public JavaBridge {
 public:
  AndroidJavaBridge() {
    std::lock_guard lock(Callbacks().mutex);
    Callbacks().bridge = this;
  }
  ~AndroidJavaBridge() override {
    // nativeOnResult holds this mutex while it uses the bridge pointer, so destruction waits for a
    // delivery in progress, and later ones find null.
    std::lock_guard lock(Callbacks().mutex);
    Callbacks().bridge = nullptr;
    Callbacks().callbacks.clear();
  }

  void CallStatic(std::string_view className, std::string_view method,
                  std::shared_ptr<JavaCallback> callback) override {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env) return;
    LocalRef cls{env, LoadClass(env, std::string(className))};
    if (!cls.ref) {
      Log("Java bridge: no class " + std::string(className));
      return;
    }
    const std::string name(method);
    // Whether a callback is given decides which Java overload is looked up: a method without
    // parameters, or one taking the callback interface.
    if (!callback) {
      jmethodID id = env->GetStaticMethodID(static_cast<jclass>(cls.ref), name.c_str(), "()V");
      if (ClearException(env, name.c_str()) || !id) return;
      env->CallStaticVoidMethod(static_cast<jclass>(cls.ref), id);
      // Exceptions from the Java method are logged and cleared, since one left pending would break
      // the next JNI call on this thread.
      ClearException(env, name.c_str());
      return;
    }
    LocalRef proxy{env, NewProxy(env, std::move(callback))};
    if (!proxy.ref) return;
    const std::string signature = std::string("(") + kCallbackInterface + ")V";
    jmethodID id = env->GetStaticMethodID(static_cast<jclass>(cls.ref), name.c_str(), signature.c_str());
    // A missing method ends the call here, and the callback is not run.
    if (ClearException(env, name.c_str()) || !id) return;
    env->CallStaticVoidMethod(static_cast<jclass>(cls.ref), id, proxy.ref);
    ClearException(env, name.c_str());
  }

 private:
  // Wraps the callback in a Java object that carries only a number. Native memory is never exposed
  // to Java, and a stale handle simply fails the lookup. The returned local reference belongs to
  // the caller.
  jobject NewProxy(JNIEnv* env, std::shared_ptr<JavaCallback> callback) {
    LocalRef proxyClass{env, LoadClass(env, kProxyClass)};
    if (!proxyClass.ref) return nullptr;
    jmethodID ctor = env->GetMethodID(static_cast<jclass>(proxyClass.ref), "<init>", "(J)V");
    if (ClearException(env, "NativeCallbackProxy") || !ctor) return nullptr;
    jlong handle;
    {
      // The callback is registered before the proxy exists, so no result can arrive ahead of its
      // entry. The lock ends with this block, so the Java constructor does not run while it is
      // held.
      std::lock_guard lock(Callbacks().mutex);
      handle = ++Callbacks().lastHandle;
      Callbacks().callbacks.emplace(handle, std::move(callback));
    }
    jobject proxy = env->NewObject(static_cast<jclass>(proxyClass.ref), ctor, handle);
    if (ClearException(env, "NativeCallbackProxy")) return nullptr;
    return proxy;
  }
};

}  // namespace

std::unique_ptr<JavaBridge> CreateAndroidJavaBridge() { return std::make_unique<AndroidJavaBridge>(); }

}  // namespace ls::engine

// Called by NativeCallbackProxy.onResult on the service's thread: queued for the main thread.
extern "C" JNIEXPORT void JNICALL Java_org_lanesplit_ads_NativeCallbackProxy_nativeOnResult(JNIEnv*, jclass,
                                                                                             jlong handle,
                                                                                             jint state) {
  using namespace ls::engine;
  // Held through PostResult so the bridge cannot be destroyed halfway; PostResult must therefore
  // not lock this mutex itself.
  std::lock_guard lock(Callbacks().mutex);
  auto it = Callbacks().callbacks.find(handle);
  if (!Callbacks().bridge || it == Callbacks().callbacks.end()) return;
  Callbacks().bridge->PostResult(it->second, static_cast<int32_t>(state));
}
#endif
