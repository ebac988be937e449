#pragma once
// Services the engine owns (input, store, platform, physics, renderer, audio) plug in
// as systems with hooks at fixed points of the frame.

namespace ls::engine {

class Engine;
class GameObject;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Before any step of the frame (input edges, window events).
  virtual void BeginFrame(Engine&) {}
  // After each step's FixedUpdate calls (contacts).
  virtual void AfterFixedUpdate(Engine&) {}
  // After LateUpdate and the frame's destroys and loads (drawing).
  virtual void EndFrame(Engine&) {}
  // An object is about to be freed: drop references to it.
  virtual void OnObjectDestroyed(GameObject&) {}
};

}  // namespace ls::engine
