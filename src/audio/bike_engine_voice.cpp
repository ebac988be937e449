/*
 * Joins the bike to the audio side. InstallBikeSoundLinks points the bike's links at the sound
 * manager, and the openEngineVoice link leads to Open, which instantiates a sound object for the
 * requested name. What Open hands back is the forwarder held inside that object's BikeEngineVoice
 * component, so later calls from the bike go straight to the synthesizer source without passing
 * through the manager.
 */
#include "audio/bike_engine_voice.h"

#include <string>

#include "audio/audio_manager.h"
#include "bike/bike_links.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"

namespace ls {

void BikeEngineVoice::Awake() {
  voice_.source = gameObject().GetComponent<engine::EngineSoundSource>();
}

EngineSoundVoice* BikeEngineVoice::Open(std::string_view eventName) {
  // Without an authored pair, the sound object named after the voice itself.
  const BikeSoundPair* pair = AudioManager::Instance().FindBikeSound(eventName);
  // A voice "x" with no pair loads "_BikeSounds/x"; with a pair whose templateName is "y" it loads
  // "_BikeSounds/y".
  const std::string path = "_BikeSounds/" + (pair ? pair->templateName : std::string(eventName));
  engine::Engine& engine = engine::Engine::Current();
  if (!engine.HasTemplate(path)) {
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    Logf("no bike sound for %.*s", static_cast<int>(eventName.size()), eventName.data());
    return nullptr;
  }
  engine::GameObject* o = engine.Instantiate(path);
  if (!o) return nullptr;
  if (engine::Camera* cam = engine::Camera::main()) {
    o->transform().SetParent(&cam->transform());
    o->transform().localPosition = glm::vec3(0);
  }
  auto* bridge = o->GetComponent<BikeEngineVoice>();
  if (!bridge) bridge = &o->AddComponent<BikeEngineVoice>();
  // Covers a bridge that still has no source at this point; if the object has none either, the
  // forwarder drops its calls.
  if (!bridge->voice_.source) bridge->voice_.source = o->GetComponent<engine::EngineSoundSource>();
  // The result points into the component, so it is valid only as long as that component exists.
  return &bridge->voice();
}

void InstallBikeSoundLinks() {
  BikeLinks::playCarImpact = [] { AudioManager::Instance().PlayCarImpact(); };
  BikeLinks::playCarCrash = [] { AudioManager::Instance().PlayCarCrash(); };
  BikeLinks::playMetalScrapeLoop = [] { AudioManager::Instance().PlayMetalScrapeLoop(); };
  BikeLinks::stopMetalScrapeLoop = [] { AudioManager::Instance().StopMetalScrapeLoop(); };
  BikeLinks::playWheelieEnd = [] { AudioManager::Instance().PlayWheelieEnd(); };
  BikeLinks::playMotorHorn = [] { AudioManager::Instance().PlayMotorHorn(); };
  BikeLinks::stopMotorHorn = [] { AudioManager::Instance().StopMotorHorn(); };
  BikeLinks::playRain = [] { AudioManager::Instance().PlayRain(); };
  BikeLinks::isSfxMuted = [] { return AudioManager::Instance().SfxMute(); };
  BikeLinks::sfxVolume = [] { return AudioManager::Instance().SfxVolume(); };
  BikeLinks::openEngineVoice = &BikeEngineVoice::Open;
}

// Clears the same links InstallBikeSoundLinks sets; the two lists must be kept in step.
void RemoveBikeSoundLinks() {
  BikeLinks::playCarImpact = nullptr;
  BikeLinks::playCarCrash = nullptr;
  BikeLinks::playMetalScrapeLoop = nullptr;
  BikeLinks::stopMetalScrapeLoop = nullptr;
  BikeLinks::playWheelieEnd = nullptr;
  BikeLinks::playMotorHorn = nullptr;
  BikeLinks::stopMotorHorn = nullptr;
  BikeLinks::playRain = nullptr;
  BikeLinks::isSfxMuted = nullptr;
  BikeLinks::sfxVolume = nullptr;
  BikeLinks::openEngineVoice = nullptr;
}

}  // namespace ls
