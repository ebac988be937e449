// An unchanged frame may be left on screen, so the fingerprint must move with anything that
// changes the picture, and stay put when nothing does.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/frame_signature.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/null_renderer.h"
#include "engine/render/particle_emitter.h"

namespace ls::engine {
namespace {

// A small scene with one of each thing that the change table touches: a camera, a box with its own
// material, a point light and a canvas. The engine owns the objects, and the pointers are borrowed
// so that tests can alter the scene between signatures.
class FrameSignatureTest : public testing::Test {
 protected:
  void SetUp() override {
    renderer_ = &engine_.AddSystem(std::make_unique<NullRenderer>());
    renderer_->SetScreenSize(1280, 720);
    GameObject& c = engine_.CreateObject("cam");
    c.tag = "MainCamera";
    camera_ = &c.AddComponent<Camera>();
    material_ = MakeMaterial("paint");
    GameObject& box = engine_.CreateObject("box");
    box.transform().localPosition = {0, 0, 10};
    box_ = &box.AddComponent<MeshRenderer>(renderer_->CreateMesh(meshes::Box({1, 1, 1})), material_);
    GameObject& lamp = engine_.CreateObject("lamp");
    lamp.transform().localPosition = {1, 2, 9};
    lamp_ = &lamp.AddComponent<Light>(LightType::Point);
  }
  uint64_t Signature() {
    // The signature reads the plan and not the live scene, so the plan must be built anew each
    // time; otherwise a moved object would go unnoticed.
    renderer_->BuildPlan();
    return FrameSignature(renderer_->plan(), canvas_, renderer_->settings(), 1280, 720, 1.f);
  }
  Engine engine_{1};
  NullRenderer* renderer_ = nullptr;
  Camera* camera_ = nullptr;
  MaterialRef material_;
  MeshRenderer* box_ = nullptr;
  Light* lamp_ = nullptr;
  Canvas canvas_;
};

TEST_F(FrameSignatureTest, StaysWhileNothingChangesAndMovesWithWhatShows) {
  canvas_.AddRect({10, 10}, {100, 40}, Color::White());
  const uint64_t still = Signature();
  // Zero is kept for frames that must be drawn, as the particle test below shows, so an ordinary
  // frame must not produce it.
  ASSERT_NE(still, 0u);
  EXPECT_EQ(Signature(), still) << "the same frame twice";

  struct Change {
    const char* what;
    // An empty undo leaves the change in place for the rows that follow.
    std::function<void()> apply, undo;
  };
  const Change changes[] = {
      {"the camera moves", [&] { camera_->transform().localPosition.x += 0.001f; },
       [&] { camera_->transform().localPosition.x -= 0.001f; }},
      {"the model moves", [&] { box_->transform().localPosition.y = 0.5f; }, [&] { box_->transform().localPosition.y = 0; }},
      {"a material property changes", [&] { material_->SetColor(Color(1, 0, 0)); }, [] {}},
      {"a material flag changes", [&] { material_->doubleSided = true; }, [&] { material_->doubleSided = false; }},
      {"a lamp dims", [&] { lamp_->intensity = 0.5f; }, [&] { lamp_->intensity = 1; }},
      {"the fog changes", [&] { renderer_->settings().fogColor = Color(0, 0, 1); }, [] {}},
      {"a widget fades", [&] {
         // Clearing first leaves one rectangle at half alpha; without it the new one would be
         // added to the opaque one.
         canvas_.Clear();
         canvas_.AddRect({10, 10}, {100, 40}, Color(1, 1, 1, 0.5f));
       }, [] {}},
  };
  uint64_t before = still;
  for (const Change& c : changes) {
    c.apply();
    const uint64_t now = Signature();
    EXPECT_NE(now, before) << c.what;
    c.undo();
    // Taken afresh and not compared with still, because the colour, fog and widget changes are not
    // undone and carry over. Each row is thus measured against the state just before it.
    before = Signature();
  }
}

TEST_F(FrameSignatureTest, LiveParticlesAlwaysDraw) {
  auto& smoke = engine_.CreateObject("smoke").AddComponent<ParticleEmitter>();
  smoke.Emit(4);
  // Two zeros in a row do not mean an unchanged picture: zero is the answer while particles are
  // alive, even if nothing else in the scene has moved.
  EXPECT_EQ(Signature(), 0u);
}

}  // namespace
}  // namespace ls::engine
