/*
 * Builds the tutorial overlay: a dark mask with a spotlight hole, and a speech bubble for each
 * tutorial in a constant table. BuildTutorialMask paints the two spotlight sprites, creates the
 * MenuTutorialManager and the mask panel, then adds the bubbles and registers them with the
 * manager under their MenuTutorial value. A click in the hole and a press of a bubble's action
 * button both lead to ApplyTutorialClicked, while the Later button closes its own tutorial.
 * Everything visible is left inactive, for the manager to place and show.
 */
#include <algorithm>
#include <cmath>

#include "content/menus/menu_layouts.h"
#include "engine/ui/sprite_atlas.h"
#include "menus/menu_item_shower.h"
#include "menus/menu_tutorial_manager.h"
#include "menus/menu_widgets.h"
#include "menus/tutorial_spotlight.h"

namespace ls::content::menu {

using engine::GameObject;

namespace {

// The bubble of each tutorial: what it says and what its action button says. A bubble
// without a later button has only its action, which closes it.
struct BubbleSpec {
  MenuTutorial tutorial;
  const char* name;
  std::string_view textKey;
  std::string_view actionKey;
  bool hasLater;
};
// The tutorial value, not the row's position, indexes the manager's arrays, so rows may be
// reordered. Two rows with the same value would overwrite each other's entries.
constexpr BubbleSpec kBubbles[] = {
    {MenuTutorial::PowerUpgradeOnMission, "panelTutorialPowerUpgradeOnMission", "MenuTutorialPowerUpgrade", "Upgrade",
     true},
    {MenuTutorial::ImpossibleMission, "panelTutorialImpossibleMission", "MenuTutorialImpossibleMission", "Ok", false},
    {MenuTutorial::Career, "panelTutorialCareer", "MenuTutorialCareer", "MenuTutorialHowItWorks", true},
    {MenuTutorial::StarterKit, "panelTutorialStarterKit", "MenuTutorialStarterKit", "Inspect", true},
    {MenuTutorial::CashProm, "panelTutorialCashProm", "MenuTutorialCashProm", "Inspect", true},
    {MenuTutorial::GoldProm, "panelTutorialGoldProm", "MenuTutorialGoldProm", "Inspect", true},
    {MenuTutorial::BikeProm, "panelTutorialBikeProm", "MenuTutorialBikeProm", "Inspect", true},
    {MenuTutorial::Profile, "panelTutorialProfile", "MenuTutorialProfile", "Profile", true},
    {MenuTutorial::Cloud, "panelTutorialCloud", "MenuTutorialCloud", "Settings", true},
};

constexpr glm::vec2 kBubbleSize{480, 210};
constexpr glm::vec2 kBubbleButton{200, 58};
// Works out as -105 + 44 = -61, so a button 58 high stops 15 units above the bubble's lower edge.
constexpr float kBubbleButtonY = -kBubbleSize.y / 2 + 44;
constexpr Color kBubbleColor{1, 0.96f, 0.86f, 0.98f};
constexpr Color kBubbleInk{0.12f, 0.12f, 0.15f, 1};
// The spotlight's size at scale 1: the manager scales it to fit each target.
constexpr glm::vec2 kSpotlightUnit{100, 100};
constexpr int kSpotPixels = 128, kSpotInset = 10;

// Signed distance to a rounded rectangle centred in a square of `size` pixels (negative inside).
float RoundedDistance(float px, float py, float size, float inset, float radius) {
  // Folds the point into one quadrant and measures from the inner box that remains once the radius
  // is taken off. With size 128, inset 10 and radius 30, half is 54: the centre gives -24 - 30 =
  // -54, and the point (118, 64) gives 30 - 30 = 0, on the edge. The radius must not exceed half.
  const float half = size / 2 - inset;
  const float qx = std::fabs(px - size / 2) - (half - radius), qy = std::fabs(py - size / 2) - (half - radius);
  const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

void AddSpotlightSprites(engine::Engine& e) {
  ui::SpriteAtlas& atlas = ui::SpriteAtlas::For(e);
  // One name guards both sprites, so they have to be added together.
  if (atlas.Find("SpotlightHole")) return;
  // Dark all round a soft rounded hole; stretched over the spotlight, it meets the plain
  // bands of the mask at its edges.
  atlas.Add("SpotlightHole", kSpotPixels, kSpotPixels, glm::vec4(0), [](engine::Image& im, int x, int y, int, int) {
    for (int j = 0; j < kSpotPixels; ++j)
      for (int i = 0; i < kSpotPixels; ++i) {
        // The half pixel samples at pixel centres, which keeps the shape symmetrical.
        const float d = RoundedDistance(i + 0.5f, j + 0.5f, kSpotPixels, kSpotInset, 30);
        // Coverage rises from 0 at 2 pixels inside the edge to 1 at 6 outside. The inset of 10
        // leaves room for that ramp, so the sprite's border is fully opaque and shows no seam
        // against the bands.
        ui::paint::Blend(im, x + i, y + j, std::clamp(d / 8 + 0.25f, 0.f, 1.f));
      }
  });
  atlas.Add("SpotlightRing", kSpotPixels, kSpotPixels, glm::vec4(0), [](engine::Image& im, int x, int y, int, int) {
    for (int j = 0; j < kSpotPixels; ++j)
      for (int i = 0; i < kSpotPixels; ++i) {
        const float d = RoundedDistance(i + 0.5f, j + 0.5f, kSpotPixels, kSpotInset, 30);
        // A band centred 1 pixel inside the edge: full strength within 0.96 of that line and gone
        // at 2.56, which softens both sides.
        ui::paint::Blend(im, x + i, y + j, std::clamp(1.6f - std::fabs(d + 1) / 1.6f, 0.f, 1.f));
      }
  });
}

}  // namespace

// The tutorials' mask and bubbles: over every panel, under the message box. The spotlight
// and the bubbles are placed when a tutorial shows, beside whatever it points at.
void BuildTutorialMask(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  engine::Engine& e = r.e;
  AddSpotlightSprites(e);
  auto& tutorials = e.CreateObject("MenuTutorialManager").AddComponent<MenuTutorialManager>();
  GameObject& panel = e.CreateObject("panelTutorialMask", &r.root);
  auto& mask = panel.AddComponent<TutorialSpotlightMask>();
  mask.fillParent = true;
  // The mask fills its parent and takes pointer input, so presses outside the bubbles do not fall
  // through to the menus beneath.
  mask.raycastTarget = true;
  mask.depth = 45;
  mask.color = Color(0.01f, 0.02f, 0.04f, 1);
  mask.ringColor = Color(1, 0.62f, 0.2f, 0.85f);
  mask.onHoleClicked = [] { MenuTutorialManager::Instance().ApplyTutorialClicked(); };
  auto& spot = b.Area("imgTutorialMask", panel.transform(), kSpotlightUnit, {0, 0});
  // The area stays invisible itself; it serves as the rectangle that the mask and the manager
  // share, so moving or scaling it moves the hole.
  spot.alpha = 0;
  mask.spotlight = &spot;
  tutorials.panelTutorialMask = &panel;
  tutorials.imgTutorialMaskObj = &mask;
  tutorials.imgTutorialMaskTrans = &spot.transform();

  for (const BubbleSpec& spec : kBubbles) {
    auto& bubble = b.Sprite(spec.name, panel.transform(), "panel", kBubbleSize, {0, 0}, kBubbleColor);
    bubble.type = ui::SpriteType::Sliced;
    bubble.depth = 2;
    // Keeps a press on the bubble's own surface from reaching the mask behind it.
    bubble.raycastTarget = true;
    auto& text = b.Keyed("text", bubble.transform(), spec.textKey, 23, {kBubbleSize.x - 44, 112}, {0, 30},
                         kBubbleInk);
    text.effect = ui::TextEffect::None;
    text.SetWrapWidth(kBubbleSize.x - 44);
    auto& arrow = b.Sprite("pointer", bubble.transform(), "arrow", {40, 40}, {0, 14}, kBubbleColor, ui::anchor::kTop);
    arrow.transform().SetLocalEulerAngles({0, 0, 90});
    const MenuTutorial t = spec.tutorial;
    // With two buttons the centres are at 110 and -110, leaving 20 units between them; a lone
    // action button is centred at 0.
    const float actionX = spec.hasLater ? kBubbleButton.x / 2 + 10 : 0;
    auto& action =
        b.Button("btnTutorialApply", bubble.transform(), kBubbleButton, {actionX, kBubbleButtonY}, kGreen, spec.actionKey);
    action.onClick.Subscribe([] { MenuTutorialManager::Instance().ApplyTutorialClicked(); });
    tutorials.actionButtons[static_cast<size_t>(t)] = &action.gameObject();
    if (spec.hasLater) {
      auto& later = b.Button("btnTutorialLater", bubble.transform(), kBubbleButton, {-actionX, kBubbleButtonY},
                             Color(0.36f, 0.38f, 0.44f, 1), "Later");
      // Captures the tutorial by value, since the loop variable is gone by the time of the press.
      // Presses are ignored while the menu buttons are not ready.
      later.onClick.Subscribe([t] {
        if (!MenuGlobals::IsButtonsReady()) return;
        menus::Click();
        MenuTutorialManager::Instance().CloseTutorial(t);
      });
    }
    auto& shower = bubble.gameObject().AddComponent<MenuItemShower>();
    // Switched off once its children are in place. A bubble needs both itself and the mask panel
    // active to be seen.
    bubble.gameObject().SetActive(false);
    tutorials.bubbles[static_cast<size_t>(t)] = &shower;
  }
  panel.SetActive(false);
}

}  // namespace ls::content::menu
