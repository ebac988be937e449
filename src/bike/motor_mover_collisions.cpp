// Contacts with traffic: light hits pin the bike beside or behind a vehicle and slow it;
// hard hits crash it.
#include <algorithm>

#include "bike/bike_links.h"
#include "bike/motor_mover.h"
#include "core/records.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "traffic/traffic_mover.h"

namespace ls {
namespace {
// Inverse of the 2.5 km/h per internal unit, so 13 km/h becomes 5.2 units.
constexpr float kKmh = 0.4f;  // internal units per km/h
}

// Sorts a contact by direction, then position, then speed. Contact with a vehicle on the opposite
// lane goes straight to Crash, however slow the bike is.
void MotorMover::OnTriggerEnter(engine::Collider& other) {
  if (GameStateManager::gameState != GameState::Running) return;
  if (GameStateManager::motorState == MotorState::Blinking) return;
  if (!other.gameObject().CompareTag("TrafficVehicle")) return;
  TrafficMover* tm = other.gameObject().GetComponent<TrafficMover>();
  if (!tm) return;
  const float bikeZ = GetPosZ();
  const float tmZ = tm->GetPosZ();
  if (!tm->isOnOppositeLane) {
    if (bikeZ > tmZ + tm->frontLength) {
      // The vehicle ran into the bike from behind: it simply goes.
      tm->Deactivate(true);
      return;
    }
    // Both sides are in km/h: a vehicle at 20 units does 50 km/h, so up to 100 km/h the hit is
    // light. The smaller loss applies when the vehicle's nose is behind the bike's.
    if (GetSpeedKmh() <= tm->curSpeed * GameStateManager::msToKmhFactor + 50) {
      const float d = tmZ + tm->frontLength < bikeZ + frontLength ? 4.f : 13.f;
      HitTrafficSlowly(*tm, d);
      return;
    }
  }
  Crash();
}

void MotorMover::HitTrafficSlowly(TrafficMover& tm, float speedDecrease) {
  CallLink(BikeLinks::crashWithSpeed, GetSpeedKmh());
  CallLink(BikeLinks::playCarImpact);
  if (BikeLinks::playHorn) BikeLinks::playHorn(tm.hornType);
  hasHitVehicle = true;
  vehicleHitTimer = 0;
  // Based on the vehicle's speed, not the bike's, and kept from going negative.
  curSpeed = std::max(0.f, tm.curSpeed - speedDecrease * kKmh);
  tm.hasBeenHit = true;

  glm::vec3 p = transform().localPosition;
  const float tmX = tm.GetPosX(), tmZ = tm.GetPosZ();
  // Half the bike's length is allowed to overlap before the hit counts as a side hit. The extra
  // 0.1 leaves a gap between the two.
  if (p.z + frontLength * 0.5f < tmZ - tm.frontLength) {
    vehicleHitLocation = HitLocation::Back;
    p.z = tmZ - tm.frontLength - frontLength - 0.1f;
  } else if (p.x > tmX) {
    vehicleHitLocation = HitLocation::Right;
    p.x = tmX + tm.halfWidth + halfWidth + 0.1f;
  } else {
    vehicleHitLocation = HitLocation::Left;
    p.x = tmX - tm.halfWidth - halfWidth - 0.1f;
  }
  p.y = 0;
  transform().localPosition = p;
  lastLocalPos = p;
  EndWheelie();
}

}  // namespace ls
