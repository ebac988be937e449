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
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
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
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  bool destroying_ = false;
};

}  // namespace ls::engine
