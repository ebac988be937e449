#pragma once
// The start-up object of "mainScene". It survives every scene load, loads the profile once,
// sends the game to the menu, and keeps the real-time clock that menus, the click gate and
// fades run on while the game is paused.
#include "engine/core/component.h"

namespace ls {

class MainManager : public engine::Component {
 public:
  float lastRealTime = 0;  // real seconds since start at the last frame
  // Real seconds between the last two frames.
  static inline float realtime = 0;
  // Game-services availability recorded when the app was last paused.
  bool isGooglePlayConnected = false;

  // While the game is paused: the real frame time, at most 0.1 s; otherwise the frame's
  // game-time delta.
  static float SmartRealTime();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
};

}  // namespace ls
