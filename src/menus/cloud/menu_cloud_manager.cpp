/*
 * Keeps the player's profile in the game service as named snapshots and lets the player save,
 * load, delete or page through them, or restore the local backup made before a load. Picking a
 * snapshot sets its index, name, data and summary strings together, and the later steps work from
 * these. Save, load and delete first swap the cloud panel for a confirmation panel, whose button
 * starts the work; the outcome appears in the message box. Service answers arrive in callbacks, so
 * panels and state move on only when the answer is in.
 */
#include "menus/cloud/menu_cloud_manager.h"

#include <cstdio>
#include <system_error>

#include "bike/motor_manager.h"
#include "bike/motor_properties.h"
#include "career/mission_manager.h"
#include "core/date_time.h"
#include "core/records.h"
#include "core/utility.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/game_services.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "localization/language_helper.h"
#include "menus/cloud/menu_achievements_panel.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/menu_thumbnail_manager.h"
#include "menus/menu_item_tweener.h"
#include "menus/menu_manager.h"
#include "menus/menu_message_manager.h"
#include "menus/menu_widgets.h"
#include "persistence/cloud_payload.h"
#include "persistence/profile_backup.h"
#include "persistence/save_helper.h"
#include "persistence/save_manager.h"
#include "rewards/ad_facades.h"

namespace ls {

using namespace menus;

namespace {

// Raising and lowering the modal background must name the same value, so both go through this
// constant.
constexpr int32_t kBackdrop = 2;

// The bikes and missions a payload is built from, summarized against and applied to, gathered anew
// for each call.
cloud::ProfileRefs Refs() {
  MotorManager& motors = MotorManager::Instance();
  MissionManager& missions = MissionManager::Instance();
  return cloud::ProfileRefs{motors.motorProperties, &missions.missionList};
}

void SetText(ui::Label* l, std::string_view text) {
  if (l) l->SetText(text);
}

MenuMessageManager& Box() { return MenuMessageManager::Instance(); }

void ShowMessage(std::string_view text) {
  Box().Show(MessageBoxType::Info, text, LanguageHelper::GetOkText(), true, false, MessageBoxImage::None);
}

engine::GameService* Service() { return TPGameServicesManager::service; }

}  // namespace

// An empty path means there is no place for a backup: the Restore button stays hidden, a load goes
// ahead without one and a restore fails.
std::filesystem::path MenuCloudManager::BackupPath() {
  return profileFolder.empty() ? std::filesystem::path() : profileFolder / kBackupFileName;
}

MenuBackEntries MenuCloudManager::BackEntries() {
  // In closing order: the achievements first, then the confirmation, which leads back to the cloud
  // panel, and the cloud panel itself last.
  static constexpr MenuBackEntry kEntries[] = {
      {&MenuAchievementsPanel::isActive, [] { MenuAchievementsPanel::Instance().OnAchievementsCloseClicked(); }},
      {&MenuGlobals::isCloudInfoActive, [] { Instance().OnCloudInfoCloseClicked(); }},
      {&MenuGlobals::isCloudActive, [] { Instance().OnCloudCloseClicked(); }},
  };
  return kEntries;
}

void MenuCloudManager::Start() { StartWaiting(); }

std::string MenuCloudManager::NewSnapshotName() {
  const engine::LocalDateTime t = engine::Device::LocalNow();
  // A 12-hour clock that keeps midnight as 0: hour 0 gives 0, 12 gives 12 and 15 gives 3. The
  // random number added at the end helps to set apart names with equal digits.
  const int32_t hour12 = t.hour % 12 == 0 && t.hour != 0 ? 12 : t.hour % 12;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, hour12, t.minute, t.second);
  return std::string(buf) + std::to_string(engine::Engine::Current().random().Range(1, 10000));
}

// ---------------------------------------------------------------------------------------
// Summaries

void MenuCloudManager::GenerateLocalSummary() {
  const engine::LocalDateTime t = engine::Device::LocalNow();
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  localDate = buf;
  localTotalCash = Utility::IntToStr(PlayerStats::totalCash);
  localTotalGold = Utility::IntToStr(PlayerStats::totalGold);
  int32_t owned = 0;
  // Each owned bike adds 1 and an empty slot adds 0, so an owned bike, a null and a bike not owned
  // give 1.
  for (const MotorProperties* bike : MotorManager::Instance().motorProperties) owned += bike && bike->isOwned;
  localUnlockedBikes = Utility::IntToStr(owned);
}

void MenuCloudManager::GenerateCloudSummary() {
  if (activeLoadedData.empty()) {
    loadedDataDate = loadedDataTotalCash = loadedDataTotalGold = loadedDataUnlockedBikes = "-";
    return;
  }
  // Data that does not decode leaves this default summary on show. Load stays on offer, since
  // there is data in hand, and the load itself then tells the player about the damage.
  cloud::Summary s;
  if (auto decoded = cloud::DecodePayload(activeLoadedData))
    s = cloud::Summarize(*decoded, Refs());
  else
    Log("Error in json: " + decoded.error().message);
  loadedDataDate = s.date;
  loadedDataTotalCash = Utility::IntToStr(s.cash);
  loadedDataTotalGold = Utility::IntToStr(s.gold);
  loadedDataUnlockedBikes = Utility::IntToStr(s.bikes);
}

// ---------------------------------------------------------------------------------------
// Panels

void MenuCloudManager::StartWaiting() {
  // Every StartWaiting needs an EndWaiting, which brings the buttons back and lets RefreshPanel
  // decide about the picker.
  SetActive(cloudButtonGroup, false);
  SetActive(snapshotPicker, false);
  SetActive(lblPleaseWait, true);
}

void MenuCloudManager::EndWaiting() {
  SetActive(cloudButtonGroup, true);
  SetActive(lblPleaseWait, false);
  RefreshPanel();
}

// Redraws the panel from the state in hand and asks the service nothing, so both summaries must be
// generated before it runs.
void MenuCloudManager::RefreshPanel() {
  const bool hasCloud = !activeLoadedData.empty();
  SetActive(btnLoad, hasCloud);
  SetActive(btnDelete, hasCloud);
  std::error_code ec;
  // With an error code the file check does not throw; a check that fails just hides the button.
  SetActive(btnRestore, !BackupPath().empty() && std::filesystem::exists(BackupPath(), ec));
  // The buttons on offer stand centred in their row.
  constexpr float kStride = 174;
  engine::GameObject* row[] = {btnSave, btnLoad, btnDelete, btnRestore};
  int shown = 0;
  for (engine::GameObject* b : row) shown += b && b->activeSelf();
  // Half the row's width to the left of the middle: three buttons stand at -174, 0 and 174, two at
  // -87 and 87. A hidden or missing button takes no place.
  float x = -kStride * static_cast<float>(shown - 1) / 2;
  for (engine::GameObject* b : row)
    if (b && b->activeSelf()) {
      b->transform().localPosition.x = x;
      x += kStride;
    }
  // Older snapshots and a new one are a step away; the one in hand is named by its date.
  const bool picking = !snapshots.empty() && snapshotIndex <= snapshots.size();
  SetActive(snapshotPicker, picking);
  if (picking) {
    SetActive(btnSnapshotPrevious, snapshotIndex > 0);
    SetActive(btnSnapshotNext, snapshotIndex < snapshots.size());
    // The index runs one past the list, and that last position stands for a new save. With three
    // snapshots, indices 0 to 2 read "1 / 3" to "3 / 3" and index 3 shows the new-save text.
    SetText(lblSnapshotPick, snapshotIndex == snapshots.size()
                                 ? LanguageHelper::GetTextFromKey("CloudNewSave")
                                 : loadedDataDate + "   " + std::to_string(snapshotIndex + 1) + " / " +
                                       std::to_string(snapshots.size()));
  }
  if (!lblCloudSummary) return;
  std::string text = LanguageHelper::GetLocalText() + ": " +
                     LanguageHelper::GetCloudSummaryText(localTotalCash, localTotalGold, localUnlockedBikes) + "\n" +
                     LanguageHelper::GetCloudText() + ": ";
  text += hasCloud ? LanguageHelper::GetCloudSummaryText(loadedDataTotalCash, loadedDataTotalGold, loadedDataUnlockedBikes)
                   : LanguageHelper::GetCloudNoDataText();
  lblCloudSummary->SetText(text);
}

void MenuCloudManager::ActivateCloudPanel(std::string_view name) {
  // The name may be a view of activeSaveGameName itself, as when the screen opens on a picked
  // snapshot, so it is copied into a temporary before the old text is replaced.
  activeSaveGameName = std::string(name);
  StartWaiting();
  GenerateLocalSummary();
  SetModalBackground(kBackdrop, true);
  if (panelCloudTweener) panelCloudTweener->MoveIn(0, true, true);
  MenuGlobals::isCloudActive = true;
  MenuGlobals::isCloudInfoActive = false;
}

void MenuCloudManager::DeactivateCloudPanel() {
  SetModalBackground(kBackdrop, false);
  // The flags tell which of the two panels is on screen, so they are read here and cleared last.
  // When the list fails before the panel has opened, neither is up and nothing slides.
  if (panelCloudTweener && MenuGlobals::isCloudActive) panelCloudTweener->MoveOut(0, true);
  if (panelCloudInfoTweener && MenuGlobals::isCloudInfoActive) panelCloudInfoTweener->MoveOut(0, true);
  MenuGlobals::isCloudActive = MenuGlobals::isCloudInfoActive = false;
}

void MenuCloudManager::ShowSavedGamesUI() {
  engine::GameService* service = Service();
  if (!service) return;
  // The screen opens on the newest snapshot; a save with none yet makes a new one.
  service->ListSnapshots([this](Result<std::vector<engine::SnapshotInfo>> list) {
    // The panel comes up only once the list and the first snapshot have arrived; a failure on the
    // way ends in the message box instead.
    if (!list) return LoadSnapshotFailedEvent(list.error().message);
    snapshots = std::move(*list);
    snapshotIndex = 0;
    if (snapshots.empty()) {
      activeLoadedData.clear();
      // The summary comes before EndWaiting, because the refresh in there prints it. The wait that
      // ActivateCloudPanel starts ends at once here, as nothing is left to fetch.
      GenerateCloudSummary();
      ActivateCloudPanel(NewSnapshotName());
      EndWaiting();
      return;
    }
    PickSnapshot(0, [this] {
      ActivateCloudPanel(activeSaveGameName);
      EndWaiting();
    });
  });
}

// Takes the snapshot at this index in hand and then runs the follow-up. Without a service, or with
// an index beyond the new-save position, nothing changes and the follow-up does not run.
void MenuCloudManager::PickSnapshot(size_t index, std::function<void()> then) {
  engine::GameService* service = Service();
  if (!service || index > snapshots.size()) return;
  // One step past the oldest: a new snapshot, so a save keeps the ones there are.
  if (index == snapshots.size()) {
    snapshotIndex = index;
    activeSaveGameName = NewSnapshotName();
    activeLoadedData.clear();
    GenerateCloudSummary();
    if (then) then();
    return;
  }
  // The name is copied because the list may have been replaced or shortened by the time the answer
  // comes.
  const std::string name = snapshots[index].name;
  service->LoadSnapshot(name, [this, index, name, then = std::move(then)](Result<std::string> data) {
    // Index, name and data are set only after this check, so a failed load leaves the earlier pick
    // whole and skips the follow-up.
    if (!data) return LoadSnapshotFailedEvent(data.error().message);
    snapshotIndex = index;
    activeSaveGameName = name;
    activeLoadedData = std::move(*data);
    GenerateCloudSummary();
    if (then) then();
  });
}

void MenuCloudManager::OnCloudSnapshotPreviousClicked() {
  // Index 0 is the newest snapshot, so there is nothing before it. From the new-save position, 3
  // with three snapshots, this goes back to index 2 and loads it.
  if (!MenuGlobals::IsButtonsReady() || snapshotIndex == 0) return;
  Click();
  PickSnapshot(snapshotIndex - 1, [this] { RefreshPanel(); });
}

void MenuCloudManager::OnCloudSnapshotNextClicked() {
  // The limit is the size and not the last index, so that the final step can reach the new-save
  // position.
  if (!MenuGlobals::IsButtonsReady() || snapshotIndex >= snapshots.size()) return;
  Click();
  PickSnapshot(snapshotIndex + 1, [this] { RefreshPanel(); });
}

void MenuCloudManager::OnSettingsCloudButtonClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  GenerateLocalSummary();
  if (!TPGameServicesManager::IsGameServiceAvailable()) {
    TPGameServicesManager::AuthenticateGooglePlay();
    // A service that answered at once lets the player go on; a slow one is clicked again.
    if (!TPGameServicesManager::IsGameServiceAvailable()) {
      // Without an attached service the click ends silently; the sign-in message is for a service
      // that is there but did not let the player in.
      if (TPGameServicesManager::serviceAttached) ShowMessage(LanguageHelper::GetCloudSignInFailText());
      return;
    }
  }
  ShowSavedGamesUI();
}

void MenuCloudManager::OnCloudCloseClicked() {
  Click();
  DeactivateCloudPanel();
}

// Either side can hold either profile; the flag picks which set of summary strings is shown. They
// are read as they stand, so the summaries must be up to date before the call.
void MenuCloudManager::FillColumn(Column& c, bool cloud) {
  SetActive(c.root, true);
  SetText(c.title, cloud ? LanguageHelper::GetCloudText() : LanguageHelper::GetLocalText());
  SetText(c.date, LanguageHelper::GetCloudDateText(cloud ? loadedDataDate : localDate));
  SetText(c.cash, LanguageHelper::GetCloudTotalCashText(cloud ? loadedDataTotalCash : localTotalCash));
  SetText(c.gold, LanguageHelper::GetCloudTotalGoldText(cloud ? loadedDataTotalGold : localTotalGold));
  SetText(c.bikes, LanguageHelper::GetCloudUnlockedBikesText(cloud ? loadedDataUnlockedBikes : localUnlockedBikes));
}

void MenuCloudManager::ShowInfo(std::string_view header, std::string_view warning) {
  SetText(lblInfoHeader, header);
  SetText(lblInfoWarning, warning);
  // All three confirm buttons go off here, so a caller has to switch its own on after this call;
  // one switched on earlier would be hidden again.
  SetActive(btnInfoSave, false);
  SetActive(btnInfoLoad, false);
  SetActive(btnInfoDelete, false);
  // One panel takes the other's place, so the backdrop raised by ActivateCloudPanel stays up;
  // CloseInfo and DeactivateCloudPanel lower it.
  if (panelCloudTweener) panelCloudTweener->MoveOut(0, true);
  if (panelCloudInfoTweener) panelCloudInfoTweener->MoveIn(0, true, true);
  MenuGlobals::isCloudActive = false;
  MenuGlobals::isCloudInfoActive = true;
}

void MenuCloudManager::OnCloudSaveClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  ShowTransfer(false, LanguageHelper::GetSaveText(), LanguageHelper::GetCloudSaveWarningText(), btnInfoSave);
}

void MenuCloudManager::OnCloudLoadClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  ShowTransfer(true, LanguageHelper::GetLoadText(), LanguageHelper::GetCloudLoadWarningText(), btnInfoLoad);
}

// The left column is the source and the right one the target: a save puts the local profile on the
// left, a load the cloud one. The local summary is made anew first, so the comparison shows the
// present cash, gold and bikes.
void MenuCloudManager::ShowTransfer(bool cloudOnLeft, std::string_view header, std::string_view warning,
                                    engine::GameObject* confirm) {
  GenerateLocalSummary();
  SetActive(imgArrow, true);
  FillColumn(left, cloudOnLeft);
  FillColumn(right, !cloudOnLeft);
  SetActive(middle.root, false);
  ShowInfo(header, warning);
  SetActive(confirm, true);
}

void MenuCloudManager::OnCloudDeleteClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  SetActive(imgArrow, false);
  SetActive(left.root, false);
  SetActive(right.root, false);
  // A delete has no source and target, so the cloud profile stands alone in the middle, without
  // the arrow.
  FillColumn(middle, true);
  ShowInfo(LanguageHelper::GetDeleteText(), LanguageHelper::GetCloudDeleteWarningText());
  SetActive(btnInfoDelete, true);
}

// Cancels the confirmation and returns to the cloud panel, with the picked snapshot still in hand.
void MenuCloudManager::OnCloudInfoCloseClicked() {
  Click();
  if (panelCloudInfoTweener) panelCloudInfoTweener->MoveOut(0, true);
  if (panelCloudTweener) panelCloudTweener->MoveIn(0, true, true);
  MenuGlobals::isCloudActive = true;
  MenuGlobals::isCloudInfoActive = false;
}

// Unlike the cancel above, this brings no cloud panel back and lowers the backdrop, because the
// outcome follows in the message box.
void MenuCloudManager::CloseInfo() {
  if (panelCloudInfoTweener) panelCloudInfoTweener->MoveOut(0, true);
  SetModalBackground(kBackdrop, false);
  MenuGlobals::isCloudActive = MenuGlobals::isCloudInfoActive = false;
}

// ---------------------------------------------------------------------------------------
// Save, load, delete, restore

void MenuCloudManager::OnCloudInfoSaveClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  CloseInfo();
  // The box is up before the service answers: a service that answers at once turns it
  // into the result straight away.
  Box().Show(MessageBoxType::Info, LanguageHelper::GetMessagePleaseWaitText(), "", false, false, MessageBoxImage::None);
  // From here the box has neither a button nor another way to close until one of the two save
  // events releases it. Each path through SaveToCloud therefore has to end in one of them, the one
  // without a service included.
  Box().SetCanBeClosed(false);
  SaveToCloud();
}

void MenuCloudManager::SaveToCloud() {
  engine::GameService* service = Service();
  if (!service) return SaveSnapshotFailedEvent("no game service");
  if (activeSaveGameName.empty()) activeSaveGameName = NewSnapshotName();
  // Made anew so that the description sent along matches the payload built next.
  GenerateLocalSummary();
  const std::string data = cloud::EncodePayload(cloud::BuildPayload(Refs(), DateTime::Now()));
  const std::string description = LanguageHelper::GetCloudSummaryText(localTotalCash, localTotalGold, localUnlockedBikes);
  // The data is captured by value, as the answer may come after this method has returned. Once the
  // save is confirmed it becomes the data in hand, so the cloud summary shows the new state
  // without a download; a failed save leaves the earlier data there.
  service->SaveSnapshot(activeSaveGameName, data, description, [this, data](Result<void> r) {
    if (!r) return SaveSnapshotFailedEvent(r.error().message);
    activeLoadedData = data;
    GenerateCloudSummary();
    SaveSnapshotSucceededEvent();
  });
}

void MenuCloudManager::SaveSnapshotSucceededEvent() {
  Box().SetCanBeClosed(true);
  Box().SetMessage(LanguageHelper::GetCloudSaveSuccessText());
  Box().SetOKButtonActive(true);
  Box().SetOKButtonText(LanguageHelper::GetOkText());
  Log("............SaveSnapshotSucceededEvent");
  // Set only by a confirmed save and written with the player actions straight away.
  PlayerStats::everSavedToCloud = true;
  SaveManager::SavePlayerActions();
}

void MenuCloudManager::SaveSnapshotFailedEvent(std::string_view error) {
  Box().SetCanBeClosed(true);
  Box().SetMessage(LanguageHelper::GetCloudSaveFailText());
  Box().SetOKButtonActive(true);
  Box().SetOKButtonText(LanguageHelper::GetOkText());
  Log("............SaveSnapshotFailedEvent: " + std::string(error));
}

void MenuCloudManager::SnapshotListUserRequestedNewSnapshotEvent() {
  // A fresh name makes this save a snapshot of its own instead of writing to the picked one.
  activeSaveGameName = NewSnapshotName();
  Box().Show(MessageBoxType::Info, LanguageHelper::GetMessagePleaseWaitText(), "", false, false, MessageBoxImage::None);
  Box().SetCanBeClosed(false);
  SaveToCloud();
  Log("............SnapshotListUserRequestedNewSnapshotEvent");
}

void MenuCloudManager::SnapshotListCanceledEvent() { Log("............SnapshotListCanceledEvent"); }

void MenuCloudManager::LoadSnapshotFailedEvent(std::string_view error) {
  // Serves a failed list as well as a failed snapshot, so a failure while paging closes the open
  // panel too. The panel goes first, then the message comes up.
  DeactivateCloudPanel();
  ShowMessage(LanguageHelper::GetCloudLoadFailText());
  Log("............LoadSnapshotFailedEvent: " + std::string(error));
}

void MenuCloudManager::OnCloudInfoLoadClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  CloseInfo();
  // A damaged snapshot says so itself; the others say what became of the old profile.
  if (!LoadFromCloud()) return;
  std::string text = LanguageHelper::GetCloudLoadSuccessText();
  std::error_code ec;
  // The backup is mentioned only when its file is there, as none is made without a profile folder.
  if (!BackupPath().empty() && std::filesystem::exists(BackupPath(), ec)) text += " " + LanguageHelper::GetCloudBackupKeptText();
  ShowMessage(text);
}

namespace {

// The groups a snapshot writes, then the screens that show them.
void SaveAndRefreshAfterLoad() {
  // A load changes the objects in memory; these calls put the result into the store, and the
  // screens are redrawn after that.
  SaveManager::SavePlayerStats();
  SaveManager::SavePlayerActions();
  SaveManager::SaveAllMotorStats();
  SaveManager::SaveLockInfo();
  SaveManager::SaveGloves();
  SaveManager::SaveMissions();
  SaveManager::SaveAllGameData();
  // Each screen may already be gone, so its instance is asked for only after this check.
  if (!MenuManager::IsDestroyed()) MenuManager::Instance().UpdateLevelUI();
  if (!MenuGarageManager::IsDestroyed()) {
    MenuGarageManager::Instance().RefreshGloves();
    MenuGarageManager::Instance().AdjustGarageLock();
  }
  if (!MenuThumbnailManager::IsDestroyed()) MenuThumbnailManager::Instance().RefreshAllThumbnails();
}

// The profile as it stands, written where the player can get it back.
bool KeepBackup(const std::filesystem::path& path) {
  // True here means "go on", not "written": without a path or a store there is no backup to make,
  // and the load may proceed. Only a failed export returns false and stops it.
  if (path.empty()) return true;
  engine::KeyValueStore* store = SaveHelper::CurrentStore();
  if (!store) return true;
  // What is only in memory goes into the store first, so the backup is the whole profile.
  SaveManager::SavePlayerStats();
  SaveManager::SavePlayerActions();
  SaveManager::SaveAllMotorStats();
  SaveManager::SaveLockInfo();
  SaveManager::SaveGloves();
  SaveManager::SaveMissions();
  SaveManager::SaveAllGameData();
  if (auto r = ExportProfile(*store, path); !r) {
    Log("cloud: the backup was not written: " + r.error().message);
    return false;
  }
  return true;
}

}  // namespace

// Decodes, exports the present profile, applies the snapshot, moves the export over the old backup
// and saves last. False means the profile was not loaded; apart from the case without data, the
// player has then already been told.
bool MenuCloudManager::LoadFromCloud() {
  if (activeLoadedData.empty()) return false;
  auto decoded = cloud::DecodePayload(activeLoadedData);
  // Carries a failure of either step, decoding or applying, into the one branch below that handles
  // damage.
  Result<void> applied = decoded ? Result<void>() : Result<void>(decoded.error());
  // The profile as it stands goes beside the backup first and takes its place only once the
  // snapshot is applied: a damaged snapshot leaves the last backup as it was.
  const std::filesystem::path backup = BackupPath();
  // concat adds to the file name without a separator, so "profile.bak" would become
  // "profile.bak.new" in the same folder, where a rename can put it in the old file's place. An
  // empty path stays empty.
  const std::filesystem::path pending = backup.empty() ? backup : std::filesystem::path(backup).concat(".new");
  std::error_code ec;
  if (decoded) {
    // Stopping here comes before ApplyPayload, so a profile that could not be backed up is not
    // overwritten by the snapshot.
    if (!KeepBackup(pending)) {
      MotorManager::Instance().UpdateMotorOwningStates();
      ShowMessage(LanguageHelper::GetCloudLoadFailText());
      return false;
    }
    applied = cloud::ApplyPayload(*decoded, Refs());
  }
  if (!applied) {
    // The export is of no use once the snapshot is refused. After a decoding failure this call
    // wrote none, and removing a missing file is no error.
    if (!pending.empty()) std::filesystem::remove(pending, ec);
    Log("Error in json: " + applied.error().message);
    MotorManager::Instance().UpdateMotorOwningStates();
    ShowMessage(LanguageHelper::GetCloudDamagedText());
    return false;
  }
  // The file is looked for because KeepBackup also returns true without writing one, as when there
  // is no store.
  if (!pending.empty() && std::filesystem::exists(pending, ec)) {
    std::filesystem::rename(pending, backup, ec);
    // The snapshot is already applied at this point, so a failed move is only logged and the load
    // still counts as done.
    if (ec) Log("cloud: the backup was not kept: " + ec.message());
  }
  SaveAndRefreshAfterLoad();
  MotorManager::Instance().UpdateMotorOwningStates();
  return true;
}

void MenuCloudManager::OnCloudRestoreClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  // The panel closes before the restore starts, so its outcome appears in the message box alone.
  DeactivateCloudPanel();
  ShowMessage(RestoreBackup() ? LanguageHelper::GetCloudRestoreSuccessText() : LanguageHelper::GetCloudRestoreFailText());
}

bool MenuCloudManager::RestoreBackup() {
  const std::filesystem::path path = BackupPath();
  engine::KeyValueStore* store = SaveHelper::CurrentStore();
  std::error_code ec;
  if (path.empty() || !store || !std::filesystem::exists(path, ec)) return false;
  if (auto r = ImportProfile(*store, path, ImportMode::Merge); !r) {
    Log("cloud: the backup was not restored: " + r.error().message);
    return false;
  }
  // The import went into the store and not into the objects in memory, so each group is read back
  // first. Saving before that would write the old values from memory over the imported ones.
  SaveManager::LoadPlayerStats();
  SaveManager::LoadPlayerActions();
  SaveManager::LoadMotorStats();
  SaveManager::LoadLockInfo();
  SaveManager::LoadGloves();
  SaveManager::LoadMissions();
  SaveAndRefreshAfterLoad();
  MotorManager::Instance().UpdateMotorOwningStates();
  return true;
}

void MenuCloudManager::OnCloudInfoDeleteClicked() {
  if (!MenuGlobals::IsButtonsReady()) return;
  Click();
  CloseInfo();
  engine::GameService* service = Service();
  if (!service) return ShowMessage(LanguageHelper::GetCloudDeleteFailText());
  service->DeleteSnapshot(activeSaveGameName, [this](Result<void> r) {
    if (!r) {
      Log("cloud: delete failed: " + r.error().message);
      return ShowMessage(LanguageHelper::GetCloudDeleteFailText());
    }
    activeLoadedData.clear();
    // Keeps the list in step without asking the service again; the check covers the new-save
    // position, which has no entry to erase. The panel is closed by now, and its next opening
    // lists and picks afresh.
    if (snapshotIndex < snapshots.size()) snapshots.erase(snapshots.begin() + static_cast<std::ptrdiff_t>(snapshotIndex));
    snapshotIndex = 0;
    GenerateCloudSummary();
    ShowMessage(LanguageHelper::GetCloudDeleteSuccessText());
  });
}

}  // namespace ls
