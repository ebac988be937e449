#pragma once
// A whole ride scene built from the game's content, headless, with the bike held still
// (disabled) unless a test lets it ride. For tests of traffic, contacts, road and camera.
#include <gtest/gtest.h>

#include "support/game_records.h"
#include "app/headless_runner.h"
#include "bike/bike_links.h"
#include "bike/controller_states.h"
#include "bike/motor_mover.h"
#include "content/content.h"
#include "core/lock_info.h"
#include "core/records.h"
#include "core/ride_controller.h"
#include "core/ride_setup.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"
#include "traffic/traffic_manager.h"
#include "traffic/traffic_mover.h"

namespace ls::test {

inline void ResetRecordsForScene() {
  ResetGameRecords();
}

class SceneRide : public testing::Test {
 protected:
  void SetUp() override { ResetRecordsForScene(); }
  void TearDown() override {
    runner.reset();
    engine.reset();
    ResetRecordsForScene();
  }

  // The ride's real start-up, as the game runs it, then one frame.
  void Start(RideChoice choice = {}, uint64_t seed = 11) {
    runner.reset();
    engine.reset();  // one engine at a time: the engine in force is the last one made
    engine = std::make_unique<engine::Engine>(seed);
    engine->AddSystem(engine::CreateMemoryStore());
    runner = std::make_unique<app::HeadlessRunner>(*engine, 0.02);
    content::RegisterContent(*engine);
    StartRide(choice);
    runner->StepFrames(1);
    gm = &GameManager::Instance();
    gm->isOnFirstCountdown = false;
    bike = gm->motorMover;
    ASSERT_NE(bike, nullptr);
    traffic = &TrafficManager::Instance();
  }
  // Runs until the traffic pool has warmed up (vehicles may spawn from then on).
  void WarmUp() {
    runner->StepUntil([&] { return traffic->isWarmedUpThisRide; }, 5);
  }
  void SetBikeSpeedKmh(float kmh) { bike->curSpeed = kmh / GameStateManager::msToKmhFactor; }
  void PlaceBike(float x, float z) {
    bike->transform().localPosition = {x, 0, z};
    bike->lastLocalPos = bike->transform().localPosition;
  }
  // Puts a pool vehicle on the road by hand (same direction unless `oncoming`).
  TrafficMover& Vehicle(int poolIndex, int lane, float z, float kmh, bool oncoming = false) {
    TrafficMover& tm = *traffic->trafficVehicles.at(static_cast<size_t>(poolIndex)).trafficMover;
    const TrafficSegment& s = traffic->GetTrafficSegment();
    const auto& list = oncoming ? s.oppositeLanes : s.lanes;
    tm.Activate(lane, oncoming, glm::vec3(list.at(static_cast<size_t>(lane)), 0, z), false);
    tm.curSpeed = tm.targetSpeed = kmh / GameStateManager::msToKmhFactor;
    return tm;
  }
  void ClearTraffic() {
    for (auto& v : traffic->trafficVehicles)
      if (v.trafficMover->isActive) v.trafficMover->Deactivate(true);
  }

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<app::HeadlessRunner> runner;
  GameManager* gm = nullptr;
  MotorMover* bike = nullptr;
  TrafficManager* traffic = nullptr;
};

}  // namespace ls::test
