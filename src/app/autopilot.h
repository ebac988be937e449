#pragma once
// Bots that ride like a player: they read the ride (bike, traffic, road) and write keys,
// axes and the device tilt into the engine's InputState, never the bike's own fields.
// `Autopilot` rides well (free lanes, close passes, splits, the opposite lane when clear,
// brakes when boxed in, wheelies on open road); `RandomRider` mashes controls for soak
// runs. Both draw only on the engine's seeded random (named streams) and game time, so a
// seed gives the same ride every time.
//
// `RideWatch` looks at the ride after every frame: the figures of the summary line and
// the ride's invariants (pool bound, vehicles on lanes, finite state, recycling, distance).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/random.h"
#include "engine/input/input.h"

namespace ls {
class GameManager;
class InputController;
class MotorMover;
class TrafficManager;
class UIHandlebar;
}  // namespace ls

namespace ls::app {

// What a bot can see of the ride; pointers are looked up again when their scene goes.
struct RideView {
  GameManager* ride = nullptr;
  MotorMover* bike = nullptr;
  TrafficManager* traffic = nullptr;
  InputController* controls = nullptr;
  UIHandlebar* handlebar = nullptr;  // the one on screen, if any

  // False while no ride with a bike is loaded.
  bool Refresh(engine::Engine& engine);
  // Looks for the handlebar on screen when the one held is hidden.
  UIHandlebar* VisibleHandlebar(engine::Engine& engine);

 private:
  std::vector<UIHandlebar*> found_;
};

// A driver writes the next frame's controls at the start of every frame.
class RideDriver : public engine::EngineSystem {
 public:
  void BeginFrame(engine::Engine& engine) override;
  void OnObjectDestroyed(engine::GameObject& gone) override;
  virtual void Drive(engine::Engine& engine, engine::InputState& input) = 0;

 protected:
  // Writes one frame of controls the way the player's control scheme reads them.
  // `tilt` -1 (left) .. 1 (right).
  void WriteControls(engine::InputState& input, float tilt, bool gas, bool brake, bool wheelie, bool horn);
  // Takes the bot's finger off the screen (the ride is over, or the scheme has no handlebar).
  void LiftFinger(engine::InputState& input);
  RideView view_;
  engine::Engine* engine_ = nullptr;
  bool isFingerDown_ = false;
  int fingerFrames_ = 0;  // since the finger went down
};

class Autopilot : public RideDriver {
 public:
  static constexpr int kMaxVehicles = 64;
  static constexpr int kSamples = 61;             // prediction points
  static constexpr float kSampleSeconds = 0.05f;  // between points (3 s ahead)
  static constexpr float kBrakeSeconds = 3.0f;    // brakes when every held line meets a vehicle sooner

  explicit Autopilot(engine::Engine& engine);
  void Drive(engine::Engine& engine, engine::InputState& input) override;

  // The lateral target and what the last plan chose (for tests and demos).
  float targetX() const { return targetX_; }
  bool braking() const { return brake_; }
  // Seconds until the chosen path meets a vehicle (the horizon when it never does).
  float secondsToContact() const { return secondsToContact_; }

 private:
  struct Predicted {
    std::array<float, kSamples> x, z;
    float halfWidth, halfLength, spread;  // spread: lateral doubt per second (may change lanes)
    float minX, maxX;                     // over the horizon
    bool oncoming, truck;
    float speed;
  };
  struct Choice {
    float x = 0;
    bool brake = false;
    float cost = 1e30f;
    float contactSeconds = 0;
  };
  void Plan(float bikeX, float bikeZ, float speed);
  // Which samples of each vehicle overlap the bike along the road, for mode m.
  void MarkOverlaps(int m, float speed);
  Choice Score(float x, bool brake, float bikeX) const;
  float Steer(float bikeX, float dt) const;

  engine::Random random_;
  std::array<Predicted, kMaxVehicles> cars_{};
  int carCount_ = 0;
  // Bike z at each sample for holding the throttle [0] and braking [1].
  std::array<std::array<float, kSamples>, 2> bikeZ_{};
  // Per vehicle and mode: the samples at which it overlaps the bike along the road.
  std::array<std::array<uint64_t, 2>, kMaxVehicles> zOverlap_{};
  float minX_ = 0, maxX_ = 0;
  float bikeHalfWidth_ = 0.45f, bikeHalfLength_ = 1.1f;
  float oncomingSideSign_ = 0;  // sign of x on the oncoming side; 0 on one-way roads
  float laneWidth_ = 3;
  float passMargin_ = 0.45f;  // edge gap the bot keeps when passing (per ride)
  float targetX_ = 0;
  float sideSpeed_ = 0;  // the bike's strafe when the plan was made
  float secondsToContact_ = 0;
  bool brake_ = false;
  bool brakeMarked_ = false;
  bool wheelie_ = false;
  float hornSeconds_ = 0, hornCooldown_ = 0;
  int64_t frame_ = 0;
};

// Presses random controls for random spans: soak runs for crashes and invariants.
class RandomRider : public RideDriver {
 public:
  explicit RandomRider(engine::Engine& engine);
  void Drive(engine::Engine& engine, engine::InputState& input) override;

 private:
  engine::Random random_;
  float holdSeconds_ = 0;
  float tilt_ = 0;
  bool gas_ = true, brake_ = false, wheelie_ = false, horn_ = false;
};

// Marks the ride's hint panels as already shown: a bot has no one to dismiss a hint that
// pauses the ride (the first time at 100 km/h, for one). Only for throw-away profiles.
void SkipRideHints();

class RideWatch {
 public:
  // Call once the ride scene is loaded, then after every frame.
  void Begin(engine::Engine& engine);
  void Observe(engine::Engine& engine);

  int32_t overtakes() const { return overtakes_; }
  int32_t crashes() const { return crashes_; }
  // Contacts a solid vehicle would make (footprints overlapping while the bike can be
  // hurt); counted whether or not the bike reacts to them yet.
  int32_t contacts() const { return contacts_; }
  // Those of them that would end the ride: oncoming, or hit more than 50 km/h faster.
  int32_t hardContacts() const { return hardContacts_; }
  double oppositeKm() const { return oppositeMeters_ / 1000.0; }
  int32_t violations() const { return violations_; }
  // The first broken invariant, empty when none.
  const std::string& firstViolation() const { return firstViolation_; }
  // Bike, every vehicle, score and distance, bit for bit.
  uint64_t StateHash() const;

 private:
  void Fail(const char* what, double value);

  RideView view_;
  int32_t overtakes_ = 0, crashes_ = 0, contacts_ = 0, hardContacts_ = 0, violations_ = 0;
  int32_t crashesAtStart_ = 0;
  double oppositeMeters_ = 0;
  float lastBikeZ_ = 0, lastDistance_ = 0;
  bool hasLast_ = false;
  uint64_t touching_ = 0;  // vehicles overlapping the bike last frame (by pool index)
  std::string firstViolation_;
};

}  // namespace ls::app
