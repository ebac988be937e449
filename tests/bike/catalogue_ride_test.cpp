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
  GearType gears;
};
inline std::ostream& operator<<(std::ostream& os, const ModelRun& c) {
  return os << c.model << " +" << c.powerUpgrades << (c.gears == GearType::Manual ? " manual" : " auto");
}
class CatalogueRide : public BikeFixture, public testing::WithParamInterface<ModelRun> {};

// Every model, with its own gears and parts, pulls to the top speed its power gives, every
// upgrade included: its top gear never meets the rev cut first, with either gearbox (the
// manual one cuts 100 rpm sooner). Its rev dial reaches the engine's limit.
TEST_P(CatalogueRide, EveryModelReachesItsTopSpeed) {
  const ModelRun run = GetParam();
  const content::BikeModelDef& def = content::BikeModels()[run.model];
  ControllerStates::gearType = run.gears;
  engine::GameObject& root = engine.CreateObject("MotorCatalogue");
  MotorProperties& entry = engine.CreateObject(std::string(def.templateName), &root.transform())
                               .AddComponent<MotorProperties>();
  entry.powerBase = def.powerBase;
  entry.powerUpgradeCur = run.powerUpgrades;
  input = &InputController::Instance();
  engine::GameObject& go = engine.CreateObject("Bike");
  go.transform().localPosition = {1.48092f, 0, 0};
  MotorMover& bike = content::AddBikeParts(engine, go, def.templateName, def.drivingGears);
  const int topGear = static_cast<int>(bike.GearRatio.size()) - 1;
  if (run.gears == GearType::Manual) {
    // Straight into the top gear, rolling: no shifting to do by hand.
    Step();
    bike.ShiftGear(topGear);
    bike.curSpeed = Internal(100);
  }
  input->OnRightThrottlePressed();
  StepSeconds(150);
  const float top = (def.powerBase + 5.f * run.powerUpgrades) * 0.9f + 84;
  EXPECT_NEAR(bike.GetSpeedKmh(), top, 0.25) << def.templateName;
  EXPECT_EQ(bike.curGear, topGear) << def.templateName;
  if (bike.hasAnalogRpmIndicator) EXPECT_GE(bike.maxAnalogRpmIndicatorValue, bike.MaxEngineRPM) << def.templateName;
}

std::vector<ModelRun> AllRuns() {
  std::vector<ModelRun> runs;
  for (size_t i = 0; i < content::BikeModels().size(); ++i) {
    for (int upgrades : {0, 3}) runs.push_back({i, upgrades, GearType::Auto});
    runs.push_back({i, 3, GearType::Manual});
  }
  return runs;
}
INSTANTIATE_TEST_SUITE_P(Models, CatalogueRide, testing::ValuesIn(AllRuns()),
                         [](const testing::TestParamInfo<ModelRun>& info) {
                           return std::string(content::BikeModels()[info.param.model].templateName) + "_" +
                                  std::to_string(info.param.powerUpgrades) +
                                  (info.param.gears == GearType::Manual ? "_Manual" : "");
                         });

}  // namespace
}  // namespace ls::test
