#pragma once
// The career screen's world maps, drawn by code: one road winding from the left edge to the
// right through the country of each mission (fields by the highway, desert with mesas, city
// blocks, snow with pines), a pin place on the road per mission, and the pin and ring
// sprites named after the mission states.
//
// Map units are the menu's root units, origin at the map's centre, y up. The plan is cheap
// and deterministic (tests and the layout read it); painting the picture costs tens of
// milliseconds and is done once per menu scene, when a world is first shown.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "career/mission.h"
#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace ls::engine {
class Engine;
}
namespace ls::ui {
class UiTexture;
}

namespace ls::content::menu {

struct CareerMapPlan {
  int32_t world = 0;
  glm::vec2 size{0};
  // The road's centre line, about every kRoadStep units, with the distance along it and the
  // country it runs through at each point.
  std::vector<glm::vec2> road;
  std::vector<float> roadDistance;
  std::vector<Location> roadCountry;
  // Where each mission's pin stands (its tip on the road), in mission order.
  std::vector<glm::vec2> pins;
  std::vector<float> pinDistance;
  std::vector<Location> pinCountry;
  // A place for each stretch of one country's name, off the road and away from the pins.
  struct CountryLabel {
    Location country;
    glm::vec2 at;
  };
  std::vector<CountryLabel> labels;
  float finishDistance = 0;  // where the chequered line crosses the road

  static constexpr float kRoadStep = 4;
  static constexpr float kRoadHalfWidth = 13;
  static constexpr float kHeight = 820;
  // The box a country's name is printed in.
  static constexpr glm::vec2 kLabelSize{220, 30};
};

CareerMapPlan PlanCareerMap(int32_t world, std::span<const Mission> missions);
// The map's picture at one texel per unit (row 0 at the bottom).
engine::Image PaintCareerMap(const CareerMapPlan& plan);

// The pin sprites ("ReadyEasy" .. "ReadyHard", "LockedEasy" .. "LockedHard", "Completed",
// "CompletedWithStar") and the selection ring ("PinRing"), added to the atlas once.
void AddCareerSprites(engine::Engine& e);

// Paints its world's map into the texture widget the first time the map is shown in a
// window (a run without pixels skips the painting), and frees the texture with the scene.
class CareerMapPainter : public engine::Component {
 public:
  CareerMapPlan plan;
  ui::UiTexture* target = nullptr;

  void Update() override;
  void OnDestroy() override;

 private:
  engine::TextureId texture_;
  bool done_ = false;
};

}  // namespace ls::content::menu
