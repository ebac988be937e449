// The bike catalogue: its content, look-ups, well-known models and ownership flags.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/bikes.h"
#include "ride_fixture.h"

namespace ls::test {
namespace {

// Checks the bike catalogue as MotorManager serves it: the order of its entries, look-ups by
// index, id and shop id, upgrade prices and the static ownership flags. SetUp resets the records,
// registers the bikes, creates the manager and runs one frame, so the manager's start-up work is
// done before a test reads it. Entries and flags outlive a scene, which is why the records are
// reset on both sides of each test. Tests that need a certain ownership go through OwnOnly, which
// also has the flags recomputed.
class Catalogue : public testing::Test {
 protected:
  void SetUp() override {
    ResetAllRecords();
    content::RegisterBikes(engine);
    manager = &engine.CreateObject("MotorManager").AddComponent<MotorManager>();
    engine.Frame(1.0 / 60);  // Start: player data, indices, flags
  }
  void TearDown() override { ResetAllRecords(); }
  // A negative index leaves no bike owned. The flags are static values that do not follow isOwned
  // by themselves, so the update has to come after the writes.
  void OwnOnly(int index) {
    for (MotorProperties* m : manager->motorProperties) m->isOwned = false;
    if (index >= 0) manager->motorProperties[static_cast<size_t>(index)]->isOwned = true;
    manager->UpdateMotorOwningStates();
  }

  engine::Engine engine{5};
  MotorManager* manager = nullptr;
};

TEST_F(Catalogue, ModelsRunFromWeakerToStronger) {
  // Fatal on failure, because front() and back() at the end need a list that is not empty.
  ASSERT_GE(manager->GetMotorCount(), 24);
  std::set<int> ids;
  std::set<std::string> names;
  // Stays null for the first entry, which has no weaker neighbour to be compared with.
  const MotorProperties* prev = nullptr;
  for (const MotorProperties* m : manager->motorProperties) {
    // insert() reports false in second when the value was already there, so a duplicate id or name
    // fails here with the bike's name.
    EXPECT_TRUE(ids.insert(m->uniqueId).second) << m->nickName;
    EXPECT_TRUE(names.insert(m->nickName).second) << m->nickName;
    EXPECT_GE(m->requiredLevel, 1);
    EXPECT_LE(m->requiredLevel, 50);
    EXPECT_GE(m->lifeCount, 1);
    EXPECT_TRUE(engine.HasTemplate(std::string(MotorManager::kIngamePathPrefix) + m->templateName));
    if (m->isIAP) {
      EXPECT_FALSE(m->iapId_Android.empty());
    }
    if (prev) {
      // Strictly greater: two neighbours with equal base power fail too.
      EXPECT_GT(m->powerBase, prev->powerBase) << m->nickName;
    }
    prev = m;
  }
  EXPECT_EQ(manager->motorProperties.front()->requiredLevel, 1);
  EXPECT_GE(manager->motorProperties.back()->requiredLevel, 45);
}

TEST_F(Catalogue, EveryModelHasFourToSixFallingGearsAndAKnownVoice) {
  const std::set<std::string> voices = {"Engine_Single_A", "Engine_Single_B", "Engine_Twin_A",
                                        "Engine_Twin_B",   "Engine_VTwin_A",  "Engine_Four_A",
                                        "Engine_Four_B",   "Engine_Triple_A"};
  // Reads the definitions themselves, not the entries the manager builds, so the manager plays no
  // part in this check.
  for (const content::BikeModelDef& def : content::BikeModels()) {
    SCOPED_TRACE(std::string(def.nickName));
    EXPECT_GE(def.drivingGears.size(), 4u);
    EXPECT_LE(def.drivingGears.size(), 6u);
    // Starts at 1 to compare each ratio with the one before it. An empty or single-gear list skips
    // the loop, and the size checks above report it.
    for (size_t i = 1; i < def.drivingGears.size(); ++i)
      EXPECT_LT(def.drivingGears[i], def.drivingGears[i - 1]);
    EXPECT_TRUE(voices.count(std::string(def.soundEventName)));
  }
}

TEST_F(Catalogue, WellKnownModelsSitInOrder) {
  struct Known {
    int32_t index;
    int32_t id;
  };
  // Pairs each fixed position with the id expected there. A model inserted in the middle shifts
  // the ones after it, and this fails until the index constants follow.
  for (const Known k : {Known{MotorManager::indexBisonCruiser, 10}, Known{MotorManager::indexTyphoon, 16},
                        Known{MotorManager::indexScorpion, 19}, Known{MotorManager::indexKite, 8},
                        Known{MotorManager::indexMistral, 18}, Known{MotorManager::indexNomadTourer, 22},
                        Known{MotorManager::indexTempest, 14}, Known{MotorManager::indexHyperion, 24}})
    EXPECT_EQ(manager->GetMotorIdBySelectionIndex(k.index), k.id);
  EXPECT_LT(MotorManager::indexKite, MotorManager::indexNomadTourer);
  EXPECT_LT(MotorManager::indexNomadTourer, MotorManager::indexMistral);
  EXPECT_LT(MotorManager::indexMistral, MotorManager::indexTempest);
  EXPECT_EQ(MotorManager::indexHyperion, manager->GetMotorCount() - 1);
}

TEST_F(Catalogue, LookUpsThatMissFallBack) {
  // The two misses differ: an unknown motor id yields 0, the first bike, while an unknown shop id
  // yields -1, which is no position at all.
  EXPECT_EQ(manager->GetSelectionIndexByMotorId(12345), 0);
  EXPECT_EQ(manager->GetSelectionIndexBy_IAP_Id("no.such.item"), -1);
  const int32_t last = manager->GetMotorCount() - 1;
  // Out-of-range positions are held to the nearest end: -3 reads as the first bike and last + 5 as
  // the last one.
  EXPECT_EQ(manager->GetMotorIdBySelectionIndex(-3), manager->motorProperties.front()->uniqueId);
  EXPECT_EQ(manager->GetMotorIdBySelectionIndex(last + 5), manager->motorProperties.back()->uniqueId);
  // Position to id and back must return the same position, which works only while ids are unique.
  for (int32_t i = 0; i <= last; ++i)
    EXPECT_EQ(manager->GetSelectionIndexByMotorId(manager->GetMotorIdBySelectionIndex(i)), i);
  for (int32_t i = 0; i <= last; ++i) {
    const MotorProperties& m = *manager->motorProperties[static_cast<size_t>(i)];
    if (m.isIAP) {
      EXPECT_EQ(manager->GetSelectionIndexBy_IAP_Id(m.iapId_Android), i);
    }
  }
  // Unlike the id look-up, GetMotor does not clamp: one past the end is null, so callers have to
  // check. The life count still answers 1 for a bad index.
  EXPECT_EQ(manager->GetMotor(last + 1), nullptr);
  EXPECT_EQ(manager->GetLifeCount(-1), 1);
}

TEST_F(Catalogue, BetterThanFlagsCountFromTheNamedModelOn) {
  // The limit is inclusive. Owning only the bike just below Kite sets nothing, while owning Kite
  // itself sets the Kite flag.
  OwnOnly(MotorManager::indexKite - 1);
  EXPECT_FALSE(MotorManager::hasAnyBikeBetterThanKite);
  EXPECT_FALSE(MotorManager::hasAnyBikeBetterThanNomadTourer);
  EXPECT_FALSE(MotorManager::hasAnyBikeBetterThanMistral);
  OwnOnly(MotorManager::indexKite);
  EXPECT_TRUE(MotorManager::hasAnyBikeBetterThanKite);
  EXPECT_FALSE(MotorManager::hasAnyBikeBetterThanNomadTourer);
  OwnOnly(MotorManager::indexNomadTourer);
  EXPECT_TRUE(MotorManager::hasAnyBikeBetterThanNomadTourer);
  EXPECT_FALSE(MotorManager::hasAnyBikeBetterThanMistral);
  // The last bike lies at or beyond all three named models, so it alone sets all the flags.
  OwnOnly(manager->GetMotorCount() - 1);
  EXPECT_TRUE(MotorManager::hasAnyBikeBetterThanKite);
  EXPECT_TRUE(MotorManager::hasAnyBikeBetterThanNomadTourer);
  EXPECT_TRUE(MotorManager::hasAnyBikeBetterThanMistral);
}

TEST_F(Catalogue, UpgradeStepsCostMoreEachTime) {
  MotorProperties& m = *manager->motorProperties.front();
  m.baseUpgradePrice = 500;
  // Each step adds half the base price: 500, then 500 + 250, then 500 + 2 * 250.
  EXPECT_EQ(m.GetUpgradePrice(0), 500);
  EXPECT_EQ(m.GetUpgradePrice(1), 750);
  EXPECT_EQ(m.GetUpgradePrice(2), 1000);
  m.baseUpgradePrice = 625;  // half the base rounds down
  m.powerUpgradeCur = 1;
  m.handlingUpgradeCur = 2;
  // The half is rounded before it is multiplied: 625 / 2 gives 312, so two steps add 624 and not
  // 625. Braking has no steps yet and costs the plain base.
  EXPECT_EQ(m.GetPowerUpgradePrice(), 625 + 312);
  EXPECT_EQ(m.GetHandlingUpgradePrice(), 625 + 624);
  EXPECT_EQ(m.GetBrakingUpgradePrice(), 625);
  m.powerBase = 50;
  m.powerUpgradeCur = 2;
  EXPECT_FLOAT_EQ(m.GetPower(), 60);
}

TEST_F(Catalogue, EntriesSurviveSceneLoadsAndAreSharedByLaterManagers) {
  engine.RegisterScene("other", [](engine::Engine& e) { e.CreateObject("MotorManager").AddComponent<MotorManager>(); });
  MotorProperties* first = manager->motorProperties.front();
  first->isOwned = true;
  first->powerUpgradeCur = 2;
  // Replaces the scene that holds the fixture's manager, so only the new instance is used for
  // look-ups after this.
  engine.LoadScene("other");
  engine.Frame(1.0 / 60);
  MotorManager& next = MotorManager::Instance();
  EXPECT_NE(&next, manager);
  ASSERT_EQ(next.GetMotorCount(), static_cast<int32_t>(content::BikeModels().size()));
  // Compares addresses: the later manager must hold the very same entry, not an equal copy, or the
  // player's upgrades would be lost between scenes.
  EXPECT_EQ(next.motorProperties.front(), first);
  EXPECT_EQ(next.motorProperties.front()->powerUpgradeCur, 2);
}

TEST_F(Catalogue, PlayerDataIsLoadedBeforeTheFlagsAreComputed) {
  engine::Engine other(6);
  content::RegisterBikes(other);
  // Static so that the hook's lambda can reach it without a capture. It is filled only once
  // AddComponent returns, so the hook must not run before the frame below.
  static MotorManager* loading = nullptr;
  SaveHooks::loadMotorStats = [] { loading->motorProperties.back()->isOwned = true; };
  loading = &other.CreateObject("MotorManager").AddComponent<MotorManager>();
  other.Frame(1.0 / 60);
  // Only the hook makes the last bike owned. Flags computed before it ran would still be false
  // here.
  EXPECT_TRUE(MotorManager::hasAnyBikeBetterThanMistral);
  SaveHooks::loadMotorStats = nullptr;
}

}  // namespace
}  // namespace ls::test
