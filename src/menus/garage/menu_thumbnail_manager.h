#pragma once
// The garage's horizontal strip of bike thumbnails, one per catalogue bike in catalogue
// order, with separators between them, inside a scroll view the player can drag.
//
// Order of calls: the layout wires the fields and calls BuildStrip (at creation: the
// thumbnails and the limits for the catalogue); from Start on, each bike's picture is drawn
// from its own showcase model into a render target, a few a frame; OpenGarage calls
// InitializeScrollView once the strip's width is known (first opening only); the garage calls
// ScrollThumbnailsToSelectedMotor whenever it shows another bike, which moves the glow and
// springs the strip to that bike.
//
// Scroll offsets are in the strip's units: thumbnail i's centre sits at i * kSpacing +
// offset from the strip's origin, and kTargetOrigin is where the shown bike is brought.
// When the range is inverted (few bikes or a wide strip: the lower limit above the upper)
// the strip is centred and does not scroll.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/single_component.h"
#include "engine/render/texture.h"

namespace ls {

namespace engine {
class Camera;
}
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
class MenuThumbnail;

class MenuThumbnailManager : public engine::SingleComponent<MenuThumbnailManager> {
 public:
  static constexpr int32_t kSpacing = 200;        // between thumbnail centres
  static constexpr int32_t kFirstMax = 100;       // upper limit before the first opening
  static constexpr int32_t kLastBase = 1124;      // lower limit = kLastBase - n * kSpacing
  static constexpr int32_t kTargetOrigin = 611;   // offset that brings bike 0 to the target place
  static constexpr int32_t kAuthoredWidth = 1152; // strip width the two limits assume
  static constexpr int32_t kClipMargin = 100;     // the clipped region is the width less this
  static constexpr float kSpringStrength = 6;     // 1/s
  // The layer the picture studio draws on: no other camera looks at it while it draws.
  static constexpr int32_t kStudioLayer = 30;
  // Picture size in pixels (drawn at twice the thumbnail's size, with mipmaps).
  static constexpr int kPictureWidth = 344, kPictureHeight = 168;

  struct ScrollLimits {
    int32_t minScroll = 0, maxScroll = 0;
    bool IsInverted() const { return minScroll > maxScroll; }
  };
  // The limits at creation for n bikes, and after the first opening at strip width w.
  static ScrollLimits CreationLimits(int32_t bikeCount);
  static ScrollLimits WidenedLimits(ScrollLimits limits, int32_t width);
  // Where the strip goes to show bike `index`: clamped into the limits, or the centre of an
  // inverted range.
  static int32_t ScrollTargetFor(ScrollLimits limits, int32_t index);

  // --- authored (the layout sets these before BuildStrip)
  std::string thumbnailTemplate = "_Menu/GarageThumbnail";
  std::string thumbnailSeparatorTemplate = "_Menu/GarageThumbnailSeparator";
  ui::ScrollView* scrollView = nullptr;  // its content is the strip
  engine::GameObject* scrollViewSizeHelperObj = nullptr;
  ui::Widget* scrollViewSizeHelper = nullptr;
  // What the widgets beside the strip take from the size helper's width.
  float sizeHelperInset = 0;

  std::vector<MenuThumbnail*> thumbnails;  // index = catalogue index
  int32_t selectedThumbnailIndex = -1;
  int32_t maxScroll = 0, minScroll = 0;
  int32_t initializeCount = 0;  // first openings that took effect (0 or 1)
  // Milliseconds the start-up pictures took in all, and in the slowest frame (the log says
  // both, where pixels are drawn).
  double pictureMilliseconds = 0, slowestPictureFrameMilliseconds = 0;
  static constexpr size_t kPicturesPerFrame = 2;

  void BuildStrip();
  // Draws every picture still waiting now (Start queues them all; Update draws a few a frame).
  void DrawAllPictures();
  bool arePicturesPending() const { return !pendingPictures_.empty(); }
  void InitializeScrollView();
  void ScrollThumbnailsToSelectedMotor();
  // Hides that thumbnail's lock (after a purchase).
  void UnlockThumbnail(int32_t index);
  // Lock icons = not owned, for every bike (after a cloud load).
  void RefreshAllThumbnails();
  // Draws bike `index`'s picture again from its model (its paint changed).
  void RefreshThumbnailPicture(int32_t index);
  // The picture of bike `index` (none outside the catalogue or headless).
  engine::TextureId GetThumbnailTexture(int32_t index) const;
  // The same by the bike's thumbnailName.
  engine::TextureId GetThumbnailTextureByName(std::string_view thumbnailName) const;

  ScrollLimits limits() const { return {minScroll, maxScroll}; }
  // The strip's offset now and the one it springs to.
  float ScrollOffset() const;
  float scrollTarget() const { return scrollTarget_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlaceContent();
  void SetOffset(float offset);
  void DrawPicture(int32_t index);
  void DrawPendingPictures(size_t count);
  std::vector<int32_t> pendingPictures_;  // catalogue indices, next first
  engine::Camera* StudioCamera();
  ui::Widget* content_ = nullptr;
  engine::Transform* strip_ = nullptr;  // the thumbnails' group inside the content
  float anchorOffset_ = 0;  // the offset at which the content's left edge meets the view's
  bool placed_ = false;
  std::vector<engine::RenderTargetId> pictures_;  // index = catalogue index
  engine::Camera* studioCamera_ = nullptr;
  float scrollTarget_ = 0;
  bool isSpringing_ = false;
  float visibleWidth_ = kAuthoredWidth - kClipMargin;
};

}  // namespace ls
