#pragma once
// A ride set up the way a ride scene does it, with the bike's own stepping switched off so
// that each test dictates speed, lane and wheelie and steps the ride controller by hand.
// No screen is built: the tests listen to what the ride reports.
#include <gtest/gtest.h>

#include <vector>

#include "support/game_records.h"
#include "bike/bike_links.h"
#include "bike/controller_states.h"
#include "bike/input_controller.h"
#include "bike/motor_manager.h"
#include "bike/motor_mover.h"
#include "career/mission_manager.h"
#include "content/bikes.h"
#include "core/lock_info.h"
#include "core/records.h"
#include "core/ride_controller.h"
#include "core/service_hooks.h"
#include "engine/core/engine.h"
#include "core/ride_events.h"

namespace ls::test {

inline void ResetAllRecords() {
  ResetGameRecords();
}

// Everything a ride reported, in order of kind.
struct RideLog {
  std::vector<CloseCallReport> closeCalls;
  std::vector<int32_t> combos;
  std::vector<int32_t> checkpoints;  // seconds added
  std::vector<RideEnd> ends;

  void Listen(RideEvents& events) {
    events.closeCall.Subscribe([this](const CloseCallReport& r) { closeCalls.push_back(r); });
    events.comboChanged.Subscribe([this](int32_t c) { combos.push_back(c); });
    events.checkpointPassed.Subscribe([this](int32_t s) { checkpoints.push_back(s); });
    // As the HUD's game-over handling does, the first report ends riding.
    events.rideOver.Subscribe([this](RideEnd e) {
      ends.push_back(e);
      GameStateManager::gameState = GameState::Finished;
    });
  }
};

class RideTest : public testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void SetUp() override { ResetAllRecords(); }
  void TearDown() override { ResetAllRecords(); }

  // Builds the ride; call after choosing mode, direction and mission.
  void StartRide() {
    content::RegisterBikes(engine);
    engine.CreateObject("MotorManager").AddComponent<MotorManager>();
    gm = &engine.CreateObject("GameManager").AddComponent<GameManager>();
    log.Listen(gm->events);
    bike = gm->motorMover;
    ASSERT_NE(bike, nullptr);
    bike->SetEnabled(false);
  }
  void EndCountdown() { gm->isOnFirstCountdown = false; }

  void SetBike(float kmh, bool opposite = false, bool wheeling = false) {
    bike->curSpeed = kmh / GameStateManager::msToKmhFactor;
    bike->isOnOppositeLane = opposite;
    bike->wheelieState = wheeling ? WheelieState::Wheeling : WheelieState::Charging;
  }
  void SetBikeZ(float z) {
    glm::vec3 p = bike->transform().position();
    p.z = z;
    bike->transform().SetPosition(p);
  }
  void Steps(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) gm->RideStep(dt);
  }

  engine::Engine engine{7};
  GameManager* gm = nullptr;
  RideLog log;
  MotorMover* bike = nullptr;
};

}  // namespace ls::test
