/*
 * Turns activity changes into Awake, OnEnable and OnDisable calls. SetActive and reparenting both
 * end in RefreshActivity, which recomputes the cached flag from the parent's, brings this object's
 * components in line and then recurses, so a parent is settled before its children read it.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"

namespace ls::engine {
namespace {
uint64_t NextObjectId() {
  static uint64_t next = 0;
  return ++next;
}
}  // namespace

GameObject::GameObject(Engine& engine, Scene& scene, std::string n)
    : name(std::move(n)), engine_(engine), scene_(&scene), transform_(*this), id_(NextObjectId()) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivity();
}

void GameObject::OnParentChanged() { RefreshActivity(); }

void GameObject::Attach(std::unique_ptr<Component> c) {
  // A remembered null for this type would otherwise keep hiding the new component.
  lastAskedType_ = nullptr;
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine_.RegisterComponent(ref);
}

void GameObject::RefreshActivity() {
  const Transform* parent = transform_.parent();
  activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // An object being destroyed still gets its flag updated, but no hooks run and its children are
  // not visited.
  if (destroying_) return;
  const bool active = activeInHierarchy_;
  // Copy by index: hooks may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroying_) continue;
    if (active && c.enabled_) {
      if (!c.awoken_ && engine_.buildDepth_ > 0) continue;  // the build's end wakes it
      if (!c.awoken_) {
        engine_.AwakeAndEnable(c);
      } else if (!c.onEnableCalled_) {
        // Set before the hook, so that an OnEnable which deactivates its own object still gets the
        // matching OnDisable.
        c.onEnableCalled_ = true;
        engine_.startsDirty_ = true;
        c.OnEnable();
      }
    } else if (active && !c.enabled_ && !c.awoken_ && engine_.buildDepth_ == 0) {
      // A disabled component still wakes when its object becomes active.
      engine_.AwakeAndEnable(c);
    } else if (c.onEnableCalled_) {
      c.onEnableCalled_ = false;
      c.OnDisable();
      // Disabling only the component leaves its routines running; they stop when the object itself
      // goes inactive.
      if (!active) engine_.routines().StopAllOf(&c);
    }
  }
  for (size_t i = 0; i < transform_.children().size(); ++i)
    transform_.children()[i]->gameObject().RefreshActivity();
}

}  // namespace ls::engine
