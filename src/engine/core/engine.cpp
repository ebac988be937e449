/*
 * Owns the scenes and drives their components through each frame. Objects come from scene and
 * template builders; their components are registered, awoken once the outermost build ends,
 * started before their first per-frame hook, and then called from the fixed, update and late
 * lists. Inside a frame, Destroy runs OnDisable and marks the objects, while OnDestroy and the
 * freeing wait for the end. Removed components become null in those lists, because a loop may be
 * walking them by index, and Frame squeezes the nulls out once its hooks are done.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/single_component.h"

namespace ls::engine {
namespace {
Engine* gCurrent = nullptr;
}

// Demangles the name and keeps what follows the last "::", so ls::engine::Scene gives Scene. The
// demangler allocates its result, which is why it is freed here; if it fails, the raw name is
// used.
std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

Engine::Engine(uint64_t seed)
    : random_(seed), active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  components_.reserve(4096);
  for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_}) list->reserve(4096);
  pendingStart_.reserve(1024);
  destroyQueue_.reserve(256);
  // The destructor makes the earlier engine current again, so nested engines have to be destroyed
  // in reverse order.
  previous_ = gCurrent;
  gCurrent = this;
}

Engine::~Engine() {
  // Scene objects first, then the persistent ones, with their OnDisable/OnDestroy.
  UnloadScene(*active_);
  UnloadScene(*persistent_);
  routines_.StopAll();
  tweens_.KillAll();
  // Systems go after the scenes, as unloading still calls OnObjectDestroyed on them.
  systems_.clear();
  systemsVersion_ = ++lastSystemsVersion_;
  gCurrent = previous_;
}

Engine& Engine::Current() {
  LS_CORE_ASSERT(gCurrent);
  return *gCurrent;
}
bool Engine::HasCurrent() { return gCurrent != nullptr; }

// --- components

void Engine::RegisterComponent(Component& c) {
  components_.push_back(&c);
  componentsVersion_ = ++lastComponentsVersion_;
  // Types already known to lack a hook, as found by DropHookOfType, stay out of that hook's list.
  uint8_t none = 0;
  for (auto& [type, bits] : hooklessTypes_)
    if (type == &typeid(c)) none = bits;
  if (!(none & Component::kNoFixedUpdate)) fixedUpdates_.push_back(&c);
  if (!(none & Component::kNoUpdate)) updates_.push_back(&c);
  if (!(none & Component::kNoLateUpdate)) lateUpdates_.push_back(&c);
  GameObject& o = c.gameObject();
  // During a build Awake waits for EndBuild, so it sees the finished objects.
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(&c);
    return;
  }
  if (o.activeInHierarchy()) AwakeAndEnable(c);
}

void Engine::AwakeAndEnable(Component& c) {
  if (c.awoken_ || c.destroying_) return;
  // Set before the call, so an Awake that leads back here does not run twice.
  c.awoken_ = true;
  c.Awake();
  if (c.destroying_) return;
  if (c.enabled_ && c.gameObject().activeInHierarchy() && !c.onEnableCalled_) {
    c.onEnableCalled_ = true;
    c.OnEnable();
  }
  pendingStart_.push_back(&c);
  startsDirty_ = true;
}

// Only the outermost build wakes components; a template made inside a scene builder just lowers
// the count.
void Engine::EndBuild() {
  if (--buildDepth_ > 0) return;
  // Index loop: Awake may create objects (which then wake at once).
  std::vector<Component*> pending;
  // Taken out first, so a build begun inside an Awake fills a fresh list, not the one being
  // walked.
  pending.swap(pendingAwake_);
  for (Component* c : pending)
    if (!c->destroying_ && c->gameObject().activeInHierarchy()) AwakeAndEnable(*c);
}

void Engine::RunPendingStarts() {
  // Waiting components that are inactive stay so until something is enabled.
  if (pendingStart_.empty() || !startsDirty_) return;
  // Cleared before the loop, so that an Awake run from a Start can set it again for the next pass.
  startsDirty_ = false;
  // Starts may add components; those start in a later pass.
  size_t n = pendingStart_.size();
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    Component* c = pendingStart_[i];
    if (c->destroying_ || c->started_) continue;
    if (!c->IsActiveAndEnabled()) {
      // Waiting components are packed to the front in order. With A inactive, B ready and C
      // inactive, B starts and the list becomes A, C, followed by those added meanwhile.
      pendingStart_[kept++] = c;
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  // Components added during the loop sit past n.
  for (size_t i = n; i < pendingStart_.size(); ++i) pendingStart_[kept++] = pendingStart_[i];
  pendingStart_.resize(kept);
}

template <typename Hook>
void Engine::ForEachLive(Hook hook) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && !c->destroying_ && c->enabled_ && c->gameObject().activeInHierarchy()) hook(*c);
  }
}

template <typename Call>
void Engine::RunHook(std::vector<Component*>& list, uint8_t noHookBit, Call call) {
  // Components added by a hook wait for the next pass (they have not started yet anyway).
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Checked just before each call, since an earlier hook in the pass may have disabled or
    // destroyed this component.
    if (!c || !c->started_ || c->destroying_ || !c->enabled_ || !c->gameObject().activeInHierarchy()) continue;
    call(*c);
    // Still there (not freed by its own hook) and it ran the base hook.
    if (list[i] == c && (c->noHooks_ & noHookBit)) DropHookOfType(list, noHookBit, *c);
  }
}

// Called when a component's hook turns out to be the empty base version. Listed components of that
// type lose their slots, and the type is remembered so later ones are not listed: a type without
// Update normally costs one Update call, not one per frame.
void Engine::DropHookOfType(std::vector<Component*>& list, uint8_t noHookBit, const Component& c) {
  // Type identity by address: a type seen twice only stays in the list a little longer.
  const std::type_info* type = &typeid(c);
  auto known = std::find_if(hooklessTypes_.begin(), hooklessTypes_.end(), [type](auto& e) { return e.first == type; });
  if (known == hooklessTypes_.end()) known = hooklessTypes_.insert(known, {type, uint8_t{0}});
  known->second |= noHookBit;
  for (Component*& other : list)
    if (other && &typeid(*other) == type) other = nullptr;
  hookListsHaveNulls_ = true;
}

// --- the frame

void Engine::FixedStep() {
  clock_.inFixedStep = true;
  routines_.BeginStep();
  RunPendingStarts();
  RunHook(fixedUpdates_, Component::kNoFixedUpdate, [](Component& c) { c.FixedUpdate(); });
  for (auto& s : systems_) s->AfterFixedUpdate(*this);
  routines_.ResumePhysicsStepWaiters();
  ++clock_.fixedStepCount;
  clock_.inFixedStep = false;
}

void Engine::Frame(double realDelta) {
  inFrame_ = true;
  if (realDelta < 0) realDelta = 0;
  clock_.realTime += realDelta;
  clock_.unscaledDeltaTime = static_cast<float>(realDelta);
  // Game time is capped so a long stall does not set off a flood of steps: with a cap of 0.1, a 2
  // s stall at scale 1 and step 0.02 runs about 5 steps, not 100. Real time above keeps the full
  // delta.
  const double capped = std::min(realDelta, static_cast<double>(clock_.maxDeltaTime));
  const double gameDelta = capped * clock_.timeScale;
  routines_.BeginFrame();
  routines_.SetTimes(clock_.gameTime, clock_.realTime);

  for (auto& s : systems_) s->BeginFrame(*this);
  RunPendingStarts();

  clock_.fixedAccumulator += gameDelta;
  // A step's worth of rounding slack, so 50 frames of 0.02 s give 50 steps.
  const double step = clock_.fixedDeltaTime;
  // Time that does not fill a step carries over: 0.05 s with a 0.02 step runs two and leaves 0.01.
  while (clock_.fixedAccumulator >= step - 1e-9) {
    clock_.fixedAccumulator -= step;
    FixedStep();
  }

  // Moved on after the steps, so FixedUpdate still sees the game time of the previous frame.
  clock_.gameTime += gameDelta;
  clock_.deltaTime = static_cast<float>(gameDelta);
  // Catches components that were created or enabled during the fixed steps.
  RunPendingStarts();
  RunHook(updates_, Component::kNoUpdate, [](Component& c) { c.Update(); });
  routines_.ResumeFrameWaiters(clock_.gameTime, clock_.realTime);
  tweens_.Update(static_cast<float>(gameDelta), static_cast<float>(std::min(realDelta, 0.1)));
  RunHook(lateUpdates_, Component::kNoLateUpdate, [](Component& c) { c.LateUpdate(); });

  FlushDestroys();
  if (asyncLoad_ && !asyncLoad_->done_) {
    // Report progress for a frame before building, so a loading screen can show it.
    if (asyncLoad_->framesWaited++ >= 1) {
      // The name is copied and done_ set before loading, because hooks run by the load may call
      // LoadSceneAsync and replace this object.
      std::string name = asyncLoad_->scene_;
      asyncLoad_->progress_ = 1;
      asyncLoad_->done_ = true;
      DoLoadScene(name);
    } else {
      asyncLoad_->progress_ = 0.9f;
    }
  }
  if (!pendingLoad_.empty()) {
    // Emptied before loading, so a scene requested by a hook or builder is kept for the end of the
    // next frame.
    std::string name;
    name.swap(pendingLoad_);
    DoLoadScene(name);
  }
  if (hasNullComponents_) {
    std::erase(components_, nullptr);
    hasNullComponents_ = false;
  }
  if (hookListsHaveNulls_) {
    for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_}) std::erase(*list, nullptr);
    hookListsHaveNulls_ = false;
  }
  for (auto& s : systems_) s->EndFrame(*this);
  ++clock_.frameCount;
  inFrame_ = false;
}

void Engine::PauseApplication(bool paused) {
  ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

// --- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) { sceneBuilders_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return sceneBuilders_.find(name) != sceneBuilders_.end(); }

// Inside a frame the load waits until the hooks and destroys are done, and a later request
// replaces an earlier one; outside it happens at once. An unknown name leaves the current scene as
// it is.
void Engine::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Logf("scene not found: %.*s", static_cast<int>(name.size()), name.data());
    return;
  }
  if (inFrame_)
    pendingLoad_ = std::string(name);
  else
    DoLoadScene(std::string(name));
}

// The returned reference lasts until the next call, which replaces the object. An unknown name
// comes back already done, without a load.
AsyncLoad& Engine::LoadSceneAsync(std::string_view name) {
  asyncLoad_ = std::make_unique<AsyncLoad>();
  asyncLoad_->scene_ = std::string(name);
  if (!HasScene(name)) {
    Logf("scene not found: %.*s", static_cast<int>(name.size()), name.data());
    asyncLoad_->done_ = true;
  }
  return *asyncLoad_;
}

void Engine::DoLoadScene(const std::string& name) {
  auto it = sceneBuilders_.find(name);
  if (it == sceneBuilders_.end()) return;
  // Unload the current scene: everything that did not ask to survive.
  UnloadScene(*active_);
  active_ = std::make_unique<Scene>(name);
  BeginBuild();
  it->second(*this);
  EndBuild();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // The whole tree moves from its root, so parent and child do not end up in different scenes.
  GameObject* root = &object;
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  if (root->scene_ == persistent_.get()) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(*root, subtree);
  for (GameObject* o : subtree) {
    auto& from = o->scene_->objects_;
    auto it = std::find_if(from.begin(), from.end(), [o](auto& p) { return p.get() == o; });
    if (it == from.end()) continue;
    persistent_->objects_.push_back(std::move(*it));
    from.erase(it);
    o->scene_ = persistent_.get();
  }
}

// --- objects

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  Scene& scene = parent ? parent->gameObject().scene() : *active_;
  scene.objects_.push_back(std::make_unique<GameObject>(*this, scene, std::move(name)));
  GameObject& o = *scene.objects_.back();
  if (parent) o.transform().SetParent(parent, false);
  return o;
}

// Lists each parent before its children; FreeObject walks the result backwards to free children
// first.
void Engine::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* c : root.transform().children()) CollectSubtree(c->gameObject(), out);
}

void Engine::Destroy(GameObject& object) {
  if (object.destroying_) return;
  // Hooks stop at once; OnDestroy and the memory go at the end of the frame.
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree)
    for (auto& c : o->components_) {
      if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
      c->destroying_ = true;
    }
  object.destroying_ = true;
  for (GameObject* o : subtree) o->destroying_ = true;
  if (unloading_) return;
  destroyQueue_.push_back(&object);
  // Outside a frame the object is gone when this returns, so the reference must not be used
  // afterwards.
  if (!inFrame_) FlushDestroys();
}

// Flushes the whole queue, so objects destroyed earlier in the frame are freed too.
void Engine::DestroyImmediate(GameObject& object) {
  Destroy(object);
  FlushDestroys();
}

void Engine::FlushDestroys() {
  // Runs until empty, as an OnDestroy may queue more.
  while (!destroyQueue_.empty()) {
    GameObject* o = destroyQueue_.back();
    destroyQueue_.pop_back();
    FreeObject(*o);
  }
}

void Engine::RunDestroyHooks(const std::vector<GameObject*>& objects) {
  // OnDisable for all, then OnDestroy for all, while every object still exists.
  for (GameObject* o : objects) {
    o->destroying_ = true;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      // Already false if Destroy ran OnDisable earlier, so the hook is not called twice.
      if (c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.OnDisable();
      }
      c.destroying_ = true;
    }
  }
  for (GameObject* o : objects)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
      }
    }
}

// Clears the engine's own pointers to an object and its components, and tells the systems while
// the object still exists. Must run before the memory is freed.
void Engine::ForgetObject(GameObject& o) {
  for (auto& c : o.components_) {
    routines_.StopAllOf(c.get());
    auto it = std::find(components_.begin(), components_.end(), c.get());
    if (it != components_.end()) {
      *it = nullptr;
      hasNullComponents_ = true;
      componentsVersion_ = ++lastComponentsVersion_;
    }
    for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_})
      if (auto h = std::find(list->begin(), list->end(), c.get()); h != list->end()) {
        *h = nullptr;
        hookListsHaveNulls_ = true;
      }
    std::erase(pendingStart_, c.get());
    std::erase(pendingAwake_, c.get());
  }
  // A child destroyed on its own before its parent may still be queued when the parent is freed;
  // without this line the queue would lead to an object that is gone.
  std::erase(destroyQueue_, &o);
  tweens_.KillAllOf(&o);
  for (auto& s : systems_) s->OnObjectDestroyed(o);
}

void Engine::FreeObject(GameObject& root) {
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  RunDestroyHooks(subtree);
  // Hooks may have added children: take the subtree again.
  subtree.clear();
  CollectSubtree(root, subtree);
  for (GameObject* o : subtree) ForgetObject(*o);
  if (Transform* p = root.transform().parent()) std::erase(p->children_, &root.transform());
  root.transform().parent_ = nullptr;
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    o->transform().children_.clear();
    auto& list = o->scene_->objects_;
    auto found = std::find_if(list.begin(), list.end(), [o](auto& p) { return p.get() == o; });
    if (found != list.end()) list.erase(found);
  }
}

void Engine::UnloadScene(Scene& scene) {
  unloading_ = true;
  // Hooks may create objects in the scene; they go too.
  size_t hooked = 0;
  while (hooked < scene.objects_.size()) {
    std::vector<GameObject*> batch;
    for (size_t i = hooked; i < scene.objects_.size(); ++i) batch.push_back(scene.objects_[i].get());
    // Moved past this batch before its hooks run, so objects they create in this scene form the
    // next one: ten objects whose hooks add two make batches of ten and two.
    hooked = scene.objects_.size();
    RunDestroyHooks(batch);
  }
  for (auto& o : scene.objects_) ForgetObject(*o);
  // Detach from parents elsewhere (a persistent parent keeps no dangling child).
  for (auto& o : scene.objects_) {
    Transform* p = o->transform().parent();
    if (p && p->gameObject().scene_ != &scene) std::erase(p->children_, &o->transform());
  }
  scene.objects_.clear();
  if (hasNullComponents_) {
    std::erase(components_, nullptr);
    hasNullComponents_ = false;
  }
  unloading_ = false;
}

// Searches the active scene first, then the persistent one, and returns the first match in list
// order; inactive objects are not found.
GameObject* Engine::Find(std::string_view name) const {
  for (Scene* s : {active_.get(), persistent_.get()})
    for (auto& o : s->objects_)
      if (o && !o->destroying_ && o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (Scene* s : {active_.get(), persistent_.get()})
    for (auto& o : s->objects_)
      if (o && !o->destroying_ && o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

// Adds to out without clearing it.
void Engine::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (Scene* s : {active_.get(), persistent_.get()})
    for (auto& o : s->objects_)
      if (o && !o->destroying_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
}

size_t Engine::objectCount() const { return active_->objects_.size() + persistent_->objects_.size(); }

// --- templates

void Engine::RegisterTemplate(std::string path, TemplateBuilder builder) { templates_[std::move(path)] = std::move(builder); }

bool Engine::HasTemplate(std::string_view path) const { return templates_.find(path) != templates_.end(); }

GameObject* Engine::Instantiate(std::string_view path, glm::vec3 position, glm::quat rotation, Transform* parent) {
  auto it = templates_.find(path);
  if (it == templates_.end()) {
    Logf("template not found: %.*s", static_cast<int>(path.size()), path.data());
    return nullptr;
  }
  // Holding the build open until the transform is set lets Awake see the final parent and
  // placement.
  BeginBuild();
  GameObject& root = it->second(*this);
  if (parent) root.transform().SetParent(parent, false);
  root.transform().SetPosition(position);
  root.transform().SetRotation(rotation);
  EndBuild();
  return &root;
}

}  // namespace ls::engine
