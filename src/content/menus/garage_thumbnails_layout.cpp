#include "content/menus/menu_layouts.h"

#include "engine/ui/scroll_view.h"
#include "menus/garage/menu_thumbnail.h"
#include "menus/garage/menu_thumbnail_manager.h"

namespace ls::content::menu {

using engine::GameObject;

namespace {

// One thumbnail: a card with the bike's picture over its name; the glow rings it.
constexpr glm::vec2 kThumbSize{184, 104};
constexpr glm::vec2 kPictureSize{MenuThumbnailManager::kPictureWidth / 2.f, MenuThumbnailManager::kPictureHeight / 2.f};
constexpr float kGlowBorder = 6;
constexpr float kNameFont = 16;
// The strip sits along the bottom edge between the profile panel (left) and the play button
// (right); the size helper spans the whole width, less those.
constexpr float kStripHeight = kThumbSize.y + 2 * kGlowBorder + 4;
constexpr float kStripBottom = 12;
constexpr float kStripLeftInset = 344, kStripRightInset = 328;

GameObject& BuildThumbnail(engine::Engine& e) {
  WidgetBuilder b{e};
  // The object is the hit area; the glow and the card are its children so the glow can ring
  // the card from behind.
  GameObject& o = e.CreateObject("Thumbnail");
  auto& area = o.AddComponent<ui::Widget>();
  area.size = kThumbSize;
  area.anchor = {0, 0.5f};  // placed from the strip's left edge
  area.raycastTarget = true;
  auto& thumb = o.AddComponent<MenuThumbnail>();
  auto& glow = b.Sprite("imgGlow", o.transform(), "panel", kThumbSize + glm::vec2(2 * kGlowBorder), {0, 0}, kAccent);
  glow.gameObject().SetActive(false);
  auto& card = b.Sprite("Card", o.transform(), "panel", kThumbSize, {0, 0}, kPanelLight);
  card.depth = 1;
  auto& button = o.AddComponent<ui::Button>();
  button.target = &card;
  button.normalColor = kPanelLight;
  button.pressedColor = kPanelLight * Color::Grey(0.75f);
  button.onClick.Subscribe([&thumb] { thumb.OnClick(); });
  auto& picture = e.CreateObject("imgBike", &card.transform()).AddComponent<ui::UiTexture>();
  picture.size = kPictureSize;
  picture.gameObject().transform().localPosition = {0, 8, 0};
  auto& band = b.Sprite("NameBand", card.transform(), "bar", {kThumbSize.x - 8, 22}, {0, -kThumbSize.y / 2 + 15},
                        Color(0, 0, 0, 0.45f));
  band.depth = 1;
  auto& name = b.Text("lblText", band.transform(), "", kNameFont, {kThumbSize.x - 16, 22}, {0, 0}, kText);
  auto& lock = b.Sprite("imgLock", card.transform(), "badge", {30, 30}, {kThumbSize.x / 2 - 20, kThumbSize.y / 2 - 20},
                        Color(0, 0, 0, 0.6f));
  lock.depth = 2;
  b.Sprite("Icon", lock.transform(), "lock", {14, 19}, {0, 0}, kGold);
  thumb.imgGlow = &glow;
  thumb.imgBike = &picture;
  thumb.lblText = &name;
  thumb.imgLock = &lock;
  return o;
}

GameObject& BuildSeparator(engine::Engine& e) {
  GameObject& o = e.CreateObject("Separator");
  auto& line = o.AddComponent<ui::Sprite>();
  line.SetSprite("white");
  line.color = Color(1, 1, 1, 0.14f);
  line.size = {2, kThumbSize.y - 30};
  line.anchor = {0, 0.5f};
  return o;
}

}  // namespace

void RegisterThumbnailTemplates(engine::Engine& engine) {
  const MenuThumbnailManager defaults;
  engine.RegisterTemplate(defaults.thumbnailTemplate, BuildThumbnail);
  engine.RegisterTemplate(defaults.thumbnailSeparatorTemplate, BuildSeparator);
}

// The garage's thumbnail strip, in the garage's sliding bottom group.
void BuildThumbnails(MenuRoot& r) {
  WidgetBuilder& b = r.b;
  engine::Engine& e = r.e;
  auto& thumbs = e.CreateObject("MenuThumbnailManager").AddComponent<MenuThumbnailManager>();
  Transform& group = r.m.garagePanels[4] ? r.m.garagePanels[4]->transform() : r.main.transform();

  GameObject& viewObject = e.CreateObject("ThumbnailScrollView", &group);
  auto& view = viewObject.AddComponent<ui::ScrollView>();
  view.horizontal = true;
  view.vertical = false;
  view.anchor = ui::anchor::kBottom;
  view.size = {MenuThumbnailManager::kAuthoredWidth - MenuThumbnailManager::kClipMargin, kStripHeight};
  viewObject.transform().localPosition = {(kStripLeftInset - kStripRightInset) / 2, kStripBottom + kStripHeight / 2, 0};
  auto& content = e.CreateObject("Content", &viewObject.transform()).AddComponent<ui::Widget>();
  content.size = view.size;
  view.content = &content;

  GameObject& helper = b.Group("ScrollViewSizeHelper", group);
  thumbs.scrollView = &view;
  thumbs.scrollViewSizeHelperObj = &helper;
  thumbs.scrollViewSizeHelper = helper.GetComponent<ui::Widget>();
  // The clipped region is the helper's width less the clip margin: make it the room between.
  thumbs.sizeHelperInset = kStripLeftInset + kStripRightInset - MenuThumbnailManager::kClipMargin;
  thumbs.BuildStrip();
}

}  // namespace ls::content::menu
