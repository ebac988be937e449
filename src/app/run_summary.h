#pragma once
// What a run did, for --summary FILE: the last ride's place, mode and figures, the run's
// seconds and the scene it ended in, written as one JSON object when the run ends.
#include <cstdint>
#include <optional>
#include <string>

#include "core/records.h"

namespace ls::engine {
class Engine;
}

namespace ls::app {

struct RunSummary {
  bool rode = false;  // a ride scene ran at some point
  GameMode mode = GameMode::Endless;
  std::optional<std::pair<int32_t, int32_t>> mission;  // world, index (Career)
  Location location = Location::Highway;
  TimeOfDay timeOfDay = TimeOfDay::Noon;
  DifficultyMode direction = DifficultyMode::OneWay;
  std::string bike;  // the ridden bike's name
  std::string weather;
  double seconds = 0;
  double distanceKm = 0, topKmh = 0, score = 0;
  int32_t cash = 0;  // what the results credited
  int32_t closeCalls = 0, crashes = 0;
  std::optional<float> bikeXMin, bikeXMax;  // metres, while the bike rode
  std::string scene;
};

// Watches the rides of a run frame by frame; a ride that starts again (a restart, the next
// mission) replaces the figures of the one before.
class RunWatch {
 public:
  // After every frame, with the run's seconds so far.
  void Observe(engine::Engine& engine, double runSeconds);
  const RunSummary& summary() const { return summary_; }

 private:
  RunSummary summary_;
  bool inRide_ = false;
  int32_t crashesAtStart_ = 0;
};

std::string SummaryJson(const RunSummary& summary);
// Writes the JSON next to `path` and renames it into place, so a reader never sees half a
// file; false (and `error`) when the folder cannot be written.
bool WriteSummary(const RunSummary& summary, const std::string& path, std::string& error);

}  // namespace ls::app
