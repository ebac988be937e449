#pragma once
// One traffic vehicle of the pool: drives its lane in the bike's direction or oncoming,
// follows the vehicle ahead, changes lanes with signals, yields to the horn, reports
// close passes and recycles itself when it falls behind or runs far ahead.
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/records.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace ls {

class MotorMover;

class TrafficMover : public engine::Component {
 public:
  std::vector<engine::GameObject*> lightsForHighGfx;
  float wheelRadiusForHighGfx = 1;
  float oneOverWheelRadiusForHighGfx = 1;
  std::vector<engine::Transform*> wheelsForHighGfx;
  bool hasGivenOvertakeScore = false;
  bool hasDoneSelector = false;
  float deactivationBackDistance = 50;
  float deactivationForwardDistance = 450;
  HornType hornType = HornType::Car;
  float halfWidth = 1.5f;
  float frontLength = 5;
  float motorHalfWidth = 0.4f;
  float laneChangeSpeed = 0.8f;
  float laneChangeMinDistance = 20;
  float laneChangeMaxDistance = 120;
  float brakeVal = 0, throttleVal = 0;
  float brakePower = 0;
  float throttleDamping = 10;
  float throttlePower = 16;
  float targetSpeed = 0, curSpeed = 0;
  int trafficIndex = 0;
  bool isActive = false;
  bool isOnOppositeLane = false;
  bool hasBeenHit = false;
  bool canChangeLane = false;
  int laneId = 0;
  int occupyingLaneId = -1;
  float occupyingLaneX = 0;
  engine::GameObject* stopLeft = nullptr;
  engine::GameObject* stopRight = nullptr;
  engine::GameObject* stopMiddle = nullptr;
  engine::GameObject* shortlightLeft = nullptr;
  engine::GameObject* shortlightRight = nullptr;
  engine::GameObject* backlightLeft = nullptr;
  engine::GameObject* backlightRight = nullptr;
  engine::GameObject* signalLeft = nullptr;
  engine::GameObject* signalRight = nullptr;
  engine::GameObject* lightGround = nullptr;
  engine::MaterialRef lightMat;
  engine::Color lightColor = engine::Color::White();
  bool isLightGroundActive = false;
  bool isSignalingLeft = false, isSignalingRight = false, signalBlink = false;
  float signalBlinkTimer = 0, signalBlinkTime = 0.3f;
  MotorMover* motorMover = nullptr;
  engine::Transform* trans = nullptr;
  engine::Transform* shadowTrans = nullptr;
  float absShadowX = 0, shadowY = 0, absShadowZ = 0, absScaleX = 1;
  TrafficState trafficState = TrafficState::GoingForward;
  bool oldIsInTunnel = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void FixedUpdate() override;

  void Activate(int idLane, bool isOppositeLane, glm::vec3 position, bool canChangeLane);
  void Deactivate(bool decreaseVehicleCount);
  void SetMotor(MotorMover* mm);
  float GetPosX() const;
  float GetPosZ() const;
  void StartChangingLane(int targetLaneId, float targetX);
  void StartSelector();

  // Lamps are switched only when their state changes.
  static void SetLamp(engine::GameObject* lamp, bool on);

 private:
  engine::Routine Selector();
  bool RidesNow() const;
  bool highGfx_ = false;
};

// A trigger zone at a crossroad: the bike stops grinding barriers while inside.
class CrossroadDetector : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider&) override;
  void OnTriggerExit(engine::Collider&) override;
};

}  // namespace ls
