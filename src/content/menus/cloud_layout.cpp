#include "content/menus/menu_layouts.h"

#include "menus/cloud/menu_cloud_manager.h"

namespace ls::content::menu {

// The cloud screen (its manager until its panels arrive).
void BuildCloudLayout(MenuRoot& r) { r.e.CreateObject("MenuCloudManager").AddComponent<MenuCloudManager>(); }

}  // namespace ls::content::menu
