#pragma once
// The JNI binding of the Java bridge (Android builds only): static methods are called through
// the activity's class loader, and a callback is handed to Java as an
// org.lanesplit.ads.NativeCallbackProxy, which implements the service's callback interface
// and forwards each onResult to the native side from whatever thread the service uses.
#if defined(__ANDROID__)
#include <memory>

#include "engine/platform/java_bridge.h"

namespace ls::engine {
std::unique_ptr<JavaBridge> CreateAndroidJavaBridge();
}
#endif
