#pragma once
// The player's bike in a ride. Each frame it turns the controls into speed, gear and
// engine revs (the powertrain: HandleSpeed, HandleGear, HandleEngineSimulation), lateral
// motion and lean, keeps the bike inside the road limits, runs the wheelie cycle and feeds
// the engine sound. Each physics step it updates the hands, headlight, tunnel materials,
// gauges and the lane the bike rides in.
//
// Speeds are internal units (world units per second); km/h = internal x 2.5.
//
// The frame update, in order: ride-end handling, undo last frame's wheelie lowering,
// road limits, powertrain, contact timer, lean and move, keys, wheelie, attitude,
// handlebar, engine sound, camera shake, stall check.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "bike/engine_sound_voice.h"
#include "bike/hand_animator.h"
#include "core/records.h"
#include "engine/core/component.h"
#include "engine/render/color.h"
#include "engine/render/material.h"

namespace ls {

class TrafficMover;

namespace engine {
class Camera;
class Light;
class MeshRenderer;
}  // namespace engine
class DashText;
class InputController;
class MotorProperties;

// One material swap of a bike part for dark stretches (tunnels by day, evening, night).
struct MaterialChange {
  engine::MeshRenderer* objToBeChanged = nullptr;
  engine::MaterialRef oldMaterial;
  engine::MaterialRef newMaterial;
};

struct SpotLightBeam {
  float spotAngle = 0;
  float range = 0;
  float intensity = 0;
};

class MotorMover : public engine::Component {
 public:
  // ---- authored powertrain (per model)
  // Entries 0 and 1 are never driven; 2 .. size-1 are the driving gears.
  std::vector<float> GearRatio{0, 0, 13, 9.5f, 7.6f, 6.3f, 5.4f, 4.7f};
  float MaxEngineRPM = 12000;
  float MinEngineRPM = 1000;
  float MinSoundRPM = 1000;
  float MaxEngineTorque = 120;
  float FinalGearRatio = 5.5f;
  float GearRpmRatio = 0.5f;
  bool hasRevLimiter = true;
  float revLimiterVolumeCoeff = 0.7f;
  float revLimiterPitchCoeff = 0.95f;
  float maxEngineVolume = 1;
  float engineSoundPitch = 1;

  // ---- authored parts (per model)
  bool hasSpotlight = true;
  engine::Light* spotLight = nullptr;
  engine::Transform* wheeliePos = nullptr;  // rear-wheel contact point
  float wheelieCamHeightCoeff = 0.006f;  // metres per degree of wheelie
  float wheelieCamStrafeCoeff = 0.003f;
  std::vector<MaterialChange> materialsToBeChanged;
  std::vector<MaterialChange> materialsToBeChangedOnlyAtNight;
  bool hasAnalogSpeedIndicator = false;
  engine::Transform* analogSpeedIndicator = nullptr;
  float maxAnalogSpeedIndicatorValue = 300;
  float analogSpeedIndicatorAngleAtZero = 0;
  float analogSpeedIndicatorAngleAtMax = -270;
  bool isAnalogSpeedIndicatorMph = false;
  bool hasAnalogRpmIndicator = false;
  engine::Transform* analogRpmIndicator = nullptr;
  float maxAnalogRpmIndicatorValue = 14000;
  float analogRpmIndicatorAngleAtZero = 0;
  float analogRpmIndicatorAngleAtMax = -270;
  bool hasDigitalSpeedIndicator = false;
  DashText* digitalSpeedIndicatorText = nullptr;
  bool hasDigitalRpmIndicator = false;
  DashText* digitalRpmIndicatorText = nullptr;
  bool hasDigitalGearIndicator = false;
  DashText* digitalGearIndicatorText = nullptr;
  engine::Color digitalIndicatorColorDay = engine::Color::Black();
  engine::Color digitalIndicatorColorNight = engine::Color::Black();
  float halfWidth = 2;
  float frontLength = 17;
  bool rotateHandleAroundZ = false;
  engine::Transform* handleWheelTrans = nullptr;
  HandAnimator* leftHandAnimator = nullptr;
  HandAnimator* rightHandAnimator = nullptr;
  engine::MeshRenderer* leftHandMesh = nullptr;
  engine::MeshRenderer* rightHandMesh = nullptr;

  // ---- characteristics derived from the catalogue entry when first enabled
  float baseSpeed = 0;  // floor of braking and drag
  float maxSpeed = 0;
  float maxAcceleration = 0;
  float handling = 0;
  float braking = 0;  // internal units per second

  // ---- powertrain state
  float curSpeed = 0;
  int32_t curGear = 2;
  float curRpm = 1000, prevRpm = 0;
  bool changingGear = false;
  bool handlingChangingGear = false;
  bool isRevLimiterActive = false;
  float rpmForRevLimiter = 0;
  float revLimiterTimer = 0;
  bool isRpmLimiterSoundLow = true;
  float curLoad = 0.44f;
  float curTiltEffectOnSpeed = 1;
  float vertical = 0;
  float mEngineInertialTorque = 0, mEngineDampingTorque = 0, mEngineEngineRadDiff = 0,
        mEngineProducedTorque = 0;
  float mRpmForInternalUsage = 0;
  bool mClutchEffect = false, mClutchRpmSmooth = false;
  std::string eventName;
  float curMaxEngineVolume = 1, targetEngineVolume = 1, curEngineVolume = 0;
  float curRpmSoundForWheelie = 0, targetRpmSoundForWheelie = 0;

  // ---- motion state
  float curStrafe = 0;
  float curMotorRotation = 0;
  float motorRotationDamping = 10;
  int32_t laneId = 0;
  bool isOnOppositeLane = false;
  bool isHorning = false;
  bool isCrashed = false;
  bool canPlayHit = true;
  bool hasHitVehicle = false;
  HitLocation vehicleHitLocation = HitLocation::Back;
  float vehicleHitTimer = 0;
  float quarterWidth = 1;
  glm::vec3 lastLocalPos{0};
  WheelieState wheelieState = WheelieState::Charging;
  bool isWheelingRight = false;
  float curWheelieValue = 0;  // pitch, degrees
  float curWheelieCharge = 0;  // 0 .. 1
  float maxWheelieValue = 0, elapsedWheelieTime = 0, elapsedWheelieFallTime = 0;
  bool isScrapingLeft = false, isScrapingRight = false;
  SpotLightState spotLightState = SpotLightState::Closed;
  SpotLightState oldSpotLightState = SpotLightState::Closed;
  bool oldIsInTunnel = false, oldIsInTunnelShadow = false;
  engine::Color orjAmbientColor, orjDirectionalColor;
  bool hasMirror = false;
  engine::MaterialRef mirrorMat;
  float orjMirrorFresnelPower = 0, orjMirrorEmissionFactor = 0;
  float nightMirrorFresnelPower = 5, nightMirrorEmissionFactor = 0;
  float orjCameraFarDistance = 200, nightCameraFarDistance = 500;
  float handleRotateAmount = 0, curShakeWithBrake = 0;
  bool oldGasPressed = false, oldBrakePressed = false;
  std::vector<engine::MeshRenderer*> allRenderers;

  // ---- fixed tuning
  static constexpr float EngineTorqueConstant = 30;
  static constexpr float EngineInertia = 0.5f;
  static constexpr float EngineFriction = 0.2f;
  static constexpr float mSpeedTorqueCoeff = 0.00017f;
  static constexpr float minLoad = 0.44f;
  static constexpr float maxLoad = 0.56f;
  static constexpr float engineVolumeSmooth = 2.5f;
  static constexpr float minEngineVolume = 0;
  static constexpr float kBaseSpeedKmh = 20;
  static constexpr float kDragKmhPerSecond = 3;
  static constexpr float kBarrierHitCostKmh = 13;
  static constexpr float kGearChangeSeconds = 0.05f;
  static constexpr float kLimiterLowSeconds = 0.036f;
  static constexpr float kLimiterHighSeconds = 0.06f;
  static constexpr float kWheelieChargePerSecond = 0.05f;
  static constexpr float kWheelieUsePerSecond = 0.12f;
  static constexpr float kWheelieMaxDeg = 36;
  static constexpr float kStallKmh = 3;
  static constexpr float kRespawnX = 1.48092f;
  static std::array<SpotLightBeam, 6> SpotLightBeams();

  // ---- unit helpers
  static float RpmToRds(float rpm) { return rpm * 0.1047197f; }
  static float RdsToRpm(float rds) { return rds * 9.5493f; }

  // ---- powertrain interface
  float GetSpeedKmh() const;
  float GetSpeedMs() const { return curSpeed; }
  float GetMaxSpeed() const { return maxSpeed; }
  float GetRpm() const { return curRpm; }
  int32_t GetGear() const { return curGear - 1; }
  float GetWheelRPM() const;
  void ShiftGear(int32_t gear);
  void GearUp() { ShiftGear(curGear + 1); }
  void GearDown() { ShiftGear(curGear - 1); }
  void HandleSpeed();
  void HandleGear();
  void HandleEngineSimulation();
  float GetEngineRPM();
  float CalculateEngineTorque();
  void ActivateRevLimiter();
  void DeactivateRevLimiter();

  // ---- motion interface
  void StartWheelie();
  void EndWheelie();
  void HornPressed();
  void HornReleased();
  glm::vec3 GetPosition() const;
  float GetPosX() const;
  float GetPosZ() const;
  float GetHalfWidth() const { return halfWidth; }
  float GetFrontLength() const { return frontLength; }
  float GetHorizontal() const;
  float GetVertical() const { return vertical; }

  // ---- contacts and crash
  void Crash();
  // The contact handler: a traffic vehicle touched the bike's trigger volume.
  void OnTriggerEnter(engine::Collider& other) override;
  // A light hit: pins the bike beside or behind the vehicle, `speedDecrease` km/h below it.
  void HitTrafficSlowly(TrafficMover& tm, float speedDecrease);
  void ResetMotor(bool isResuming);
  void BlinkMotor();

  // The voice the engine sound is fed to (the bike's own silent one without a synthesizer).
  EngineSoundVoice& engineVoice() { return *voice_; }
  // Applies a material swap list; `reverse` puts the old materials back.
  static void ApplyMaterialChanges(const std::vector<MaterialChange>& changes, bool reverse);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  // powertrain (motor_mover_powertrain.cpp)
  void DeriveCharacteristics(const MotorProperties* entry);
  void SetUpEngineSound();
  void UpdateEngineVolumeCeiling();
  void FeedEngineSound(float dt);
  void WindDownEngineSound(float dt, bool stillRolling);  // after the ride ended
  void SendEngineRpm(float rpm);
  void ResetPowertrain();
  engine::Routine FinishGearChange();
  float RealFrameTime() const;

  // motion (motor_mover.cpp)
  bool HandleRoadLimits(float tilt);
  void HandleKeys();
  void HandleArrowKeys();
  void HandleWheelie(float dt);
  void SetRenderersVisible(bool visible);
  engine::Routine PrepareWheelie();
  engine::Routine StartBlinking();

  // lights, materials and dash (motor_mover_lights.cpp)
  void SetUpLightsAndMaterials();
  void ApplySpotLightState(SpotLightState state);
  void UpdateLights();
  void UpdateGauges();
  void UpdateLane(float x);
  void SetDashColor(engine::Color color);
  void SetDarkness(float c);
  engine::Routine DarkenForTunnelShadow();
  engine::Routine BrightenAfterTunnelShadow();

  InputController& input();

  InputController* input_ = nullptr;
  EngineSoundVoice* voice_ = &silentVoice_;
  SilentEngineSoundVoice silentVoice_;
  engine::Light* sun_ = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::Transform* lensFlare_ = nullptr;
  glm::quat handleRest_{1, 0, 0, 0};
  HandAnimator::Parameter clutchParam_ = HandAnimator::Parameter::None;
  HandAnimator::Parameter throttleParam_ = HandAnimator::Parameter::None;
  HandAnimator::Parameter brakeParam_ = HandAnimator::Parameter::None;
  std::array<SpotLightBeam, 6> beams_{};
  engine::RoutineId shadowRoutine_;
  float wheelieElapsed_ = 0;
  bool isBlinkingVisible_ = false;
};

}  // namespace ls
