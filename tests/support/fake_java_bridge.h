#pragma once
// A Java side for tests: records every call and lets the test answer through the callback
// the call carried, as the device's service would (from any thread; delivered next frame).
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/java_bridge.h"

namespace ls::test {

class FakeJavaBridge final : public engine::JavaBridge {
 public:
  struct Call {
    std::string className, method;
    std::shared_ptr<engine::JavaCallback> callback;
  };
  void CallStatic(std::string_view className, std::string_view method,
                  std::shared_ptr<engine::JavaCallback> callback) override {
    calls.push_back({std::string(className), std::string(method), std::move(callback)});
  }
  // Answers the last call with these states, in order.
  void Answer(std::initializer_list<int> states) {
    for (int s : states) PostResult(calls.back().callback, s);
  }
  std::vector<Call> calls;
};

}  // namespace ls::test
