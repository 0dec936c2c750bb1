/*
 * Puts the survivor rig on an object and adds a renderer when the figure is to be drawn.
 */
#include "world/survivors/survivor_figure.h"

#include "art/rigs/survivor_rig.h"
#include "engine/anim/rig_file.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_renderer.h"
#include "engine/core/game_object.h"

void SurvivorFigure::Build(engine::GameObject& figure, const std::string& look, int sortingOrder, bool drawn) {
  auto rig = engine::anim::LoadRig(art::rigs::kSurvivorRig);
  if (!rig) return;
  auto& anim = figure.AddComponent<engine::anim::SkeletonAnimation>();
  anim.skeletonData = rig;
  // A look the rig doesn't know leaves the component's own animation name in place, and the figure
  // is still built.
  if (rig->FindAnimation(look)) anim.AnimationName = look;
  anim.Initialize();
  if (!drawn) return;
  figure.AddComponent<engine::anim::SkeletonRenderer>().sortingOrder = sortingOrder;
}
