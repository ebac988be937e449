#pragma once
// The traffic's look, built in code: every vehicle is a shaped shell (tapered nose and tail,
// wheel arches, a cabin of glass and pillars) with its wheels, lenses and trim in one
// vertex-coloured mesh, so a vehicle costs one draw, plus its lamps when they are lit.
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "core/records.h"
#include "engine/render/color.h"
#include "engine/render/mesh.h"

namespace ls::content {

enum class VehicleKind : int32_t { Hatch, Saloon, Estate, Suv, Pickup, Van, CityBus, Coach, BoxTruck, Tanker, Semi };

struct VehicleDef {
  const char* name;
  VehicleKind kind;
  // The collider's size (across, up, along): lanes, following and crashes rely on it, and
  // the model is built to fill it.
  float length, width, height;
  engine::Color paint;
  HornType horn;
  int style = 0;  // a variant of the kind's shape (a van with side windows, a coach's stripe)
};

// Where the lamps sit in the vehicle's frame (x across, y up from the road, z forward).
struct LampPlaces {
  // Half the distance between a pair and the centre height, at the front and the back.
  float headX = 0, headY = 0, tailX = 0, tailY = 0;
  glm::vec2 headSize{0}, tailSize{0};
  glm::vec3 signal{0};         // the right rear indicator; the left one mirrors it
  bool hasMiddleStop = false;  // a high third stop lamp over the rear window
  glm::vec3 middleStop{0};
};

struct VehicleModel {
  engine::Mesh body;    // shell, glass, trim and lenses, without the wheels
  engine::Mesh hidden;  // what the shell mostly covers (the wheel wells)
  engine::Mesh axle;    // the two wheels of one axle, centred on it (x across)
  std::vector<float> axleZ;
  float wheelRadius = 0;
  LampPlaces lamps;
};

// Every traffic model in pool order (kinds mixed, so random picks spread them).
std::span<const VehicleDef> TrafficVehicleDefs();
VehicleModel BuildVehicleModel(const VehicleDef& def);

}  // namespace ls::content
