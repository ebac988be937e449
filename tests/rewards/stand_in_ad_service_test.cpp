// The desktop's stand-in ad service behind the store: its sponsor card pays only when it was
// watched to the end, and each failure (an error, a card closed early, answers that come too
// late) leaves cash and gold as they were and the store usable.
#include <gtest/gtest.h>

#include "core/records.h"
#include "engine/ui/button.h"
#include "mainmenu/menu_world.h"
#include "menus/menu_message_manager.h"
#include "menus/store/menu_store_manager.h"
#include "rewards/sponsor_card.h"
#include "rewards/stand_in_ad_service.h"

namespace ls {
namespace {

struct AdWorld : test::MenuWorld {
  explicit AdWorld(StandInAdBehaviour behaviour) {
    service = &engine.AddSystem(std::make_unique<StandInAdService>(behaviour));
    Press(&MenuManager::OnMainStoreButtonClicked);
  }
  // Frames, each after the service's thread has said what it was told.
  void Step(double seconds) {
    for (long i = 0, n = static_cast<long>(seconds / kFrame + 0.5); i < n; ++i) {
      service->WaitUntilIdle();
      engine.Frame(kFrame);
    }
  }
  SponsorCard* Card() { return engine.FindObjectOfType<SponsorCard>(); }
  MenuStoreManager& store() { return MenuStoreManager::Instance(); }
  MenuMessageManager& box() { return MenuMessageManager::Instance(); }
  // Dismisses whatever the box shows, as a player would.
  void DismissBox() {
    if (box().IsActive() && box().CanBeClosed()) box().OnOKButtonClicked();
    Step(0.5);
  }
  StandInAdService* service = nullptr;
};

TEST(StandInAds, EachBehaviourPaysOnlyAWatchedVideo) {
  struct Case {
    const char* what;
    StandInAdBehaviour behaviour;
    bool pays;
  };
  const Case cases[] = {
      {"ok", StandInAdBehaviour::Ok, true},
      {"fail", StandInAdBehaviour::Fail, false},
      {"close", StandInAdBehaviour::Close, false},
      {"slow", StandInAdBehaviour::Slow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdWorld w(c.behaviour);
    PlayerStats::totalCash = PlayerStats::lifetimeCash = 500;
    PlayerStats::totalGold = PlayerStats::lifetimeGold = 7;
    w.store().OnStoreGold1Clicked();
    // Long enough for the card to run out and for the store to give up waiting.
    w.Step(SponsorCard::kLoadingSeconds + SponsorCard::kVideoSeconds + 0.5);
    if (SponsorCard* card = w.Card()) card->OnSkipCloseClicked();  // Close, once rewarded
    w.Step(StandInAdService::kSlowAnswerSeconds + 1);
    EXPECT_EQ(w.Card(), nullptr);
    EXPECT_EQ(PlayerStats::totalGold, c.pays ? 27 : 7);
    EXPECT_EQ(PlayerStats::lifetimeGold, c.pays ? 27 : 7);
    EXPECT_EQ(PlayerStats::totalCash, 500);
    EXPECT_EQ(PlayerStats::lifetimeCash, 500);
    // The screen is usable: no box is stuck open, and the next tap asks for a new video.
    EXPECT_TRUE(!w.box().IsActive() || w.box().CanBeClosed());
    EXPECT_FALSE(w.store().video.IsWaiting());
    w.DismissBox();
    const size_t calls = w.service->calls().size();
    w.store().OnStoreCash1Clicked();
    EXPECT_EQ(w.service->calls().size(), calls + 1);
  }
}

TEST(StandInAds, SkippingTheCardPaysNothing) {
  AdWorld w(StandInAdBehaviour::Ok);
  w.store().OnStoreCash3Clicked();
  w.Step(SponsorCard::kLoadingSeconds + 1);
  ASSERT_NE(w.Card(), nullptr);
  EXPECT_EQ(w.Card()->phase, SponsorCard::Phase::Playing);
  EXPECT_TRUE(w.Card()->btnSkipClose->gameObject().activeSelf());
  w.Card()->OnSkipCloseClicked();
  w.Step(0.5);
  EXPECT_EQ(w.Card(), nullptr);
  EXPECT_EQ(PlayerStats::totalCash, 0);
  EXPECT_FALSE(w.box().IsActive());
}

TEST(StandInAds, ACardGoneWithItsSceneReportsAClose) {
  AdWorld w(StandInAdBehaviour::Ok);
  w.store().OnStoreGold5Clicked();
  w.Step(SponsorCard::kLoadingSeconds + 1);
  ASSERT_NE(w.Card(), nullptr);
  w.ReloadMenu();
  w.Step(1);
  EXPECT_EQ(PlayerStats::totalGold, 0);
  EXPECT_EQ(w.Card(), nullptr);
}

TEST(StandInAds, TheOtherMethodsAnswerNothing) {
  AdWorld w(StandInAdBehaviour::Ok);
  const size_t before = w.service->calls().size();
  Sdk::showBanner();
  Sdk::hideBanner();
  Sdk::showPrivacy();
  Sdk::showMoreGame();
  Sdk::showInter();
  Sdk::hideInter();
  Sdk::showInterVideo();
  w.Step(0.5);
  EXPECT_EQ(w.Card(), nullptr);
  const std::vector<std::string> made(w.service->calls().begin() + static_cast<std::ptrdiff_t>(before),
                                      w.service->calls().end());
  EXPECT_EQ(made, (std::vector<std::string>{"showBanner", "hideBanner", "showPrivacy",
                                                          "jumpLeisureSubject", "showInter", "hideInter",
                                                          "showInterVideo"}));
}

}  // namespace
}  // namespace ls
