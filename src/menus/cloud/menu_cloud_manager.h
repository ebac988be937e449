#pragma once
// The cloud screen and its info panel: compares this device's profile with a snapshot of the
// game service (the newest, or one the player steps to), saves the profile as a snapshot,
// loads one over the profile (keeping the profile before it as a backup the player can
// restore) and deletes one.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/single_component.h"
#include "engine/platform/game_services.h"
#include "menus/menu_panel.h"

namespace ls {

class MenuItemTweener;
namespace ui {
class Label;
class Button;
}  // namespace ui

class MenuCloudManager : public engine::SingleComponent<MenuCloudManager> {
 public:
  // The profile's folder: the backup kept before a load goes there (none: no backup file).
  static inline std::filesystem::path profileFolder;
  static constexpr const char* kBackupFileName = "profile-before-cloud-load.json";
  static std::filesystem::path BackupPath();

  // The panels of this screen the back key closes, in closing order.
  static MenuBackEntries BackEntries();

  std::string activeSaveGameName;
  std::string activeLoadedData;
  std::string loadedDataDate = "-", loadedDataTotalCash = "-", loadedDataTotalGold = "-", loadedDataUnlockedBikes = "-";
  std::string localDate, localTotalCash, localTotalGold, localUnlockedBikes;

  // Widgets (set by the layout; tests run without them).
  MenuItemTweener* panelCloudTweener = nullptr;
  MenuItemTweener* panelCloudInfoTweener = nullptr;
  engine::GameObject* cloudButtonGroup = nullptr;
  engine::GameObject* lblPleaseWait = nullptr;
  ui::Label* lblCloudSummary = nullptr;  // the cloud panel's two-line summary
  engine::GameObject* btnSave = nullptr;
  engine::GameObject* btnLoad = nullptr;
  engine::GameObject* btnDelete = nullptr;
  engine::GameObject* btnRestore = nullptr;
  // Steps through the service's snapshots, newest first; shown when there is more than one.
  engine::GameObject* snapshotPicker = nullptr;
  engine::GameObject* btnSnapshotPrevious = nullptr;
  engine::GameObject* btnSnapshotNext = nullptr;
  ui::Label* lblSnapshotPick = nullptr;
  ui::Label* lblInfoHeader = nullptr;
  ui::Label* lblInfoWarning = nullptr;
  engine::GameObject* imgArrow = nullptr;
  struct Column {
    engine::GameObject* root = nullptr;
    ui::Label* title = nullptr;
    ui::Label* date = nullptr;
    ui::Label* cash = nullptr;
    ui::Label* gold = nullptr;
    ui::Label* bikes = nullptr;
  };
  Column left, middle, right;
  engine::GameObject* btnInfoSave = nullptr;
  engine::GameObject* btnInfoLoad = nullptr;
  engine::GameObject* btnInfoDelete = nullptr;

  void OnSettingsCloudButtonClicked();
  void OnCloudCloseClicked();
  void OnCloudSaveClicked();
  void OnCloudLoadClicked();
  void OnCloudDeleteClicked();
  void OnCloudRestoreClicked();
  void OnCloudInfoSaveClicked();
  void OnCloudInfoLoadClicked();
  void OnCloudInfoDeleteClicked();
  void OnCloudInfoCloseClicked();
  void OnCloudSnapshotPreviousClicked();
  void OnCloudSnapshotNextClicked();

  // The service's snapshots as the last opening listed them, newest first, and the one in hand.
  std::vector<engine::SnapshotInfo> snapshots;
  size_t snapshotIndex = 0;

  void SnapshotListUserRequestedNewSnapshotEvent();
  void SnapshotListCanceledEvent();
  void LoadSnapshotFailedEvent(std::string_view error);
  void SaveSnapshotSucceededEvent();
  void SaveSnapshotFailedEvent(std::string_view error);

  // Lists the signed-in service's snapshots and opens the cloud panel over the newest.
  void ShowSavedGamesUI();
  void ActivateCloudPanel(std::string_view name);
  void DeactivateCloudPanel();
  void StartWaiting();
  void EndWaiting();
  void GenerateLocalSummary();
  void GenerateCloudSummary();
  void SaveToCloud();
  // Applies the snapshot in hand; false (and nothing changed) when it is damaged.
  bool LoadFromCloud();
  // Puts the backup kept before the last load back as the profile.
  bool RestoreBackup();

  // "yyyyMMddhhmmss" (12-hour clock) of the local time, then 1 to 9999.
  static std::string NewSnapshotName();

  void Start() override;

 private:
  void ShowInfo(std::string_view header, std::string_view warning);
  void FillColumn(Column& c, bool cloud);
  // The info panel of a save or a load: the arrow runs from the side given up to the other.
  void ShowTransfer(bool cloudOnLeft, std::string_view header, std::string_view warning, engine::GameObject* confirm);
  void RefreshPanel();
  // Loads snapshot `index` of the list into hand; `then` runs once it is there.
  void PickSnapshot(size_t index, std::function<void()> then);
  void CloseInfo();
};

}  // namespace ls
