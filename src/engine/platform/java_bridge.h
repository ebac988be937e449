#pragma once
// The engine's bridge to the device's Java side: a call of a static method of a named Java
// class, optionally handing it an object that implements a Java callback interface. The
// service answers through that object from any thread it likes; the bridge queues every
// answer and delivers it on the main thread at the start of the next frame, in the order
// received, so game code never runs off the main thread.
//
// An Android build plugs in the JNI binding (android/android_java_bridge.cpp); the desktop
// plugs in a stand-in service that behaves as the Java side would.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"

namespace ls::engine {

// A game object standing in for a Java interface with one `void onResult(int)` method.
class JavaCallback {
 public:
  virtual ~JavaCallback() = default;
  // Main thread only (the bridge delivers there).
  virtual void onResult(int32_t state) = 0;
};

class JavaBridge : public EngineSystem {
 public:
  // Calls `method` of the Java class `className`; `callback` (may be null) is passed as the
  // method's one argument. Main thread.
  virtual void CallStatic(std::string_view className, std::string_view method,
                          std::shared_ptr<JavaCallback> callback) = 0;

  // Any thread: queues a result for `callback`.
  void PostResult(std::shared_ptr<JavaCallback> callback, int32_t state);
  // Main thread: hands the queued results over, in order. Called by BeginFrame.
  void DeliverResults();
  size_t queuedResults() const;

  void BeginFrame(Engine&) override { DeliverResults(); }

 private:
  struct Pending {
    std::shared_ptr<JavaCallback> callback;
    int32_t state;
  };
  mutable std::mutex mutex_;
  std::vector<Pending> queue_;
};

}  // namespace ls::engine
