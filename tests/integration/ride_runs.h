#pragma once
// Whole rides, headless, each in a fresh engine: the ride's content, a memory store, a
// driver (the autopilot, random controls or a held throttle) and a watch checking the
// ride's invariants after every frame.
#include <cstdint>
#include <functional>
#include <memory>

#include "support/game_records.h"
#include "app/autopilot.h"
#include "app/headless_runner.h"
#include "bike/bike_links.h"
#include "bike/controller_states.h"
#include "content/content.h"
#include "core/lock_info.h"
#include "core/records.h"
#include "core/ride_controller.h"
#include "core/ride_setup.h"
#include "engine/core/engine.h"
#include "engine/store/key_value_store.h"

namespace ls::test {

enum class Driver { Autopilot, Random, Throttle };


struct RideRun {
  app::RideWatch watch;
  uint64_t hash = 0;
  float km = 0;
  int32_t longestStallFrames = 0;  // running frames in a row without distance
};

// `each` runs after every frame with the watch (for per-step checks).
inline RideRun Ride(const RideChoice& choice, uint64_t seed, double seconds, Driver driver,
                    const std::function<void(engine::Engine&, const app::RideWatch&)>& each = {}) {
  ResetGameRecords();
  RideRun out;
  {
    engine::Engine engine(seed);
    engine.AddSystem(engine::CreateMemoryStore());
    app::HeadlessRunner runner(engine);
    content::RegisterContent(engine);
    if (driver == Driver::Autopilot) engine.AddSystem(std::make_unique<app::Autopilot>(engine));
    if (driver == Driver::Random) engine.AddSystem(std::make_unique<app::RandomRider>(engine));
    if (driver == Driver::Throttle) runner.input().SetKey(engine::Key::UpArrow, true);
    StartRide(choice);
    out.watch.Begin(engine);
    const auto frames = static_cast<int64_t>(seconds / runner.frameSeconds() + 0.5);
    for (int64_t i = 0; i < frames; ++i) {
      runner.StepFrames(1);
      out.watch.Observe(engine);
      if (each) each(engine, out.watch);
    }
    out.hash = out.watch.StateHash();
    if (auto* ride = engine.FindObjectOfType<GameManager>()) out.km = ride->GetDistanceKm();
  }
  ResetGameRecords();
  return out;
}

}  // namespace ls::test
