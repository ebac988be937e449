#pragma once
// One bike model of the catalogue: identity, resource names, price and unlock level, base
// characteristics, upgrade steps, paint and decals. The entry is authored content that
// survives scene loads; its player fields (owned, upgrades, paint, decals) are saved.
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace ls {

class MotorProperties : public engine::Component {
 public:
  // Characteristic value that fills a garage bar.
  static constexpr int32_t maxUpgrade = 330;
  // Characteristic points added by one upgrade step.
  static constexpr int32_t perUpgradeIncrement = 5;

  std::string nickName;
  int32_t uniqueId = 0;
  std::string templateName;  // ride model at "_Bikes/Ingame/" + templateName
  std::string soundEventName;
  std::string thumbnailName;
  std::string iconName;
  int32_t requiredLevel = 1;
  bool isIAP = false;
  std::string iapId_Android;
  std::string iapId_IOS;
  std::string iapId_WP8;
  bool isGold = false;
  int32_t price = 0;
  bool isOwned = false;
  int32_t lifeCount = 1;
  int32_t baseUpgradePrice = 500;
  float powerBase = 50;
  int32_t powerUpgradeMax = 3;
  int32_t powerUpgradeCur = 0;
  float handlingBase = 50;
  int32_t handlingUpgradeMax = 3;
  int32_t handlingUpgradeCur = 0;
  float brakingBase = 50;
  int32_t brakingUpgradeMax = 3;
  int32_t brakingUpgradeCur = 0;
  glm::vec3 defaultColorThumbPosition{0};
  glm::vec3 selectedColorThumbPosition{0};
  int32_t paintPrice = 500;
  int32_t decal1Index = 0;
  int32_t decal2Index = 0;
  int32_t decal3Index = 0;
  int32_t decal4Index = 0;
  int32_t decalPrice = 100;

  void Awake() override;

  // Price of the next step when `curUpdate` steps are already bought.
  int32_t GetUpgradePrice(int32_t curUpdate) const {
    return baseUpgradePrice + curUpdate * (baseUpgradePrice / 2);
  }
  int32_t GetPowerUpgradePrice() const { return GetUpgradePrice(powerUpgradeCur); }
  int32_t GetHandlingUpgradePrice() const { return GetUpgradePrice(handlingUpgradeCur); }
  int32_t GetBrakingUpgradePrice() const { return GetUpgradePrice(brakingUpgradeCur); }

  // Effective characteristics with the bought steps.
  float GetPower() const { return powerBase + powerUpgradeCur * perUpgradeIncrement; }
  float GetHandling() const { return handlingBase + handlingUpgradeCur * perUpgradeIncrement; }
  float GetBraking() const { return brakingBase + brakingUpgradeCur * perUpgradeIncrement; }
};

}  // namespace ls
