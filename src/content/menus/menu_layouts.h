#pragma once
// One builder per menu screen or bar, each in its own file under content/menus/; the menu
// scene calls them in this order (later widgets draw over earlier ones at equal depth).
#include "content/menus/menu_builder.h"

namespace ls::content::menu {

// garage_layout.cpp
MenuStage BuildMenuStage(engine::Engine& e);
void BuildGarageLayout(MenuRoot& r);
// garage_thumbnails_layout.cpp (the templates are registered with the menu scene)
void RegisterThumbnailTemplates(engine::Engine& engine);
void BuildThumbnails(MenuRoot& r);
// garage_paint_layout.cpp: the paint, decal and glove sub-panels
void BuildGarageSubPanels(MenuRoot& r);
// right_info_layout.cpp
void BuildRightInfoPanels(MenuRoot& r);
// home_bars_layout.cpp
void BuildTopBar(MenuRoot& r);
void BuildBackButtonAndAvatar(MenuRoot& r);
void BuildBottomBar(MenuRoot& r);
void BuildPlayButton(MenuRoot& r);
// home_choices_layout.cpp
void BuildGameModeScreen(MenuRoot& r);
void BuildLocationScreen(MenuRoot& r);
// home_start_layout.cpp
void BuildStartScreen(MenuRoot& r);
// home_panels_layout.cpp
void BuildHomePanels(MenuRoot& r);
// career_layout.cpp, settings_layout.cpp, store_layout.cpp, free_cash_layout.cpp, cloud_layout.cpp
void BuildCareerLayout(MenuRoot& r);
void BuildSettingsLayout(MenuRoot& r);
void BuildStoreLayout(MenuRoot& r);
void BuildFreeCashLayout(MenuRoot& r);
void BuildCloudLayout(MenuRoot& r);
// tutorials_layout.cpp
void BuildTutorialMask(MenuRoot& r);

}  // namespace ls::content::menu
