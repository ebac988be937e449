/*
 * Builds the garage's strip of bike thumbnails, scrolls it to the selected bike and draws each
 * thumbnail's picture from a short-lived 3D model. BuildStrip has to come first, because it fills
 * the thumbnails, the limits and the picture slots that the other methods index. Start queues the
 * pictures, and Update draws a few of them before it moves the strip. All scrolling works on one
 * number, the offset: ScrollTargetFor chooses it from the limits, while SetOffset and ScrollOffset
 * convert it to and from the content's position through anchorOffset_, which PlaceContent
 * recomputes when the limits or the visible width change.
 */
#include "menus/garage/menu_thumbnail_manager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "bike/motor_manager.h"
#include "core/records.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/ui/scroll_view.h"
#include "menus/garage/menu_garage_manager.h"
#include "menus/garage/menu_thumbnail.h"

namespace ls {

namespace {

// The middle of the strip as authored: halfway between the first thumbnail's left edge at
// the upper limit and the last one's right edge at the lower limit.
constexpr float kPanelCentre =
    (MenuThumbnailManager::kFirstMax + MenuThumbnailManager::kLastBase - MenuThumbnailManager::kSpacing) / 2.f;

// A layer belongs to one object, so the whole tree is walked: a child left on its old layer would
// fall outside the studio camera's culling mask and be absent from the picture.
void SetLayerRecursively(engine::GameObject& o, int32_t layer) {
  o.layer = layer;
  for (engine::Transform* child : o.transform().children()) SetLayerRecursively(child->gameObject(), layer);
}

// The picture's camera: from the front right, a little above, looking at the bounds'
// centre from as close as the whole box allows, with a small margin.
void Frame(engine::Camera& cam, const engine::Bounds& b) {
  const glm::vec3 dir = glm::normalize(glm::vec3(-0.92f, -0.3f, -0.5f));
  const glm::quat rot = glm::quatLookAtLH(dir, glm::vec3(0, 1, 0));
  const glm::vec3 right = rot * glm::vec3(1, 0, 0), up = rot * glm::vec3(0, 1, 0);
  const float tanV = std::tan(glm::radians(cam.fieldOfView) / 2);
  // The sideways half-angle comes from the picture's own proportions, not the screen's, since the
  // camera draws into a target of that size.
  const float tanH = tanV * static_cast<float>(MenuThumbnailManager::kPictureWidth) /
                     static_cast<float>(MenuThumbnailManager::kPictureHeight);
  const glm::vec3 c = b.center();
  float distance = 0.5f;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick min or max on x, y and z, so the loop visits all eight corners. For
    // example i = 5 takes max x, min y and max z.
    const glm::vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
    const glm::vec3 o = corner - c;
    const float ahead = glm::dot(o, dir);
    // A corner lies distance + ahead in front of the camera and fits when its sideways offset is
    // at most tanH times that depth, which gives distance >= offset / tanH - ahead; the same goes
    // for height. With a field of view of 24 degrees tanV is about 0.213, so a corner 1 unit up
    // and 0.5 nearer than the centre needs about 4.7 + 0.5 = 5.2, or 5.5 with the margin.
    distance = std::max({distance, std::abs(glm::dot(o, right)) / tanH - ahead, std::abs(glm::dot(o, up)) / tanV - ahead});
  }
  distance *= 1.06f;
  cam.transform().SetPosition(c - dir * distance);
  cam.transform().SetRotation(rot);
  // The clip planes follow the size of the box. The lower bound keeps the near plane positive,
  // which a perspective projection needs, when the box is large for its distance.
  cam.nearClipPlane = std::max(0.05f, distance - glm::length(b.extents()) * 2);
  cam.farClipPlane = distance + glm::length(b.extents()) * 2 + 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Limits

MenuThumbnailManager::ScrollLimits MenuThumbnailManager::CreationLimits(int32_t bikeCount) {
  // Ten bikes give -876 to 100. Five give 124 to 100, which is inverted, so at the authored width
  // the strip starts to scroll with the sixth bike.
  return {kLastBase - bikeCount * kSpacing, kFirstMax};
}

MenuThumbnailManager::ScrollLimits MenuThumbnailManager::WidenedLimits(ScrollLimits limits, int32_t width) {
  // A wider strip shows more at both ends, so the range shrinks by half the extra width on each
  // side: at width 1352 d is 100 and -876 to 100 becomes -776 to 0. A narrower strip makes d
  // negative and the range grows.
  const int32_t d = (width - kAuthoredWidth) / 2;  // truncates toward zero
  return {limits.minScroll + d, limits.maxScroll - d};
}

int32_t MenuThumbnailManager::ScrollTargetFor(ScrollLimits limits, int32_t index) {
  // An inverted range has no valid clamp: the whole strip fits, so it stays centred.
  if (limits.IsInverted()) return (limits.minScroll + limits.maxScroll) / 2;
  // With ten bikes (-876 to 100) bike 3 gets 611 - 600 = 11, bike 0 is held at 100 and bike 9 at
  // -876, so bikes near the ends stop short of the target place.
  return std::clamp(kTargetOrigin - index * kSpacing, limits.minScroll, limits.maxScroll);
}

// ---------------------------------------------------------------------------------------
// The strip

void MenuThumbnailManager::BuildStrip() {
  MotorManager& motors = MotorManager::Instance();
  motors.EnsureCatalogue();
  const int32_t n = motors.GetMotorCount();
  const ScrollLimits at = CreationLimits(n);
  minScroll = at.minScroll;
  maxScroll = at.maxScroll;
  // Without a scroll view content_ stays null: the strip then hangs from this object, SetOffset
  // does nothing and Update never springs.
  if (scrollView) content_ = scrollView->content;
  engine::Transform* parent = content_ ? &content_->transform() : &transform();
  // The thumbnails hang from one group that PlaceContent shifts; they keep the local
  // positions i * kSpacing.
  engine::GameObject& strip = engine().CreateObject("Strip", parent);
  strip_ = &strip.transform();
  for (int32_t i = 0; i < n; ++i) {
    engine::GameObject* o = engine().Instantiate(thumbnailTemplate, glm::vec3(static_cast<float>(i * kSpacing), 0, 0),
                                                 glm::quat(1, 0, 0, 0), &strip.transform());
    MenuThumbnail* thumb = o ? o->GetComponent<MenuThumbnail>() : nullptr;
    if (!thumb) {
      Logf("thumbnails: template %s makes no thumbnail", thumbnailTemplate.c_str());
      // Stopping, rather than skipping one bike, keeps each position in thumbnails equal to its
      // catalogue index. The list may therefore be shorter than the catalogue, which is why later
      // code checks indices against thumbnails.size().
      break;
    }
    o->transform().localPosition = glm::vec3(static_cast<float>(i * kSpacing), 0, 0);
    o->transform().localScale = glm::vec3(1);
    const MotorProperties* bike = motors.GetMotor(i);
    thumb->SetIndex(i);
    thumb->SetSelected(false);
    thumb->SetText(bike->nickName);
    thumb->SetLocked(!bike->isOwned);
    thumbnails.push_back(thumb);
  }
  // Each separator stands halfway between two neighbours, at 100, 300, 500 and so on, so n bikes
  // get n - 1 of them.
  for (int32_t i = 0; i + 1 < n; ++i)
    if (engine::GameObject* sep = engine().Instantiate(thumbnailSeparatorTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0),
                                                       &strip.transform()))
      sep->transform().localPosition = glm::vec3(static_cast<float>(i * kSpacing + kSpacing / 2), 0, 0);
  PlaceContent();
  // Placed directly, without the spring, so the strip already shows the selected bike when it
  // first appears. PlaceContent must run before this because SetOffset subtracts the anchorOffset_
  // it computes.
  SetOffset(static_cast<float>(ScrollTargetFor(limits(), GameStateManager::selectedMotorIndex)));
  // The targets exist from creation, so the right info column can show a picture's texture
  // before it is drawn.
  pictures_.resize(thumbnails.size());
  // With no renderer the slots stay empty, and DrawPicture creates a missing target when it needs
  // one.
  if (engine::Renderer* r = engine::Renderer::Current())
    for (size_t i = 0; i < thumbnails.size(); ++i) {
      if (!pictures_[i]) pictures_[i] = r->CreateRenderTarget(kPictureWidth, kPictureHeight, /*mipmaps=*/true);
      thumbnails[i]->SetPicture(r->RenderTargetTexture(pictures_[i]));
    }
}

// The pictures wait for the first frame (while the scene is being built its renderers and
// lights are not enabled yet), then a few are drawn each frame, the shown bike's first, so
// the menu never stalls on all of them at once.
void MenuThumbnailManager::Start() {
  pendingPictures_.clear();
  const int32_t shown = GameStateManager::selectedMotorIndex;
  // With bike 3 shown out of six the queue is 3, 0, 1, 2, 4, 5. A selection outside the strip
  // leaves plain catalogue order.
  if (shown >= 0 && shown < static_cast<int32_t>(thumbnails.size())) pendingPictures_.push_back(shown);
  for (int32_t i = 0; i < static_cast<int32_t>(thumbnails.size()); ++i)
    if (i != shown) pendingPictures_.push_back(i);
  pictureMilliseconds = 0;
  slowestPictureFrameMilliseconds = 0;
}

// Takes up to count indices from the front of the queue and adds the time to the totals. The
// summary is logged by the call that empties the queue; later calls return at once.
void MenuThumbnailManager::DrawPendingPictures(size_t count) {
  if (pendingPictures_.empty()) return;
  const auto start = std::chrono::steady_clock::now();
  for (size_t k = 0; k < count && !pendingPictures_.empty(); ++k) {
    const int32_t index = pendingPictures_.front();
    // Removed before drawing, so a picture that cannot be drawn is not tried again every frame.
    pendingPictures_.erase(pendingPictures_.begin());
    DrawPicture(index);
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  pictureMilliseconds += ms;
  slowestPictureFrameMilliseconds = std::max(slowestPictureFrameMilliseconds, ms);
  if (!pendingPictures_.empty()) return;
  engine::Renderer* r = engine::Renderer::Current();
  engine::Image probe;
  if (r && !pictures_.empty() && r->ReadRenderTarget(pictures_[0], probe))  // a backend that draws
    Logf("thumbnails: %zu pictures drawn in %.1f ms (at most %.1f ms in one frame)", thumbnails.size(),
         pictureMilliseconds, slowestPictureFrameMilliseconds);
}

// The whole batch counts as a single frame in slowestPictureFrameMilliseconds.
void MenuThumbnailManager::DrawAllPictures() { DrawPendingPictures(pendingPictures_.size()); }

void MenuThumbnailManager::InitializeScrollView() {
  // The size helper doubles as the once-only switch: it is turned off below, so later calls end
  // here and the limits are not widened a second time.
  if (!scrollViewSizeHelperObj || !scrollViewSizeHelperObj->activeSelf()) return;
  const float w = scrollViewSizeHelper ? scrollViewSizeHelper->layoutSize().x - sizeHelperInset
                                       : static_cast<float>(kAuthoredWidth);
  visibleWidth_ = std::max(0.f, w - kClipMargin);
  if (scrollView) scrollView->size.x = visibleWidth_;  // centre and height kept
  scrollViewSizeHelperObj->SetActive(false);
  const ScrollLimits widened = WidenedLimits(limits(), static_cast<int32_t>(w));
  minScroll = widened.minScroll;
  maxScroll = widened.maxScroll;
  ++initializeCount;
  PlaceContent();
  // std::clamp needs its lower bound first, so the two limits are put in order here in case the
  // range is inverted.
  SetOffset(std::clamp(ScrollOffset(), static_cast<float>(std::min(minScroll, maxScroll)),
                       static_cast<float>(std::max(minScroll, maxScroll))));
  ScrollThumbnailsToSelectedMotor();
}

// Moves the glow only when the selection has changed, but recomputes the target every time, since
// the limits may have changed for the same bike. An index outside the strip leaves no thumbnail
// glowing.
void MenuThumbnailManager::ScrollThumbnailsToSelectedMotor() {
  const int32_t selected = GameStateManager::selectedMotorIndex;
  if (selectedThumbnailIndex != selected) {
    if (selectedThumbnailIndex >= 0 && selectedThumbnailIndex < static_cast<int32_t>(thumbnails.size()))
      thumbnails[static_cast<size_t>(selectedThumbnailIndex)]->SetSelected(false);
    if (selected >= 0 && selected < static_cast<int32_t>(thumbnails.size()))
      thumbnails[static_cast<size_t>(selected)]->SetSelected(true);
    selectedThumbnailIndex = selected;
  }
  scrollTarget_ = static_cast<float>(ScrollTargetFor(limits(), selected));
  isSpringing_ = true;
}

void MenuThumbnailManager::UnlockThumbnail(int32_t index) {
  if (index >= 0 && index < static_cast<int32_t>(thumbnails.size()))
    thumbnails[static_cast<size_t>(index)]->SetLocked(false);
}

void MenuThumbnailManager::RefreshAllThumbnails() {
  MotorManager& motors = MotorManager::Instance();
  for (MenuThumbnail* thumb : thumbnails)
    if (const MotorProperties* bike = motors.GetMotor(thumb->GetIndex())) thumb->SetLocked(!bike->isOwned);
}

// The content spans the range plus the visible width, so the scroll view's own edge springs
// keep a drag inside the limits; an inverted range gets exactly the visible width, so it
// stays put.
void MenuThumbnailManager::PlaceContent() {
  // Read before anchorOffset_ changes, because the offset is derived from it. Putting the same
  // offset back at the end keeps the thumbnails' scroll offset while the content is resized around
  // them; the first call has no earlier offset to keep.
  const float kept = ScrollOffset();
  const bool inverted = limits().IsInverted();
  const float anchorOffset = inverted ? (minScroll + maxScroll) / 2.f : static_cast<float>(maxScroll);
  anchorOffset_ = anchorOffset;
  if (content_) {
    content_->anchor = {0, 0.5f};
    content_->pivot = {0, 0.5f};
    // With limits -876 to 100 and 1052 visible, the content is 976 + 1052 = 2028 wide, so its
    // travel inside the view is exactly the scroll range.
    content_->size.x = inverted ? visibleWidth_ : static_cast<float>(maxScroll - minScroll) + visibleWidth_;
    if (scrollView) content_->size.y = scrollView->size.y;
  }
  // Once SetOffset has moved the content, thumbnail i sits at offset + i * kSpacing - kPanelCentre
  // + visibleWidth_ / 2 in the view. Whatever stood at the authored centre of 512 thus stays in
  // the middle at any width.
  if (strip_) strip_->localPosition.x = anchorOffset - kPanelCentre + visibleWidth_ / 2;
  if (placed_) SetOffset(kept);
  placed_ = true;
}

float MenuThumbnailManager::ScrollOffset() const {
  return content_ ? content_->transform().localPosition.x + anchorOffset_ : anchorOffset_;
}

void MenuThumbnailManager::SetOffset(float offset) {
  if (content_) content_->transform().localPosition.x = offset - anchorOffset_;
}

// Draws waiting pictures first, so they progress even when the strip is at rest, then eases the
// offset towards scrollTarget_. A drag cancels the spring until ScrollThumbnailsToSelectedMotor
// starts it again.
void MenuThumbnailManager::Update() {
  DrawPendingPictures(kPicturesPerFrame);
  if (!isSpringing_ || !content_) return;
  if (scrollView && scrollView->isDragging()) {
    isSpringing_ = false;  // the finger has it now
    return;
  }
  // Unscaled time keeps the strip moving when game time is slowed or paused, and the cap keeps one
  // long frame from making the strip jump.
  const float dt = std::min(engine::Time::unscaledDeltaTime(), 0.1f);
  const float now = ScrollOffset();
  const float gap = scrollTarget_ - now;
  // The easing only ever approaches its target, so the last half unit is closed in one step and
  // the spring ends.
  if (std::abs(gap) < 0.5f) {
    SetOffset(scrollTarget_);
    isSpringing_ = false;
    return;
  }
  // The gap shrinks by exp(-6 * dt), so the speed does not depend on the frame rate: about 9.5% is
  // covered in a frame of 1/60 s, and a gap of 200 closes in about one second.
  SetOffset(now + gap * (1.f - std::exp(-kSpringStrength * dt)));
}

// ---------------------------------------------------------------------------------------
// Pictures

engine::Camera* MenuThumbnailManager::StudioCamera() {
  if (studioCamera_) return studioCamera_;
  engine::GameObject& o = engine().CreateObject("ThumbnailStudioCamera", &transform());
  studioCamera_ = &o.AddComponent<engine::Camera>();
  studioCamera_->SetEnabled(false);  // draws only when asked, never in a frame
  studioCamera_->cullingMask = 1u << kStudioLayer;
  studioCamera_->clearFlags = engine::CameraClearFlags::SolidColor;
  // Zero alpha leaves the picture transparent around the bike.
  studioCamera_->backgroundColor = engine::Color(0, 0, 0, 0);
  studioCamera_->fieldOfView = 24;
  return studioCamera_;
}

// Builds the bike's model, renders it alone on the studio layer and removes it again. Callers must
// pass an index of 0 or more and have pictures_ sized to the thumbnails, since only the upper
// bound is checked here.
void MenuThumbnailManager::DrawPicture(int32_t index) {
  engine::Renderer* r = engine::Renderer::Current();
  const MotorProperties* bike = MotorManager::Instance().GetMotor(index);
  if (!r || !bike || index >= static_cast<int32_t>(thumbnails.size())) return;
  engine::RenderTargetId& target = pictures_[static_cast<size_t>(index)];
  if (!target) target = r->CreateRenderTarget(kPictureWidth, kPictureHeight, /*mipmaps=*/true);
  // The very model the garage shows (built with the bike's kept paint and decals), made for
  // the picture and gone again before any frame.
  engine::GameObject* model = engine().Instantiate(std::string(MenuGarageManager::kShowcasePathPrefix) + bike->templateName,
                                                   glm::vec3(0), glm::quat(1, 0, 0, 0), nullptr);
  if (!model) return;
  SetLayerRecursively(*model, kStudioLayer);
  std::vector<engine::MeshRenderer*> parts;
  model->GetComponentsInChildren(parts);
  engine::Bounds bounds;
  for (const engine::MeshRenderer* part : parts)
    if (const engine::Mesh* mesh = r->GetMesh(part->mesh))
      bounds.Encapsulate(mesh->bounds.Transformed(part->transform().LocalToWorld()));
  // A model without any mesh gives no box to frame, so nothing is rendered for it.
  if (!bounds.empty()) {
    engine::Camera& cam = *StudioCamera();
    Frame(cam, bounds);
    r->RenderCameraNow(cam, target);
  }
  model->SetActive(false);
  engine().Destroy(*model);
  // Set again because the target may have been created just above instead of in BuildStrip.
  thumbnails[static_cast<size_t>(index)]->SetPicture(r->RenderTargetTexture(target));
}

void MenuThumbnailManager::RefreshThumbnailPicture(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(thumbnails.size())) return;
  if (pictures_.size() < thumbnails.size()) pictures_.resize(thumbnails.size());
  // Drawing now makes a waiting turn needless, so the index leaves the queue and the model is not
  // built twice.
  std::erase(pendingPictures_, index);
  DrawPicture(index);
}

engine::TextureId MenuThumbnailManager::GetThumbnailTexture(int32_t index) const {
  engine::Renderer* r = engine::Renderer::Current();
  if (!r || index < 0 || index >= static_cast<int32_t>(pictures_.size())) return {};
  return r->RenderTargetTexture(pictures_[static_cast<size_t>(index)]);
}

engine::TextureId MenuThumbnailManager::GetThumbnailTextureByName(std::string_view thumbnailName) const {
  MotorManager& motors = MotorManager::Instance();
  for (int32_t i = 0; i < static_cast<int32_t>(pictures_.size()); ++i)
    if (const MotorProperties* bike = motors.GetMotor(i); bike && bike->thumbnailName == thumbnailName)
      return GetThumbnailTexture(i);
  return {};
}

void MenuThumbnailManager::OnDestroy() {
  if (engine::Renderer* r = engine::Renderer::Current())
    for (engine::RenderTargetId id : pictures_) r->DestroyRenderTarget(id);
  // Clearing the ids as well makes GetThumbnailTexture return an empty id from here on, not a
  // destroyed target's texture.
  pictures_.clear();
}

}  // namespace ls
