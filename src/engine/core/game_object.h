/*
 * Ties a name, a tag, a transform and a list of owned components into one scene object, and
 * answers look-ups by type over that list. AddComponent builds a component and passes it to
 * Attach, which sets its owner and registers it with the engine. Look-ups use dynamic_cast, so
 * asking for a base class or interface also finds derived components; the InChildren forms go
 * depth first, parent before children.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace ls::engine {

class Scene;

class GameObject {
 public:
  GameObject(Engine& engine, Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  std::string name;
  std::string tag;
  int32_t layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return engine_; }
  Scene& scene() const { return *scene_; }
  uint64_t id() const { return id_; }

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date by SetActive and reparenting (asked by every hook call).
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsBeingDestroyed() const { return destroying_; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    // The constructor of T runs before Attach sets the owner, so it cannot reach its object yet.
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // The last type asked for is remembered (layouts ask every object for its widget
  // every frame); adding a component forgets it.
  template <typename T>
  T* GetComponent() const {
    // A null answer is remembered too. The cast back from void* is exact because the pointer was
    // stored as this same T*.
    if (lastAskedType_ == &typeid(T)) return static_cast<T*>(lastAnswer_);
    T* found = nullptr;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) {
        found = t;
        break;
      }
    lastAskedType_ = &typeid(T);
    lastAnswer_ = found;
    return found;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    // Skips the whole subtree, since nothing below an inactive object is active.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    // Walks the list instead of calling GetComponent because one object may hold several matches.
    // Results are appended; out is not cleared.
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged();
  // Brings components in line with the object's activity (Awake/OnEnable/OnDisable).
  void RefreshActivity();

  Engine& engine_;
  Scene* scene_;
  Transform transform_;
  // Declared after transform_, so components are destroyed first and the transform still exists
  // during their destructors.
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t id_;
  mutable const std::type_info* lastAskedType_ = nullptr;
  mutable void* lastAnswer_ = nullptr;
  bool activeSelf_ = true;
  // Combines activeSelf_ with the parent's flag: a child with activeSelf_ true under an inactive
  // parent has false here.
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
};

}  // namespace ls::engine
