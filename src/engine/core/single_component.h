#pragma once
// The single-instance rule of manager components: Instance() returns the remembered live
// instance, else finds one in the loaded scenes, else creates an object named after the
// type and adds one. IsDestroyed() is true while no live instance is remembered.
#include <string>
#include <typeinfo>

#include "engine/core/engine.h"

namespace ls::engine {

std::string ShortTypeName(const std::type_info& type);

template <typename T>
class SingleComponent : public Component {
 public:
  static T& Instance() {
    if (instance_ && !instance_->IsBeingDestroyed()) return *instance_;
    Engine& engine = Engine::Current();
    if (T* found = engine.template FindObjectOfType<T>()) {
      instance_ = found;
      return *found;
    }
    GameObject& object = engine.CreateObject(ShortTypeName(typeid(T)));
    instance_ = &object.AddComponent<T>();
    return *instance_;
  }
  static bool IsDestroyed() { return instance_ == nullptr || instance_->IsBeingDestroyed(); }

 protected:
  SingleComponent() = default;
  ~SingleComponent() override {
    if (instance_ && static_cast<SingleComponent*>(instance_) == this) instance_ = nullptr;
  }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace ls::engine
