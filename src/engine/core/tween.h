#pragma once
// Value and transform tweens with delay, easing, completion callback and an option to
// run in real time (so they go on while the game is paused). Tweens tied to an object
// die with it. Slots are pooled; starting a tween allocates only if its callbacks do.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ease.h"

namespace ls::engine {

class GameObject;
class Transform;

struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const TweenId&) const = default;
};

struct TweenOptions {
  float delaySeconds = 0;
  Ease ease = Ease::Linear;
  bool realTime = false;
  int loops = 1;          // -1: forever
  bool pingPong = false;  // with loops, go back and forth
};

enum class TweenTarget : int32_t { Value, LocalPosition, Position, LocalScale, LocalRotation };

class TweenManager {
 public:
  // The free list can hold every slot, so freeing one never allocates.
  TweenManager() {
    slots_.reserve(128);
    free_.reserve(128);
  }

  // A plain value from -> to; onUpdate gets the eased value every frame.
  TweenId Value(float from, float to, float durationSeconds, std::function<void(float)> onUpdate,
                std::function<void()> onComplete = {}, TweenOptions options = {},
                GameObject* owner = nullptr);
  TweenId MoveLocal(Transform& t, glm::vec3 to, float durationSeconds, TweenOptions options = {},
                    std::function<void()> onComplete = {});
  TweenId Move(Transform& t, glm::vec3 to, float durationSeconds, TweenOptions options = {},
               std::function<void()> onComplete = {});
  TweenId ScaleTo(Transform& t, glm::vec3 to, float durationSeconds, TweenOptions options = {},
                  std::function<void()> onComplete = {});
  TweenId RotateLocalTo(Transform& t, glm::quat to, float durationSeconds, TweenOptions options = {},
                        std::function<void()> onComplete = {});

  void Kill(TweenId id);
  void KillAllOf(const GameObject* owner);
  void KillAll();
  bool IsRunning(TweenId id) const;
  int RunningCount() const;

  // Advances game-time tweens by gameDelta and real-time tweens by realDelta.
  void Update(float gameDelta, float realDelta);

 private:
  struct Slot {
    TweenTarget target = TweenTarget::Value;
    Transform* transform = nullptr;
    GameObject* owner = nullptr;
    glm::vec3 fromV{0}, toV{0};
    glm::quat fromQ{1, 0, 0, 0}, toQ{1, 0, 0, 0};
    float from = 0, to = 0;
    float duration = 0, elapsed = 0;
    TweenOptions options;
    bool started = false;  // transform tweens read their start when the delay ends
    bool alive = false;
    bool forward = true;
    uint32_t generation = 1;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
  };
  TweenId Add(Slot slot);
  void Apply(Slot& s, float t);
  void Free(uint32_t index);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace ls::engine
