#pragma once
// A ride without its managers: an engine with input, a one-model catalogue and a bike
// built from the authored parts table, stepped in whole frames.
#include <gtest/gtest.h>

#include <memory>

#include "bike/bike_links.h"
#include "bike/controller_states.h"
#include "bike/input_controller.h"
#include "bike/motor_mover.h"
#include "bike/motor_properties.h"
#include "content/bike_parts.h"
#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace ls::test {

inline float Internal(float kmh) { return kmh * GameStateManager::oneOverMsToKmhFactor; }

class BikeFixture : public testing::Test {
 protected:
  BikeFixture() : inputSystem(engine.AddSystem(std::make_unique<engine::InputSystem>())) {
    PlayerStats::ResetToDefaults();
    Globals::ResetToDefaults();
    GameStateManager::ResetToDefaults();
    ControllerStates::ResetToDefaults();
    BikeLinks::ResetToDefaults();
  }
  ~BikeFixture() override { BikeLinks::ResetToDefaults(); }

  // The catalogue entry the bike derives its characteristics from.
  MotorProperties& AddCatalogueEntry(float powerBase = 50, int powerUpgrades = 0) {
    engine::GameObject& root = engine.CreateObject("MotorCatalogue");
    engine::GameObject& e = engine.CreateObject("Sparrow125", &root.transform());
    MotorProperties& p = e.AddComponent<MotorProperties>();
    p.powerBase = powerBase;
    p.powerUpgradeCur = powerUpgrades;
    p.soundEventName = "Engine_Single_A";
    return p;
  }

  MotorMover& MakeBike(float powerBase = 50, int powerUpgrades = 0) {
    AddCatalogueEntry(powerBase, powerUpgrades);
    // In a ride scene the input component exists before the bike is placed, so it updates first.
    input = &InputController::Instance();
    engine::GameObject& bike = engine.CreateObject("Bike");
    bike.tag = "Motor";
    bike.transform().localPosition = {1.48092f, 0, 0};
    MotorMover& m = content::AddBikeParts(engine, bike, "Sparrow125", {});
    Step();  // Start runs: characteristics, lights, sound
    return m;
  }

  void Step(int frames = 1, double dt = 0.02) {
    for (int i = 0; i < frames; ++i) engine.Frame(dt);
  }
  void StepSeconds(double seconds, double dt = 0.02) { Step(static_cast<int>(seconds / dt + 0.5), dt); }

  engine::InputState& device() { return inputSystem.state(); }

  engine::Engine engine{7};
  engine::InputSystem& inputSystem;
  InputController* input = nullptr;
};

}  // namespace ls::test
