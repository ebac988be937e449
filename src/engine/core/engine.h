#pragma once
// The engine: owns the scenes and their objects, the clock, routines, tweens, the random
// source and the plugged-in systems (input, store, platform, physics, renderer, audio).
//
// One frame, in order:
//   real time advances (capped), systems' BeginFrame, pending Starts
//   physics steps while banked game time allows: FixedUpdate, systems' AfterFixedUpdate
//     (contacts), routines waiting for a physics step
//   Update, routines waiting for a frame or for time, tweens, LateUpdate
//   destroys, then a requested scene load, then systems' EndFrame (drawing)
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

namespace ls::engine {

using SceneBuilder = std::function<void(Engine&)>;
// Builds a template's object (hierarchy) and returns its root.
using TemplateBuilder = std::function<GameObject&(Engine&)>;

class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return scene_; }

 private:
  friend class Engine;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  int framesWaited = 0;
};

class Engine {
 public:
  explicit Engine(uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that component code talks to (the last one constructed and still alive).
  static Engine& Current();
  static bool HasCurrent();

  // --- time
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  void SetTimeScale(float scale) { clock_.timeScale = scale; }

  Random& random() { return random_; }
  RoutineScheduler& routines() { return routines_; }
  TweenManager& tweens() { return tweens_; }
  Resources& resources() { return resources_; }

  // --- the frame
  void Frame(double realDeltaSeconds);
  void PauseApplication(bool paused);
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- scenes
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  // Replaces the current scene at the end of this frame (at once outside a frame).
  void LoadScene(std::string_view name);
  // Builds the scene after at least one frame, reporting progress until it is done.
  AsyncLoad& LoadSceneAsync(std::string_view name);
  const std::string& activeSceneName() const { return active_->name(); }
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  void DontDestroyOnLoad(GameObject& object);

  // --- objects
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Deferred to the end of the frame; children go too.
  void Destroy(GameObject& object);
  void DestroyImmediate(GameObject& object);
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  template <typename T>
  T* FindObjectOfType() const {
    for (auto [c, t] : ComponentsOfType<T>())
      if (!c->destroying_) return t;
    return nullptr;
  }
  template <typename T>
  void FindObjectsOfType(std::vector<T*>& out) const {
    for (auto [c, t] : ComponentsOfType<T>())
      if (!c->destroying_) out.push_back(t);
  }
  size_t objectCount() const;

  // --- templates ("load from resources")
  void RegisterTemplate(std::string path, TemplateBuilder builder);
  bool HasTemplate(std::string_view path) const;
  // nullptr (and one log line) when the path is unknown.
  GameObject* Instantiate(std::string_view path, glm::vec3 position = glm::vec3(0),
                          glm::quat rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);

  // Groups object creation so Awake runs once everything is built and wired.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  // --- systems
  template <typename T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    systemsVersion_ = ++lastSystemsVersion_;
    return ref;
  }
  // Asked often (every input query, every label): the answer is remembered per type
  // until the systems change.
  template <typename T>
  T* GetSystem() const {
    struct Cache {
      uint64_t version = 0;
      T* system = nullptr;
    };
    static Cache cache;  // main thread only, like every caller
    if (cache.version == systemsVersion_) return cache.system;
    T* found = nullptr;
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) {
        found = t;
        break;
      }
    cache = {systemsVersion_, found};
    return found;
  }
  // Removes and returns a system of type T (tests swap fakes in).
  template <typename T>
  std::unique_ptr<T> RemoveSystem() {
    for (auto it = systems_.begin(); it != systems_.end(); ++it)
      if (auto* t = dynamic_cast<T*>(it->get())) {
        it->release();
        systems_.erase(it);
        systemsVersion_ = ++lastSystemsVersion_;
        return std::unique_ptr<T>(t);
      }
    return nullptr;
  }

 private:
  friend class GameObject;
  friend class Component;

  void RegisterComponent(Component& c);
  void AwakeAndEnable(Component& c);
  void RunPendingStarts();
  void FixedStep();
  void DoLoadScene(const std::string& name);
  void FlushDestroys();
  void FreeObject(GameObject& root);
  void RunDestroyHooks(const std::vector<GameObject*>& objects);
  void ForgetObject(GameObject& object);
  void UnloadScene(Scene& scene);
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
  template <typename Hook>
  void ForEachLive(Hook hook);
  // Every component that is a T, in creation order (some may be on their way out). Asked
  // every frame (the main camera, for one): kept per type until components come or go.
  template <typename T>
  const std::vector<std::pair<Component*, T*>>& ComponentsOfType() const {
    struct Cache {
      uint64_t version = 0;
      std::vector<std::pair<Component*, T*>> found;
    };
    static Cache cache;  // main thread only, like every caller
    if (cache.version != componentsVersion_) {
      cache.found.clear();
      for (Component* c : components_)
        if (c)
          if (auto* t = dynamic_cast<T*>(c)) cache.found.emplace_back(c, t);
      cache.version = componentsVersion_;
    }
    return cache.found;
  }
  // Runs a per-frame hook on the live components of its list.
  template <typename Call>
  void RunHook(std::vector<Component*>& list, uint8_t noHookBit, Call call);
  // A component ran the base hook: its type has none, so every component of that type
  // leaves the hook's list, and later ones never join it.
  void DropHookOfType(std::vector<Component*>& list, uint8_t noHookBit, const Component& c);

  Clock clock_;
  Random random_;
  RoutineScheduler routines_;
  TweenManager tweens_;
  Resources resources_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  // Unique across engines, so a cached look-up never answers for another engine.
  static inline uint64_t lastSystemsVersion_ = 0;
  uint64_t systemsVersion_ = ++lastSystemsVersion_;

  std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;

  std::vector<Component*> components_;  // creation order; nulls compacted after frames
  // Changes whenever a component comes or goes; unique across engines, like the systems'.
  static inline uint64_t lastComponentsVersion_ = 0;
  uint64_t componentsVersion_ = ++lastComponentsVersion_;
  // Per-frame hooks, creation order: components of a type that showed it has no such hook
  // leave the list, so frames walk only what does work. Nulls compacted after frames.
  std::vector<Component*> fixedUpdates_, updates_, lateUpdates_;
  std::vector<std::pair<const std::type_info*, uint8_t>> hooklessTypes_;  // Component::kNo* bits
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingAwake_;
  std::vector<GameObject*> destroyQueue_;
  std::string pendingLoad_;
  std::unique_ptr<AsyncLoad> asyncLoad_;
  int buildDepth_ = 0;
  bool inFrame_ = false;
  bool unloading_ = false;
  bool startsDirty_ = false;
  bool quitRequested_ = false;
  bool hasNullComponents_ = false;
  bool hookListsHaveNulls_ = false;
  Engine* previous_ = nullptr;
};

}  // namespace ls::engine
