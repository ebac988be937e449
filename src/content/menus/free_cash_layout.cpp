#include "content/menus/menu_layouts.h"

#include "menus/free_cash/menu_free_cash_manager.h"

namespace ls::content::menu {

// The free cash screen (its manager until its panels arrive).
void BuildFreeCashLayout(MenuRoot& r) { r.e.CreateObject("MenuFreeCashManager").AddComponent<MenuFreeCashManager>(); }

}  // namespace ls::content::menu
