// AudioManager: settings, fades, mutes and the one-shot rules, on the authored object.
#include <gtest/gtest.h>

#include <array>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_manager.h"
#include "bike/bike_links.h"
#include "bike/engine_sound_voice.h"
#include "engine/render/camera.h"
#include "content/audio/audio_content.h"
#include "content/audio/engine_voices.h"
#include "content/audio/sound_recipes.h"
#include "core/service_hooks.h"
#include "core/utility.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/engine_sound_source.h"
#include "engine/core/engine.h"

namespace ls {
namespace {
using engine::AudioSource;

// Google Test builds a new fixture for each test, so volumes, mutes and play counts start fresh
// and no test depends on another. The constructor registers the audio content, builds the authored
// manager and keeps a pointer to it. Tests then call the manager directly and step the engine with
// Frames when something must happen over time.
class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManagerTest() {
    // The default member initialisers have run by now, so engine is complete before content is
    // registered in it.
    content::RegisterAudioContent(engine);
    content::BuildAudioManager(engine);
    // Fetched after the build, so m is the authored object. AudioManagerUnauthored leaves the
    // build out and gets a plain instance from the same call.
    m = &AudioManager::Instance();
  }
  // Advances n frames of dt seconds each. Fades move inside engine frames, so the choice of dt
  // decides how many steps a fade takes.
  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  // Copies the source pointers out of sfxList in list order and drops the base volumes. The clock
  // tick and the menu music are not in that list, so loops over the result do not touch them.
  std::vector<AudioSource*> Effects() const {
    std::vector<AudioSource*> out;
    for (auto& [s, base] : m->sfxList) out.push_back(s);
    return out;
  }
  engine::Engine engine{7};
  // Borrowed from Instance(), so the fixture never deletes it. The constructor body replaces the
  // null before a test body runs.
  AudioManager* m = nullptr;
};

TEST_F(AudioManagerTest, EffectsVolumeIsBaseTimesSettingAndLeavesMusicAndTickAlone) {
  // Music and tick get values that no product of the effects setting would give here, so a stray
  // write to either one shows up at the end.
  m->menuMusicSource->volume = 0.9f;
  m->clockTickSource->volume = 0.8f;
  m->SetSfxVolume(0.5f);
  EXPECT_FLOAT_EQ(m->SfxVolume(), 0.5f);
  // Each effect plays at its own base times the setting: base 0.7 x 0.5 = 0.35 here. The next
  // checks imply bases of 0.6 for the other crashes, 0.4 for the scrape, 0.5 for the click and 0.8
  // for both buy sources.
  EXPECT_FLOAT_EQ(m->carCrash1Source->volume, 0.35f);
  for (AudioSource* s : {m->carCrash2Source, m->carCrash3Source, m->carCrash4Source}) EXPECT_FLOAT_EQ(s->volume, 0.3f);
  EXPECT_FLOAT_EQ(m->metalScrapeLoopSource->volume, 0.2f);
  EXPECT_FLOAT_EQ(m->buttonClickSource->volume, 0.25f);
  for (AudioSource* s : m->buySourceList) EXPECT_FLOAT_EQ(s->volume, 0.4f);
  // The eight effects whose base is not 1. An effect that gains a base of its own has to be added
  // here, or the loop below fails on it.
  const std::vector<AudioSource*> special = {m->carCrash1Source, m->carCrash2Source, m->carCrash3Source,
                                             m->carCrash4Source, m->metalScrapeLoopSource, m->buttonClickSource,
                                             m->buySourceList[0], m->buySourceList[1]};
  int others = 0;
  for (AudioSource* s : Effects()) {
    if (std::find(special.begin(), special.end(), s) != special.end()) continue;
    // With a base of 1 the volume equals the setting. The clip name in the message tells which
    // source broke the rule.
    EXPECT_FLOAT_EQ(s->volume, 0.5f) << s->clipName;
    ++others;
  }
  // 32 effects less the 8 special ones. The count catches a source that was dropped from or added
  // to the list, which the loop alone would pass over.
  EXPECT_EQ(others, 24);
  EXPECT_EQ(m->sfxList.size(), 32u);
  EXPECT_FLOAT_EQ(m->menuMusicSource->volume, 0.9f);
  EXPECT_FLOAT_EQ(m->clockTickSource->volume, 0.8f);

  m->SetMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(m->menuMusicSource->volume, 0.25f);
  // The effects keep 0.7 x 0.5 after the music setting moves, so the two settings are independent
  // in both directions.
  EXPECT_FLOAT_EQ(m->carCrash1Source->volume, 0.35f);
}

TEST_F(AudioManagerTest, EffectsListFollowsTheSlotOrder) {
  // Asserted, not expected, because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(m->sfxList.size(), 32u);
  EXPECT_EQ(m->sfxList[0].first, m->carCrash1Source);
  EXPECT_EQ(m->sfxList[16].first, m->metalScrapeLoopSource);
  EXPECT_EQ(m->sfxList[23].first, m->buySourceList[0]);
  EXPECT_EQ(m->sfxList[24].first, m->buySourceList[1]);
  // An entry pairs the source with its base volume, so second is the 0.8 that the setting is
  // multiplied by.
  EXPECT_FLOAT_EQ(m->sfxList[24].second, 0.8f);
  EXPECT_EQ(m->sfxList[31].first, m->thunder3Source);
  ASSERT_EQ(m->musicList.size(), 1u);
  EXPECT_EQ(m->musicList[0].first, m->menuMusicSource);
}

TEST_F(AudioManagerTest, MutesLeaveVolumesAloneAndSpareTheClockTick) {
  m->SetSfxVolume(0.5f);
  m->SetMusicVolume(0.6f);
  m->SetSfxMute(true);
  // Muting works through the source's own flag. The volume stays at base times setting, so
  // unmuting has nothing to recompute.
  for (AudioSource* s : Effects()) EXPECT_TRUE(s->mute) << s->clipName;
  EXPECT_FLOAT_EQ(m->carCrash1Source->volume, 0.35f);
  EXPECT_FALSE(m->clockTickSource->mute);
  EXPECT_FALSE(m->menuMusicSource->mute);
  // The tick falls silent when its volume is next set.
  m->SetClockTickVolume(1);
  // The tick has no mute flag set; its silence comes from the volume calculation, which gives 0
  // while effects are muted even though 1 was asked for.
  EXPECT_FLOAT_EQ(m->clockTickSource->volume, 0.f);
  m->SetSfxMute(false);
  for (AudioSource* s : Effects()) EXPECT_FALSE(s->mute);
  EXPECT_FLOAT_EQ(m->carCrash1Source->volume, 0.35f);
  // The tick needs a new call after unmuting because its volume is worked out when it is set: 0.5
  // x 0.6 = 0.3.
  m->SetClockTickVolume(0.6f);
  EXPECT_FLOAT_EQ(m->clockTickSource->volume, 0.5f * 0.6f);

  m->SetMusicMute(true);
  EXPECT_TRUE(m->menuMusicSource->mute);
  EXPECT_FLOAT_EQ(m->menuMusicSource->volume, 0.6f);
  EXPECT_FALSE(m->carCrash1Source->mute);
}

TEST_F(AudioManagerTest, ClockTickVolumeIgnoresTheEffectsVolumeWritesAndFades) {
  m->clockTickVolume = 0.5f;
  m->SetSfxVolume(0.8f);
  m->SetClockTickVolume(0.5f);
  // Three factors meet here: the effects setting 0.8, the manager's clockTickVolume 0.5 and the
  // argument 0.5, giving 0.2.
  EXPECT_FLOAT_EQ(m->clockTickSource->volume, 0.8f * 0.5f * 0.5f);
  m->SetSfxVolume(0.2f);
  m->FadeOut();
  // Half a second, far longer than the fade from 0.2 to the 0.02 floor needs at 2.5 per second
  // (about 0.07 s). The tick must still hold the 0.2 computed before the setting changed.
  Frames(30);
  m->StopAll(true, true);
  EXPECT_FLOAT_EQ(m->clockTickSource->volume, 0.8f * 0.5f * 0.5f);
}

TEST_F(AudioManagerTest, StopAllStopsOnlyTheListsAsked) {
  // All four flag combinations, so a flag that is ignored or swapped with the other fails in at
  // least one case.
  struct Case {
    bool stopSfx, stopMusic;
  } cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
  for (const Case& c : cases) {
    // Everything is started again in each pass, since the pass before may have stopped it.
    m->PlayMenuMusic();
    m->PlayClockTick();
    m->PlayRain();
    m->PlayCarCrash();
    m->StopAll(c.stopSfx, c.stopMusic);
    // Comparing with the negated flag checks both directions: a requested list stops, and a list
    // not requested goes on playing.
    EXPECT_EQ(m->rainSource->IsPlaying(), !c.stopSfx);
    EXPECT_EQ(m->menuMusicSource->IsPlaying(), !c.stopMusic);
    // The tick belongs to neither list, so even StopAll(true, true) leaves it running and
    // StopClockTick has to end it.
    EXPECT_TRUE(m->clockTickSource->IsPlaying());
    m->StopClockTick();
    EXPECT_FALSE(m->clockTickSource->IsPlaying());
  }
}

TEST_F(AudioManagerTest, CoreHooksReachTheManagerWithTheirOwnArgumentOrder) {
  m->PlayMenuMusic();
  m->PlayRain();
  // The hook takes music first, while StopAll takes effects first. Both are bools, so a swap would
  // compile without a word; unequal values make it visible, as the rain would stop in place of the
  // music.
  CallHook(AudioHooks::stopAll, /*stopMusic=*/true, /*stopSfx=*/false);
  EXPECT_FALSE(m->menuMusicSource->IsPlaying());
  EXPECT_TRUE(m->rainSource->IsPlaying());
  CallHook(AudioHooks::fadeOut);
  // fadingMusicVolume is 0 until a music fade has run, so a positive level shows that the hook
  // reached FadeOut.
  EXPECT_GT(m->fadingMusicVolume, 0.f);
}

TEST_F(AudioManagerTest, ScrapeLoopStartsOnceAndStopsOnlyWhenPlaying) {
  AudioSource* s = m->metalScrapeLoopSource;
  EXPECT_TRUE(s->loop);
  m->StopMetalScrapeLoop();  // nothing plays: nothing happens
  EXPECT_FALSE(s->IsPlaying());
  // Twenty calls one frame apart, like a caller that asks for the scrape on every frame of
  // contact. Restarting the loop each time would raise the play count to 20.
  for (int i = 0; i < 20; ++i) {
    m->PlayMetalScrapeLoop();
    Frames(1);
  }
  EXPECT_EQ(s->playCount(), 1u);
  EXPECT_TRUE(s->IsPlaying());
  m->StopMetalScrapeLoop();
  m->StopMetalScrapeLoop();
  EXPECT_FALSE(s->IsPlaying());
  // The guard looks at whether the loop is playing now, so after a stop the next call starts it
  // again and the count goes to 2.
  m->PlayMetalScrapeLoop();
  EXPECT_EQ(s->playCount(), 2u);
}

TEST_F(AudioManagerTest, BuyAlternatesSoTheSecondDoesNotCutTheFirst) {
  m->PlayBuy();
  // buySourceIndex names the slot the next call will use: 0 is played, then the index flips to 1,
  // then back to 0.
  EXPECT_EQ(m->buySourceIndex, 1);
  m->PlayBuy();
  EXPECT_EQ(m->buySourceIndex, 0);
  m->PlayBuy();
  // Three calls land on slots 0, 1, 0, hence counts of 2 and 1. The third restarts the first slot,
  // while the second sound goes on in its own source.
  EXPECT_EQ(m->buySourceList[0]->playCount(), 2u);
  EXPECT_EQ(m->buySourceList[1]->playCount(), 1u);
  EXPECT_TRUE(m->buySourceList[1]->IsPlaying());
}

TEST_F(AudioManagerTest, HitPitchIsSpreadOverItsRange) {
  // Both start outside the pitch range on the wrong side, so the first draw replaces them.
  float lo = 10, hi = 0;
  for (int i = 0; i < 300; ++i) {
    m->PlayHit();
    const float p = m->hitSource->pitch;
    ASSERT_GE(p, 0.7f);
    ASSERT_LE(p, 1.3f);
    lo = std::min(lo, p);
    hi = std::max(hi, p);
  }
  // Checks the spread, not just the limits. With an even draw, 0.70 to 0.75 is one twelfth of the
  // range, so 300 draws that all miss it are practically impossible.
  EXPECT_LT(lo, 0.75f);
  EXPECT_GT(hi, 1.25f);
  EXPECT_EQ(m->hitSource->playCount(), 300u);
}

TEST_F(AudioManagerTest, RandomPicksAreEvenAcrossTheirSources) {
  // Plain arrays and functions: GCC's sanitizers misread member pointers and arrays of
  // aggregates holding vectors here.
  struct Case {
    // The lambdas below capture nothing, which is what lets them convert to a plain function
    // pointer. The manager is passed in for that reason.
    void (*play)(AudioManager&);
    std::array<AudioSource*, 4> sources;
    // Number of used entries in sources. The rest of the array is null and must not be
    // dereferenced.
    size_t count;
  };
  const std::array<Case, 7> cases = {{
      {[](AudioManager& a) { a.PlayCarCrash(); }, {m->carCrash1Source, m->carCrash2Source, m->carCrash3Source, m->carCrash4Source}, 4},
      {[](AudioManager& a) { a.PlayCarImpact(); }, {m->carImpact1Source, m->carImpact2Source, m->carImpact3Source}, 3},
      {[](AudioManager& a) { a.PlayTrafficPass(); }, {m->trafficPass1Source, m->trafficPass2Source, m->trafficPass3Source}, 3},
      {[](AudioManager& a) { a.PlayThunder(); }, {m->thunder1Source, m->thunder2Source, m->thunder3Source}, 3},
      {[](AudioManager& a) { a.PlayCarHorn(); }, {m->carHorn1Source, m->carHorn2Source}, 2},
      {[](AudioManager& a) { a.PlayBusHorn(); }, {m->busHorn1Source, m->busHorn2Source}, 2},
      {[](AudioManager& a) { a.PlayTruckHorn(); }, {m->truckHorn1Source, m->truckHorn2Source}, 2},
  }};
  // 2400 divides evenly by 4, 3 and 2, so the expected counts are 600, 800 and 1200. Play counts
  // are never reset, which works because no source appears in two cases.
  const int n = 2400;
  for (const Case& c : cases) {
    for (int i = 0; i < n; ++i) c.play(*m);
    // The 12% margin is 72 plays for four sources. Random scatter there has a standard deviation
    // of about 21, so an even pick stays well inside it.
    const double expected = static_cast<double>(n) / static_cast<double>(c.count);
    for (size_t k = 0; k < c.count; ++k)
      EXPECT_NEAR(c.sources[k]->playCount(), expected, expected * 0.12) << c.sources[k]->clipName;
  }
}

TEST_F(AudioManagerTest, HornTypePicksTheHornKind) {
  m->PlayHorn(HornType::Bus);
  // Which of the two horns sounds is random, so the sum is checked.
  EXPECT_EQ(m->busHorn1Source->playCount() + m->busHorn2Source->playCount(), 1u);
  m->PlayHorn(HornType::Truck);
  EXPECT_EQ(m->truckHorn1Source->playCount() + m->truckHorn2Source->playCount(), 1u);
  m->PlayHorn(HornType::Car);
  EXPECT_EQ(m->carHorn1Source->playCount() + m->carHorn2Source->playCount(), 1u);
  // A value outside the three named kinds plays nothing. The total over all effects stays at the 3
  // horns from above, which also rules out a sound from an unrelated slot.
  m->PlayHorn(static_cast<HornType>(7));
  uint32_t all = 0;
  for (AudioSource* s : Effects()) all += s->playCount();
  EXPECT_EQ(all, 3u);
}

// --- fades

TEST_F(AudioManagerTest, FadeInReachesTheSettingExactlyInAboutAQuarterSecond) {
  m->SetSfxVolume(0.7f);
  m->SetMusicVolume(0.7f);
  m->FadeIn();
  EXPECT_FLOAT_EQ(m->menuMusicSource->volume, 0.f);  // first step outside a frame: no time yet
  double t = 0;
  float last = -1;
  // The time limit keeps a fade that never arrives from hanging the test.
  while (m->fadingMusicVolume < 0.7f && t < 2) {
    engine.Frame(1.0 / 100.0);
    t += 0.01;
    // Effective volume is the fade level times each base, all the way.
    EXPECT_FLOAT_EQ(m->menuMusicSource->volume, m->fadingMusicVolume * m->menuMusicVolume);
    EXPECT_FLOAT_EQ(m->carCrash1Source->volume, m->fadingSfxVolume * 0.7f);
    EXPECT_GT(m->fadingMusicVolume, last);
    last = m->fadingMusicVolume;
  }
  // The level climbs by 2.5 per second, so 0.7 takes 0.28 s, or 28 frames of 0.01 s. The tolerance
  // allows about one frame either way.
  EXPECT_NEAR(t, 0.28, 0.011);
  // The last step must land on the setting without overshoot, and the ten extra frames below check
  // that the finished fade no longer moves it.
  EXPECT_FLOAT_EQ(m->fadingMusicVolume, 0.7f);
  EXPECT_FLOAT_EQ(m->carCrash1Source->volume, 0.7f * 0.7f);
  EXPECT_FLOAT_EQ(m->buttonClickSource->volume, 0.7f * 0.5f);
  Frames(10);
  EXPECT_FLOAT_EQ(m->fadingMusicVolume, 0.7f);
}

TEST_F(AudioManagerTest, FadeOutStopsAtTheFloorWithoutStoppingOrMuting) {
  m->SetSfxVolume(0.7f);
  m->SetMusicVolume(0.7f);
  m->PlayMenuMusic();
  m->PlayRain();
  // Gives the engine a last frame time. FadeOut takes its first step on that time as soon as it is
  // called.
  engine.Frame(0.01);
  m->FadeOut();
  double t = 0;
  while (m->fadingMusicVolume > AudioManager::kFadeOutFloor && t < 2) {
    engine.Frame(0.01);
    t += 0.01;
  }
  // From 0.7 down to 0.02 at 2.5 per second is 0.272 s. The step taken inside the call and the
  // whole-frame rounding are covered by the tolerance.
  EXPECT_NEAR(t, (0.7 - 0.02) / 2.5, 0.011);
  Frames(20);
  // The fade ends once the level is at or under the floor, and a step of 0.025 can carry it past,
  // so the check is an upper bound.
  EXPECT_LE(m->fadingMusicVolume, 0.02f);
  EXPECT_FLOAT_EQ(m->menuMusicSource->volume, m->fadingMusicVolume * 1.f);
  EXPECT_LE(m->carCrash1Source->volume, 0.02f * 0.7f);
  // A fade out changes the level and nothing else. Sources keep running, so a later fade in picks
  // them up mid-clip.
  EXPECT_TRUE(m->menuMusicSource->IsPlaying());
  EXPECT_TRUE(m->rainSource->IsPlaying());
  EXPECT_FALSE(m->menuMusicSource->mute);
}

TEST_F(AudioManagerTest, FadesRunOnCappedRealTimeWhilePaused) {
  m->SetSfxVolume(0.7f);
  // Fades must not follow the game's time scale, or a fade started in a pause menu would move at
  // the paused rate.
  engine.SetTimeScale(Utility::kPausedTimeScale);
  m->FadeOutOnlySfx();
  engine.Frame(0.04);
  // 0.04 s x 2.5 takes off 0.1, leaving 0.6. The call itself took no time off, since no frame had
  // run yet.
  EXPECT_NEAR(m->fadingSfxVolume, 0.7f - 0.04f * 2.5f, 1e-5f);
  engine.Frame(0.2);  // a long frame counts as 0.1 s
  // 0.04 s plus the capped 0.1 s gives 0.35. Without the cap the level would have dropped to 0.1.
  EXPECT_NEAR(m->fadingSfxVolume, 0.7f - 0.14f * 2.5f, 1e-5f);
  EXPECT_FLOAT_EQ(m->fadingMusicVolume, 0.f);  // the music half was not asked for
}

TEST_F(AudioManagerTest, ANewFadeEndsTheOppositeOneAndTakesOver) {
  m->SetMusicVolume(0.7f);
  m->FadeOutOnyMusic();
  Frames(5, 0.01);
  m->FadeInOnlyMusic();
  // 0.4 s is more than the 0.28 s a full fade in needs. A fade out still running beside it would
  // pull the level down again and miss 0.7.
  Frames(40, 0.01);
  EXPECT_FLOAT_EQ(m->fadingMusicVolume, 0.7f);
  EXPECT_FLOAT_EQ(m->menuMusicSource->volume, 0.7f);
  m->FadeOutOnyMusic();
  Frames(2, 0.01);
  // Restarting goes back to the top and steps once per frame: one step when called (on
  // the last frame's time), one in the frame.
  m->FadeOutOnyMusic();
  engine.Frame(0.01);
  // Two steps of 0.025 from the top give 0.65. Had the second call gone on from the old level of
  // 0.625, the result would be 0.575.
  EXPECT_NEAR(m->fadingMusicVolume, 0.7f - 2 * 0.025f, 1e-5f);
}

// --- video silencing

TEST_F(AudioManagerTest, VideoSilencesAndRestoresExactlyWhatWasAudible) {
  // The player's own mutes before the video, in all four combinations.
  struct Case {
    bool musicMuted, sfxMuted;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    m->SetMusicMute(c.musicMuted);
    m->SetSfxMute(c.sfxMuted);
    m->OnVideoStarted();
    EXPECT_TRUE(m->MusicMute() && m->SfxMute());
    EXPECT_TRUE(m->menuMusicSource->mute && m->carCrash1Source->mute);
    // Both are muted by now, so recording the state a second time would lose what had been audible
    // and leave it silent after the end.
    m->OnVideoStarted();  // a second start while showing changes nothing
    m->OnVideoEnded();
    EXPECT_EQ(m->MusicMute(), c.musicMuted);
    EXPECT_EQ(m->SfxMute(), c.sfxMuted);
    EXPECT_EQ(m->menuMusicSource->mute, c.musicMuted);
    EXPECT_EQ(m->hitSource->mute, c.sfxMuted);
    // All three flags must be clear again, or the next video would start from the bookkeeping of
    // this one.
    EXPECT_FALSE(m->isVideoShowingAd || m->musicMutedForAd || m->sfxMutedForAd);
  }
  m->SetMusicMute(true);
  m->OnVideoEnded();  // without a start: nothing
  // An end without a start must not lift a mute the player chose.
  EXPECT_TRUE(m->MusicMute());
}

// --- lifecycle and content

TEST_F(AudioManagerTest, SurvivesSceneLoadsWithItsSourcesAndState) {
  engine.RegisterScene("elsewhere", [](engine::Engine& e) { e.CreateObject("thing"); });
  m->SetSfxVolume(0.3f);
  m->PlayRain();
  engine.LoadScene("elsewhere");
  // Frames run in the new scene so the checks cover the manager while it is in use there, not just
  // the instant of the load.
  Frames(2);
  EXPECT_EQ(&AudioManager::Instance(), m);
  EXPECT_FALSE(AudioManager::IsDestroyed());
  EXPECT_TRUE(m->rainSource->IsPlaying());
  // Base 0.7 x 0.3: the setting made before the load still applies.
  EXPECT_FLOAT_EQ(m->carCrash1Source->volume, 0.21f);
}

TEST_F(AudioManagerTest, EchoZoneStartsOffAndEverySlotHasARecipe) {
  ASSERT_NE(m->reverbZone, nullptr);
  EXPECT_FALSE(m->reverbZone->activeSelf());
  // The clip name is the key that finds the recipe, so a misspelt name on a source would leave it
  // without a sound.
  for (auto& [s, base] : m->sfxList) EXPECT_NE(content::FindSoundRecipe(s->clipName), nullptr) << s->clipName;
  EXPECT_NE(content::FindSoundRecipe(m->clockTickSource->clipName), nullptr);
  EXPECT_NE(content::FindSoundRecipe(m->menuMusicSource->clipName), nullptr);
}

TEST_F(AudioManagerTest, EveryEngineVoiceHasABikeSoundObject) {
  for (std::string_view voice : content::kEngineVoiceNames) {
    const BikeSoundPair* pair = m->FindBikeSound(voice);
    ASSERT_NE(pair, nullptr) << voice;
    // Follows the path from voice name to template name to object, so a pair naming a template
    // that does not exist fails here.
    engine::GameObject* o = engine.Instantiate("_BikeSounds/" + pair->templateName);
    ASSERT_NE(o, nullptr);
    auto* voiceSource = o->GetComponent<engine::EngineSoundSource>();
    ASSERT_NE(voiceSource, nullptr);
    // Guards against two voices sharing or swapping templates, which the null checks would not
    // notice.
    EXPECT_EQ(voiceSource->eventName, voice);
  }
  EXPECT_EQ(m->FindBikeSound("NoSuchVoice"), nullptr);
}

TEST(AudioManagerUnauthored, APlainInstanceHasEveryClipLoopAndTheEchoZone) {
  engine::Engine engine(3);
  content::RegisterAudioContent(engine);
  AudioManager& m = AudioManager::Instance();
  // Sounds are played before anything else, to show that an instance nobody built by hand is ready
  // at once.
  m.PlayCarCrash();
  m.PlayBuy();
  m.SetSfxVolume(0.5f);
  EXPECT_EQ(m.sfxList.size(), 32u);
  EXPECT_FLOAT_EQ(m.carCrash1Source->volume, 0.35f);
  for (auto& [s, base] : m.sfxList) EXPECT_NE(content::FindSoundRecipe(s->clipName), nullptr) << s->clipName;
  EXPECT_EQ(m.buySourceList[0]->clipName, "Buy1");
  EXPECT_EQ(m.buySourceList[1]->clipName, "Buy2");
  // Gathers the looping effects by name and compares the whole set, so both a lost loop flag and a
  // one-shot set to loop by mistake fail.
  std::set<std::string> loops;
  for (auto& [s, base] : m.sfxList)
    if (s->loop) loops.insert(s->clipName);
  EXPECT_EQ(loops, (std::set<std::string>{"MetalScrapeLoop", "MotorHorn", "RainLoop"}));
  // These two are outside sfxList, so the set above cannot cover them.
  EXPECT_TRUE(m.clockTickSource->loop && m.menuMusicSource->loop);
  ASSERT_NE(m.reverbZone, nullptr);
  EXPECT_FALSE(m.reverbZone->activeSelf());
  // No bike-sound list: the voice's own object is found by its name.
  EXPECT_NE(BikeLinks::openEngineVoice("Engine_Twin_B"), nullptr);
}

// With a real (silent) sound system: one-shots end, loops do not.
TEST(AudioManagerWithSound, OneShotsEndAndLoopsKeepPlaying) {
  engine::Engine engine(5);
  auto& audio = engine.AddSystem(engine::AudioSystem::Create(engine::AudioOptions{.noSound = true}));
  content::RegisterAudioContent(engine);
  content::BuildAudioManager(engine);
  AudioManager& m = AudioManager::Instance();
  // The road streamer switches the tunnel echo through the zone object.
  EXPECT_FALSE(audio.echoEnabled());
  // Switching the object changes the echo at once; no frame is run before the check.
  m.reverbZone->SetActive(true);
  EXPECT_TRUE(audio.echoEnabled());
  m.reverbZone->SetActive(false);
  EXPECT_FALSE(audio.echoEnabled());
  m.PlayButtonClick();
  m.PlayMetalScrapeLoop();
  // Half a second, longer than the button click lasts. Play state now follows the sound system, so
  // the click ends by itself.
  for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60.0);
  EXPECT_FALSE(m.buttonClickSource->IsPlaying());
  EXPECT_TRUE(m.metalScrapeLoopSource->IsPlaying());
  // The loop is still playing, so this call is ignored and the count stays at 1.
  m.PlayMetalScrapeLoop();
  EXPECT_EQ(m.metalScrapeLoopSource->playCount(), 1u);
}

}  // namespace
}  // namespace ls

// --- the bike's links

namespace ls {
namespace {

TEST(AudioManagerBikeLinks, EngineVoiceOpensOnTheMainCameraAndForwardsTheFeed) {
  engine::Engine engine(9);
  content::RegisterAudioContent(engine);
  content::BuildAudioManager(engine);
  engine::GameObject& cam = engine.CreateObject("Main Camera");
  // The voice is expected to hang under the camera, so one with this tag exists before the voice
  // is opened.
  cam.tag = "MainCamera";
  cam.AddComponent<engine::Camera>();
  // The link is a callable that can be empty, so it is checked before the call.
  ASSERT_NE(BikeLinks::openEngineVoice, nullptr);
  EngineSoundVoice* v = BikeLinks::openEngineVoice("Engine_VTwin_A");
  ASSERT_NE(v, nullptr);
  v->Start();
  v->SetVolume(0.4f);
  v->SetRpm(6500);
  v->SetLoad(0.5f);
  v->SetPitch(0.95f);
  // The source is looked up in the scene, not through the voice, which shows that the values fed
  // to the voice reach the component that plays it.
  auto* source = engine.FindObjectOfType<engine::EngineSoundSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->eventName, "Engine_VTwin_A");
  EXPECT_TRUE(source->isStarted());
  EXPECT_FLOAT_EQ(source->params().volume, 0.4f);
  EXPECT_FLOAT_EQ(source->params().rpm, 6500);
  EXPECT_FLOAT_EQ(source->params().load, 0.5f);
  EXPECT_FLOAT_EQ(source->params().pitch, 0.95f);
  EXPECT_EQ(source->transform().parent(), &cam.transform());
  EXPECT_EQ(BikeLinks::openEngineVoice("NoSuchVoice"), nullptr);

  AudioManager::Instance().SetSfxMute(true);
  EXPECT_TRUE(BikeLinks::isSfxMuted());
  AudioManager::Instance().SetSfxVolume(0.3f);
  // The setting reads 0.3 although effects are muted, so callers must ask for the mute separately.
  EXPECT_FLOAT_EQ(BikeLinks::sfxVolume(), 0.3f);
  BikeLinks::playMetalScrapeLoop();
  BikeLinks::playMetalScrapeLoop();
  // The start-once rule also holds through the link, and a muted loop still counts as played.
  EXPECT_EQ(AudioManager::Instance().metalScrapeLoopSource->playCount(), 1u);
}

}  // namespace
}  // namespace ls
