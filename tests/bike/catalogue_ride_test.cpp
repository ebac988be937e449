#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>

#include "bike_fixture.h"
#include "content/bikes.h"

namespace ls::test {
namespace {

struct ModelRun {
  size_t model;
  int powerUpgrades;
};
inline std::ostream& operator<<(std::ostream& os, const ModelRun& c) {
  return os << c.model << " +" << c.powerUpgrades;
}
class CatalogueRide : public BikeFixture, public testing::WithParamInterface<ModelRun> {};

// Every model, with its own gears and parts, pulls through its gears to the top speed its
// power gives, or, where the top gear is too short for it, to the speed at which the top
// gear meets the automatic box's rev cut.
TEST_P(CatalogueRide, EveryModelReachesItsTopSpeed) {
  const content::BikeModelDef& def = content::BikeModels()[GetParam().model];
  engine::GameObject& root = engine.CreateObject("MotorCatalogue");
  MotorProperties& entry = engine.CreateObject(std::string(def.templateName), &root.transform())
                               .AddComponent<MotorProperties>();
  entry.powerBase = def.powerBase;
  entry.powerUpgradeCur = GetParam().powerUpgrades;
  input = &InputController::Instance();
  engine::GameObject& go = engine.CreateObject("Bike");
  go.transform().localPosition = {1.48092f, 0, 0};
  MotorMover& bike = content::AddBikeParts(engine, go, def.templateName, def.drivingGears);
  input->OnRightThrottlePressed();
  StepSeconds(150);
  const float top = (def.powerBase + 5.f * GetParam().powerUpgrades) * 0.9f + 84;
  const float revCutKmh = (bike.MaxEngineRPM - 5) / (6 * def.drivingGears.back() * bike.FinalGearRatio * 0.5f);
  EXPECT_NEAR(bike.GetSpeedKmh(), std::min(top, revCutKmh), 0.25) << def.templateName;
  EXPECT_EQ(bike.curGear, static_cast<int>(bike.GearRatio.size()) - 1) << def.templateName;
}

std::vector<ModelRun> AllRuns() {
  std::vector<ModelRun> runs;
  for (size_t i = 0; i < content::BikeModels().size(); ++i)
    for (int upgrades : {0, 3}) runs.push_back({i, upgrades});
  return runs;
}
INSTANTIATE_TEST_SUITE_P(Models, CatalogueRide, testing::ValuesIn(AllRuns()),
                         [](const testing::TestParamInfo<ModelRun>& info) {
                           return std::string(content::BikeModels()[info.param.model].templateName) + "_" +
                                  std::to_string(info.param.powerUpgrades);
                         });

}  // namespace
}  // namespace ls::test
