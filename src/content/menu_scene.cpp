#include "content/menu_scene.h"

#include "content/menu_showcase.h"
#include "content/menu_widgets.h"
#include "content/menus/menu_layouts.h"
#include "content/save_notice_layout.h"
#include "menus/menu_message_manager.h"

namespace ls::content {

// The menu scene, one builder per screen or bar in content/menus/, in the order the widgets
// are created.
void BuildMenuScene(engine::Engine& e) {
  using namespace menu;
  AddMenuSprites(e);
  MenuRoot root = BuildMenuRoot(e, BuildMenuStage(e));
  BuildTopBar(root);
  BuildBackButtonAndAvatar(root);
  BuildBottomBar(root);
  BuildPlayButton(root);
  BuildGarageLayout(root);
  BuildGarageSubPanels(root);
  BuildRightInfoPanels(root);
  BuildGameModeScreen(root);
  BuildLocationScreen(root);
  BuildCareerLayout(root);
  BuildStartScreen(root);
  BuildSettingsLayout(root);
  BuildStoreLayout(root);
  BuildHomePanels(root);
  BuildTutorialMask(root);
  BuildFreeCashLayout(root);
  BuildCloudLayout(root);
  BuildThumbnails(root);
  // Profile notices: below the top bar, over the screens, under the modal boxes.
  BuildSaveNotice(e, root.root, /*isMenu=*/true, nullptr, 46, kMenuNoticePlace);
  BuildMessageBox(e, root.root, true, false);
}

void RegisterMenuScene(engine::Engine& engine) {
  engine.RegisterScene("menuScene", BuildMenuScene);
  RegisterShowcaseBikes(engine);
  menu::RegisterThumbnailTemplates(engine);
}

}  // namespace ls::content
