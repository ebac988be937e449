// The menu on the desktop: buttons that need a service the device lacks are not offered,
// and nothing the player reads or the log shows names a real company's store or service.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "localization/localization.h"
#include "localization/text_keys.h"
#include "localization/text_table.h"
#include "mainmenu/menu_world.h"
#include "menus/menu_item_tweener.h"
#include "rewards/ad_facades.h"

namespace ls {
namespace {

using test::MenuWorld;

struct DeviceCase {
  const char* name;
  bool adService, appStore, gameService;
};

class DeviceButtons : public testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceButtons, OnlyButtonsTheDeviceCanServeAreOffered) {
  const DeviceCase& c = GetParam();
  MenuWorld w(
      [&] {
        MenuDevice::hasAdService = c.adService;
        MenuDevice::hasAppStore = c.appStore;
        TPGameServicesManager::serviceAttached = c.gameService;
      },
      /*touchStart=*/false);
  MenuManager& m = w.menu();
  // The start screen: the maker's other games in the phone's store, and more games.
  EXPECT_EQ(m.btnDownloadKestrun->activeInHierarchy(), c.appStore);
  EXPECT_EQ(m.btnDownloadMorvalo->activeInHierarchy(), c.appStore);
  EXPECT_EQ(m.btnMoreGames->activeInHierarchy(), c.adService);
  m.OnTouchToStartButtonClicked();
  w.Seconds(1);
  // The home screen's bar.
  EXPECT_TRUE(m.bottomButtonBackgrounds[0]->gameObject().activeInHierarchy());
  EXPECT_TRUE(m.bottomButtonBackgrounds[1]->gameObject().activeInHierarchy());
  EXPECT_EQ(m.btnPrivacy->activeInHierarchy(), c.adService);
  EXPECT_EQ(m.btnSocial->activeInHierarchy(), c.gameService);
  EXPECT_EQ(m.lblSocial->text().empty(), !c.gameService);
  if (c.adService) EXPECT_TRUE(w.Tap(*m.btnPrivacy));
  if (c.gameService) EXPECT_TRUE(w.Tap(*m.btnSocial));
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceButtons,
                         testing::Values(DeviceCase{"Desktop", false, false, false},
                                         DeviceCase{"Phone", true, true, false},
                                         DeviceCase{"PhoneWithGameService", true, true, true}),
                         [](const testing::TestParamInfo<DeviceCase>& info) { return std::string(info.param.name); });

TEST(DeviceButtons, ThisBuildIsTheDesktop) {
  EXPECT_FALSE(MenuDevice::kIsPhone);
  EXPECT_FALSE(MenuDevice::hasAdService);
  EXPECT_FALSE(MenuDevice::hasAppStore);
}

// Real stores, game services, ad networks and social sites.
bool NamesARealService(const std::string& text) {
  static const std::regex re(
      "google|gpgs|play ?store|play games|game ?center|apple|app ?store|itunes|amazon|microsoft|admob|"
      "facebook|instagram|youtube|steam|xbox|playstation|nintendo",
      std::regex::icase);
  return std::regex_search(text, re);
}

// Texts a phone build shows only beside its own platform's service.
constexpr std::string_view kPhoneServiceKeys[] = {"Message_GGS_Error"};

TEST(NoRealServiceNames, InAnyTextButThePhoneServicesOwn) {
  const auto dir = std::filesystem::path(LS_SOURCE_DIR) / "assets/lang";
  int tables = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".po") continue;
    auto table = TextTable::LoadFile(entry.path());
    ASSERT_TRUE(table.ok()) << entry.path();
    ++tables;
    for (const auto& keys : {std::span<const std::string_view>(text_keys::kFixedKeys),
                             std::span<const std::string_view>(text_keys::kRunTimeKeys),
                             std::span<const std::string_view>(text_keys::kLabelKeys)})
      for (std::string_view key : keys) {
        if (std::find(std::begin(kPhoneServiceKeys), std::end(kPhoneServiceKeys), key) != std::end(kPhoneServiceKeys))
          continue;
        if (const std::string* text = table.value().Find(key))
          EXPECT_FALSE(NamesARealService(*text)) << entry.path().filename() << " " << key << ": " << *text;
      }
  }
  EXPECT_EQ(tables, 19);
}

// Every log line the code writes, wherever it is: the fixed part of each Log, Logf and
// stderr print.
TEST(NoRealServiceNames, InAnyLogLineOfTheCode) {
  static const std::regex call(R"re((?:\bLogf?\(|fprintf\(stderr,)\s*"((?:[^"\\]|\\.)*)")re");
  int calls = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(LS_SOURCE_DIR) / "src")) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it) {
      ++calls;
      EXPECT_FALSE(NamesARealService((*it)[1].str())) << entry.path().filename() << ": " << (*it)[1].str();
    }
  }
  EXPECT_GT(calls, 20);
}

// From the logo to the home screen and through its panels: every log line, and every label
// of the menu scene whether shown or not.
TEST(NoRealServiceNames, OnTheDesktopInTheLogOrOnAnyLabel) {
  std::vector<std::string> lines;
  SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  {
    test::AppWorld w;
    PlayerStats::hasAgreedTerms = true;
    SaveManager::SavePlayerTerms();
    SaveManager::SaveAllGameData();
    w.Start();
    ASSERT_TRUE(w.StepUntilScene("menuScene", 8));
    w.Seconds(0.6);
    MenuManager& m = MenuManager::Instance();
    m.OnTouchToStartButtonClicked();
    w.Seconds(1);
    for (auto open : {&MenuManager::OnMainSettingsButtonClicked, &MenuManager::OnMainStoreButtonClicked,
                      &MenuManager::OnProfileButtonClicked}) {
      (m.*open)();
      w.Seconds(0.5);
      w.input->state().backKey = true;
      w.Seconds(test::AppWorld::kFrame);
      w.input->state().backKey = false;
      w.Seconds(0.5);
    }
    w.input->state().backKey = true;  // the exit question
    w.Seconds(test::AppWorld::kFrame);
    w.input->state().backKey = false;
    w.Seconds(1);
    m.OnApplicationPause(true);
    m.OnApplicationPause(false);
    std::vector<ui::Label*> labels;
    w.engine.FindObjectsOfType(labels);
    EXPECT_GT(labels.size(), 50u);
    for (ui::Label* label : labels)
      EXPECT_FALSE(NamesARealService(label->text())) << label->gameObject().name << ": " << label->text();
  }
  SetLogSink(nullptr);
  for (const std::string& line : lines) EXPECT_FALSE(NamesARealService(line)) << line;
}

}  // namespace
}  // namespace ls
