// Small JNI helpers shared by the Android bindings (built only for Android).
#pragma once

#include <jni.h>

#include <string>

#include "engine/core/log.h"

namespace ls::engine::jni {

// Local references are freed when the call returns to Java; in native loops they are not.
struct LocalRef {
  JNIEnv* env;
  jobject ref;
  ~LocalRef() {
    if (ref) env->DeleteLocalRef(ref);
  }
};

// Clears a pending Java exception, logged under `who`; true when there was one.
inline bool ClearException(JNIEnv* env, const char* who, const char* what) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();
  env->ExceptionClear();
  Log(std::string(who) + ": exception in " + what);
  return true;
}

}  // namespace ls::engine::jni
