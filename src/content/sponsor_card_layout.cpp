/*
 * Builds the sponsor card as a tree of UI widgets and registers the builder as a template, so that
 * a card is made when the template is instantiated. The builder first makes sure the sprites
 * exist, then lays out a dimmer, a panel, the brand screen, a progress bar, a status line and a
 * button. Pointers to the parts that change go to the SponsorCard component on the root.
 */
#include "content/sponsor_card_layout.h"

#include "content/menu_widgets.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "rewards/sponsor_card.h"

namespace ls::content {

namespace {

using engine::Transform;
using menu::Color;
using menu::WidgetBuilder;

constexpr glm::vec2 kCardSize{780, 460};
constexpr glm::vec2 kScreenSize{700, 250};

void AddSponsorSprites(engine::Engine& e) {
  ui::SpriteAtlas& atlas = ui::SpriteAtlas::For(e);
  // The atlas is looked up per engine and the builder can run more than once, so the emblem is
  // drawn only when it is missing.
  if (atlas.Find("SponsorEmblem")) return;
  using engine::Image;
  // A white emblem (tinted per sponsor): two chevrons pointing ahead inside a ring.
  atlas.Add("SponsorEmblem", 96, 96, {}, [](Image& im, int x, int y, int, int) {
    ui::paint::FillCircle(im, x + 48.f, y + 48.f, 44, 255, 255, 255);
    // The dark disc of radius 36 over the white one of 44 leaves a ring 8 pixels wide.
    ui::paint::FillCircle(im, x + 48.f, y + 48.f, 36, 40, 40, 48);
    // Each chevron is 12 pixels thick along x and the offsets are 22 apart, which leaves a 10
    // pixel gap between the two.
    for (float dx : {-12.f, 10.f}) {
      const glm::vec2 chevron[] = {{x + 30.f + dx, y + 70.f}, {x + 42.f + dx, y + 70.f}, {x + 62.f + dx, y + 48.f},
                                   {x + 42.f + dx, y + 26.f}, {x + 30.f + dx, y + 26.f}, {x + 50.f + dx, y + 48.f}};
      ui::paint::FillPolygon(im, chevron, 6, 255, 255, 255);
    }
  });
}

engine::GameObject& BuildSponsorCard(engine::Engine& e) {
  menu::AddMenuSprites(e);
  AddSponsorSprites(e);
  WidgetBuilder b{e};
  engine::GameObject& root = e.CreateObject("SponsorCard");
  auto& holder = root.AddComponent<ui::Widget>();
  holder.fillParent = true;
  holder.depth = 1000;  // over every screen and the message box

  // The card takes every touch while it is up.
  engine::GameObject& dimmer = e.CreateObject("Dimmer", &root.transform());
  auto& dim = dimmer.AddComponent<ui::Sprite>();
  dim.SetSprite("white");
  dim.fillParent = true;
  dim.color = Color(0.02f, 0.02f, 0.03f, 0.88f);
  dimmer.AddComponent<ui::TouchBlocker>();

  auto& card = b.Panel("Card", root.transform(), kCardSize, {0, 0}, Color(0.10f, 0.11f, 0.14f, 0.98f));
  Transform& c = card.transform();
  SponsorCard& sponsor = root.AddComponent<SponsorCard>();

  auto& tag = b.Keyed("lblSponsored", c, "SponsorSponsored", 18, {200, 26}, {-kCardSize.x / 2 + 120, kCardSize.y / 2 - 28},
                      menu::kDim);
  tag.align = ui::TextAlign::Left;
  // The "video": the sponsor's colour with its emblem and name.
  sponsor.sprBrand = &b.Sprite("Screen", c, "panel", kScreenSize, {0, 50}, Color(0.9f, 0.5f, 0.1f, 1));
  sponsor.sprBrand->type = ui::SpriteType::Sliced;
  // 16 smaller in both dimensions, so a rim of unshaded brand colour 8 units wide stays visible
  // around it.
  b.Sprite("Shade", sponsor.sprBrand->transform(), "panel", kScreenSize - glm::vec2(16, 16), {0, 0},
           Color(0, 0, 0, 0.35f));
  sponsor.sprEmblem = &b.Sprite("Emblem", sponsor.sprBrand->transform(), "SponsorEmblem", {120, 120}, {-220, 0});
  sponsor.lblSponsor = &b.Text("lblSponsor", sponsor.sprBrand->transform(), "", 44, {420, 70}, {70, 0});
  sponsor.lblSponsor->effect = ui::TextEffect::Shadow;

  // The countdown bar under the screen.
  const float barY = 50 - kScreenSize.y / 2 - 22;
  // The 50 in barY repeats the Screen sprite's y, so move both together: the screen's lower edge
  // is at 50 - 125 = -75 and the bar's centre 22 below it, at -97.
  b.Sprite("ProgressBack", c, "bar", {kScreenSize.x, 10}, {0, barY}, Color(1, 1, 1, 0.15f));
  sponsor.sprProgress = &b.Sprite("Progress", c, "bar", {kScreenSize.x, 10}, {0, barY}, menu::kAccent);
  sponsor.sprProgress->type = ui::SpriteType::FilledHorizontal;
  sponsor.sprProgress->fillAmount = 0;
  sponsor.progressWidth = kScreenSize.x;

  sponsor.lblStatus = &b.Text("lblStatus", c, "", 26, {440, 40}, {-120, -kCardSize.y / 2 + 52});
  sponsor.lblStatus->align = ui::TextAlign::Left;
  auto& button = b.Button("btnSkipClose", c, {220, 64}, {kCardSize.x / 2 - 140, -kCardSize.y / 2 + 52},
                          Color(0.30f, 0.33f, 0.40f, 1));
  sponsor.btnSkipClose = &button;
  // Without a Caption child on the button, lblButton is not assigned here.
  if (Transform* caption = button.transform().Find("Caption"))
    sponsor.lblButton = caption->gameObject().GetComponent<ui::Label>();
  return root;
}

}  // namespace

void RegisterSponsorCard(engine::Engine& engine) { engine.RegisterTemplate(SponsorCard::kTemplate, BuildSponsorCard); }

}  // namespace ls::content
