// The facades on their own: product routing by the consumable list, bike prices, the ad
// bridge's result hand-over to the main thread, and the pop-up ad timer.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

#include <unistd.h>

#include "core/records.h"
#include "engine/platform/game_services.h"
#include "rewards/ad_facades.h"
#include "support/game_records.h"

namespace ls {
namespace {

using M = TPIAPManager;

TEST(Products, TheListNotTheEntryPointDecidesTheEvent) {
  M::ResetToDefaults();
  std::vector<std::string> consumed, kept;
  M::iapPurchaseConsumableSuccessEvent.Subscribe([&](std::string_view id) { consumed.emplace_back(id); });
  M::iapPurchaseNonconsumableSuccessEvent.Subscribe([&](std::string_view id) { kept.emplace_back(id); });
  // gold2x goes in through the nonconsumable call and still raises the consumable event; removeads
  // makes the opposite trip on the next line.
  M::PurchaseNonconsumableProduct(M::gold2xStr);
  M::PurchaseConsumableProduct(M::removeadsStr);
  M::PurchaseConsumableProduct(M::goldpromStr);
  EXPECT_EQ(consumed, (std::vector<std::string>{"gold2x", "goldprom"}));
  EXPECT_EQ(kept, (std::vector<std::string>{"removeads"}));
  // Each kind keeps its own last id: goldprom replaced gold2x here, while removeads stayed in the
  // other field.
  EXPECT_EQ(M::lastConsumablePurchaseProductId, "goldprom");
  EXPECT_EQ(M::lastNonconsumablePurchaseProductId, "removeads");
  EXPECT_EQ(M::purchaseState, IAPPurchaseState::PurchaseAvailable);
  M::ResetToDefaults();
}

TEST(Products, BikePricesAndTheProductDataRequest) {
  EXPECT_EQ(M::GetBikePrice("bike2"), "19,99");
  EXPECT_EQ(M::GetBikePrice("bike1"), "9,99");
  // An id without a bike price, the empty one included, gives an empty string, not an error.
  EXPECT_EQ(M::GetBikePrice("bikeprom"), "");
  EXPECT_EQ(M::GetBikePrice(""), "");
  M::ResetToDefaults();
  EXPECT_EQ(M::requestState, IAPRequestState::NotAvailable);
  // With billing off the request changes nothing; with it on the state moves to waiting and stays
  // there, since no answer arrives in this test.
  M::isBillingSupperted = false;
  M::RequestProductData();
  EXPECT_EQ(M::requestState, IAPRequestState::NotAvailable);
  M::isBillingSupperted = true;
  M::RequestProductData();
  EXPECT_EQ(M::requestState, IAPRequestState::RequestWaiting);
  M::ResetToDefaults();
}

TEST(NativeCallback, PassesTheFiveStatesAndDropsOtherNumbers) {
  std::vector<AdState> seen;
  NativeCallback cb;
  cb.onResult(1);  // no listener yet: only logged
  cb.setListener([&](AdState s) { seen.push_back(s); });
  // Eight numbers go in and five states come out, so three are dropped without disturbing the
  // order of the rest. The single SUCC also shows that the result sent before a listener was set
  // is not replayed.
  for (int n : {1, 7, 0, -1, 4, 2, 3, 5}) cb.onResult(n);
  EXPECT_EQ(seen, (std::vector<AdState>{AdState::SUCC, AdState::ERROR, AdState::CLICK, AdState::SHOW, AdState::CLOSE}));
}

// The queue under test is inherited; CallStatic can stay empty because the test only posts and
// delivers results.
class RecordingBridge final : public engine::JavaBridge {
 public:
  void CallStatic(std::string_view, std::string_view, std::shared_ptr<engine::JavaCallback>) override {}
};

// Keeps each result beside the thread that delivered it, at the same index. It needs no lock, as
// the posting thread has been joined before delivery starts.
struct ThreadProbe final : engine::JavaCallback {
  std::vector<int32_t> states;
  std::vector<std::thread::id> threads;
  void onResult(int32_t s) override {
    states.push_back(s);
    threads.push_back(std::this_thread::get_id());
  }
};

TEST(JavaBridge, ResultsFromAnotherThreadArriveOnTheMainThreadInOrder) {
  RecordingBridge bridge;
  auto probe = std::make_shared<ThreadProbe>();
  std::thread service([&] {
    for (int s : {2, 1, 3}) bridge.PostResult(probe, s);
  });
  // Joined before anything is read, so all three results are queued by now and the empty list
  // below is not just a matter of timing.
  service.join();
  EXPECT_TRUE(probe->states.empty());  // nothing runs on the service's thread
  bridge.DeliverResults();
  EXPECT_EQ(probe->states, (std::vector<int32_t>{2, 1, 3}));
  for (auto id : probe->threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(bridge.queuedResults(), 0u);
}

TEST(PopupAd, TheMenuTimerRestartsOnlyWhenAnAdWasDue) {
  struct Case {
    const char* what;
    PopupAddType type;
    int32_t gamesPlayed, afterLastAd;
    float timer;
    bool removeAds, criticallyLow;
    // Whether the timer is expected to go back to 0. That is the sign the test reads for an ad
    // having been due, for in-game ads as well as menu ones.
    bool restarts;
  };
  // The rows sit on the limits. In-game ads need three rides since the last ad and do not wait for
  // the 240 s, so 3 rides at 100 s restart the timer and 2 do not. Menu ads need at least one ride
  // and more than 240 s: 240 is too early, 240.5 is enough.
  const Case cases[] = {
      {"in-game, two rides since the last", PopupAddType::InGameAd, 5, 2, 100, false, false, false},
      {"in-game, three rides since the last", PopupAddType::InGameAd, 5, 3, 100, false, false, true},
      {"menu, timer at 240 s", PopupAddType::MenuAd, 5, 1, 240, false, false, false},
      {"menu, timer past 240 s", PopupAddType::MenuAd, 5, 1, 240.5f, false, false, true},
      {"menu, no ride since the last", PopupAddType::MenuAd, 5, 0, 500, false, false, false},
      {"no ride played yet", PopupAddType::MenuAd, 0, 3, 500, false, false, false},
      {"no ride played yet, in-game", PopupAddType::InGameAd, 0, 3, 500, false, false, false},
      {"ads removed", PopupAddType::MenuAd, 5, 3, 500, true, false, false},
      {"critically low device", PopupAddType::InGameAd, 5, 3, 500, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ResetGameRecords();
    Globals::gamesPlayed = c.gamesPlayed;
    PlayerStats::gamesPlayedAfterLastAd = c.afterLastAd;
    Globals::timeElapsedSinceLastMenuAd = c.timer;
    PlayerStats::hasPermanentRemoveAds = c.removeAds;
    Globals::isCriticallyLowDevice = c.criticallyLow;
    PopupAddManager::ShowPopupAd(c.type);
    EXPECT_EQ(Globals::timeElapsedSinceLastMenuAd, c.restarts ? 0.f : c.timer);
  }
  test::ResetGameRecords();
}

// Sign-in and sign-out through the local game service raise the menu's events in order, a
// failing service passes its reason on, and a signed-in player's best scores reach the boards.
TEST(GameServices, SignInOutEventsAndScoresThroughTheAttachedService) {
  test::ResetGameRecords();
  // The process id keeps test processes running side by side out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("ls_game_services_facade_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  auto local = engine::CreateLocalGameService(folder, "local");
  TPGameServicesManager::AttachService(local.get());
  // One list for all three events, so their order relative to each other is checked too.
  std::vector<std::string> events;
  [[maybe_unused]] auto ok = TPGameServicesManager::gpgsAuthSuccess.Subscribe([&] { events.push_back("success"); });
  [[maybe_unused]] auto fail = TPGameServicesManager::gpgsAuthFail.Subscribe([&](std::string_view r) { events.push_back("fail " + std::string(r)); });
  [[maybe_unused]] auto avatar = TPGameServicesManager::avatarInfoChanged.Subscribe([&] { events.push_back("avatar"); });
  EXPECT_FALSE(TPGameServicesManager::IsGameServiceAvailable());
  EXPECT_FALSE(TPGameServicesManager::ServiceName().empty());

  TPGameServicesManager::AuthenticateGooglePlaySilently();
  EXPECT_EQ(events, (std::vector<std::string>{"success", "avatar"}));
  EXPECT_TRUE(TPGameServicesManager::IsGameServiceAvailable());
  EXPECT_EQ(TPGameServicesManager::avatarName, engine::LocalPlayerName());
  PlayerStats::localMaxScoreEndlessOneWay = 900;
  TPGameServicesManager::PostScores();
  EXPECT_EQ(local->BestScore("endless_one_way").value(), 900);
  EXPECT_FALSE(local->BestScore("time_trial_two_way").ok());  // no score, nothing posted

  events.clear();
  TPGameServicesManager::SignOutGooglePlay();
  // A sign-out raises only the avatar event, neither a success nor a failure.
  EXPECT_EQ(events, (std::vector<std::string>{"avatar"}));
  EXPECT_FALSE(local->IsSignedIn());
  EXPECT_TRUE(TPGameServicesManager::isAvatarGuest);

  auto failing = engine::CreateFailingGameService("local", "no network");
  TPGameServicesManager::AttachService(failing.get());
  events.clear();
  TPGameServicesManager::AuthenticateGooglePlay();
  // No avatar event this time: the failed sign-in leaves the player the guest that the sign-out
  // made them.
  EXPECT_EQ(events, (std::vector<std::string>{"fail no network"}));
  EXPECT_TRUE(TPGameServicesManager::isAvatarGuest);

  // Both services are locals handed over as raw pointers, so the facade lets go before they are
  // destroyed.
  TPGameServicesManager::AttachService(nullptr);
  EXPECT_TRUE(TPGameServicesManager::ServiceName().empty());
  std::filesystem::remove_all(folder);
  test::ResetGameRecords();
}

}  // namespace
}  // namespace ls
