/*
 * Lays out zombie rigs in rows, one figure per skin, and labels each with its skin name. Each row
 * loads its rig, draws a ground strip and creates its figures, whose AnimationTour then switches
 * animations on a timer. Label positions are gathered in world units along the way and turned into
 * canvas units at the end.
 */
#include "scenes/zombie_demo.h"

#include <string>
#include <vector>

#include "art/palette.h"
#include "art/rigs/rig_set.h"
#include "engine/anim/rig_file.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/shape_renderer.h"
#include "scenes/ui_build.h"

namespace scenes {
namespace {

using engine::Vec2;
namespace anim = engine::anim;
namespace pal = art::palette;

// Plays every animation of its rig in turn, a few seconds each.
class AnimationTour : public engine::Component {
 public:
  float secondsEach = 2.5f;
  void Start() override { Next(); }
  void Update() override {
    left_ -= engine::time().deltaTime;
    if (left_ <= 0) Next();
  }

 private:
  // Starts the next animation on track 0, looping, with a 0.2 second blend from the last. The
  // index only grows and the remainder wraps it: three animations play as 0, 1, 2, 0. If the
  // skeleton is not valid or has no animations, the timer stays run out and Update tries again
  // next frame.
  void Next() {
    auto* a = GetComponent<anim::SkeletonAnimation>();
    if (!a || !a->valid()) return;
    const auto& list = a->skeleton().data().animations;
    if (list.empty()) return;
    a->state().SetAnimation(0, list[static_cast<size_t>(index_ % list.size())], true).mixDuration = 0.2f;
    ++index_;
    left_ = secondsEach;
  }
  size_t index_ = 0;
  float left_ = 0;
};

// A run of skins from one rig at ground height y; from is included and to is not, so 0 to 7 shows
// seven.
struct Row {
  const char* rig;
  float y;
  float spacing;
  size_t from, to;  // skins shown
};

}  // namespace

void BuildZombieDemoScene(engine::Scene& scene) {
  engine::GameObject& camera = scene.CreateGameObject("Main Camera");
  auto& cam = camera.AddComponent<engine::render::Camera>();
  cam.orthographicSize = 11.4f;
  cam.backgroundColor = pal::sky;
  camera.transform().position({0, 8.3f});

  // Ground strips under each row.
  const Row rows[] = {
      {art::rigs::kSmallZombieRig, 17.0f, 4.3f, 0, 7},  {art::rigs::kSmallZombieRig, 13.1f, 4.3f, 7, 14},
      {art::rigs::kSmallZombieRig, 9.2f, 4.3f, 14, 20}, {art::rigs::kBigZombieRig, 4.4f, 4.3f, 0, 7},
      {art::rigs::kLargeZombieRig, -1.4f, 3.9f, 0, 4},  {art::rigs::kBossZombieRig, -1.4f, 4.6f, 0, 4}};
  engine::ui::RectTransform& canvas = ui_build::MakeCanvas(scene);
  std::vector<std::pair<Vec2, std::string>> labels;
  for (size_t r = 0; r < std::size(rows); ++r) {
    const Row& row = rows[r];
    auto data = anim::LoadRig(row.rig);
    if (!data) continue;
    // A rig with fewer skins than the row asks for gives a shorter row.
    size_t to = std::min(row.to, data->skins.size());
    float width = static_cast<float>(to - row.from - 1) * row.spacing;
    // Rows are centred by default: seven figures 4.3 apart span 25.8, so the first stands at
    // -12.9. Rows 4 and 5 share one height and get fixed starts side by side, so these indices
    // must follow any reordering of the table.
    float x0 = r == 4 ? -17.5f : r == 5 ? 2.2f : -width / 2;
    engine::GameObject& ground = scene.CreateGameObject("ground");
    auto& g = ground.AddComponent<engine::render::ShapeRenderer>();
    float gx0 = x0 - 1.2f, gx1 = x0 + width + 1.2f;
    const Vec2 strip[] = {{gx0, row.y - 0.55f}, {gx1, row.y - 0.55f}, {gx1, row.y}, {gx0, row.y}};
    g.AddPolygonGradient(strip, pal::grass, pal::dirt);
    g.sortingOrder = -10;
    for (size_t s = row.from; s < to; ++s) {
      const std::string& look = data->skins[s].name;
      engine::GameObject& o = scene.CreateGameObject(std::string(row.rig) + " " + look);
      o.transform().position({x0 + static_cast<float>(s - row.from) * row.spacing, row.y});
      auto& a = o.AddComponent<anim::SkeletonAnimation>();
      a.skeletonData = data;
      a.initialSkinName = look;
      o.AddComponent<anim::SkeletonRenderer>();
      auto& tour = o.AddComponent<AnimationTour>();
      // Times of 2.5, 2.6 and 2.7 seconds make neighbours drift out of step.
      tour.secondsEach = 2.5f + 0.1f * static_cast<float>(s % 3);
      labels.push_back({o.transform().position() + Vec2{0, -0.75f}, look});
    }
  }
  // Names under the figures, placed by the camera's projection (the camera stays put).
  engine::Vec2 out = engine::render::RenderSystem::Get().outputSize();
  for (auto& [at, text] : labels) {
    Vec2 px = cam.worldToOutputPixels().Point(at);
    // Pixels count down from the top left, canvas units up from the centre of 1920 by 1080. In a
    // 1280 by 720 output, pixel (640, 180) becomes (0, 270).
    Vec2 centre{px.x / out.x * 1920 - 960, 540 - px.y / out.y * 1080};
    ui_build::Label(ui_build::Box(text, canvas, centre, {240, 40}), text, 24, pal::ink);
  }
}

}  // namespace scenes
