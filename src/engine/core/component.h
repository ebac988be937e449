#pragma once
// Behaviour lives in components that the engine calls:
//   Awake       when the object is first active (after its scene or template is built)
//   OnEnable    after Awake and whenever it becomes active and enabled
//   Start       once, before its first FixedUpdate or Update
//   FixedUpdate each physics step (0.02 s of game time)
//   OnTriggerEnter/Exit after the step's FixedUpdate calls
//   Update      each frame;  LateUpdate after all Updates and frame routines
//   OnDisable   when deactivated or disabled, and before OnDestroy
//   OnDestroy   when destroyed (only if it was awoken)
//   OnApplicationPause(bool) when the app loses or regains the foreground
#include <cstdint>

#include "engine/core/routine.h"

namespace ls::engine {

class Collider;
class Engine;
class GameObject;
class Transform;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base per-frame hooks tell the engine the type has none, and it stops calling them
  // (an override never calls these).
  virtual void FixedUpdate() { noHooks_ |= kNoFixedUpdate; }
  virtual void Update() { noHooks_ |= kNoUpdate; }
  virtual void LateUpdate() { noHooks_ |= kNoLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnApplicationPause(bool) {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsBeingDestroyed() const { return destroying_; }

  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 private:
  friend class GameObject;
  friend class Engine;
  static constexpr uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
  GameObject* owner_ = nullptr;
  uint8_t noHooks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  bool destroying_ = false;
};

}  // namespace ls::engine
