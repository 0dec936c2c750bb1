/*
 * A recipe becomes a sprite once per name, either in one go or through steps that are run in
 * order. The steps share one Job holding the canvas, and the job table refers to it weakly, so
 * KeptPicture can take over a half-painted canvas while the steps exist. Both routes end in Make,
 * which gets its pixels through the art cache.
 */
#include "art/raster/kept_picture.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "art/raster/art_cache.h"
#include "art/raster/kept.h"

namespace art {
namespace {

using engine::render::SpritePtr;

SpritePtr Make(const PictureRecipe& recipe, const Canvas& c) {
  auto texture = engine::render::Texture::Create(c.width(), c.height(), ArtCache::Pixels(c));
  return engine::render::Sprite::Create(texture, recipe.name);
}

// A picture part way through its preparation steps.
struct Job {
  PictureRecipe recipe;
  std::optional<Canvas> drawn;
  bool paint = false;
};

// The jobs under way by name, so a picture wanted before its steps are done
// goes on from what they painted.
std::map<std::string, std::weak_ptr<Job>, std::less<>>& Jobs() {
  static std::map<std::string, std::weak_ptr<Job>, std::less<>> jobs;
  return jobs;
}

}  // namespace

SpritePtr KeptPicture(const PictureRecipe& recipe) {
  return *Kept::Get<SpritePtr>(recipe.name, [&] {
    auto found = Jobs().find(recipe.name);
    if (auto job = found != Jobs().end() ? found->second.lock() : nullptr; job && job->drawn) {
      SpritePtr made = Make(recipe, *job->drawn);
      // The steps still to come test for a canvas, so emptying it turns them into no-ops.
      job->drawn.reset();
      return made;
    }
    Canvas c(recipe.width, recipe.height);
    if (recipe.draw) recipe.draw(c);
    return Make(recipe, c);
  });
}

std::vector<std::function<void()>> KeptPictureSteps(PictureRecipe recipe, int parts) {
  auto job = std::make_shared<Job>(Job{std::move(recipe), std::nullopt, false});
  Jobs()[job->recipe.name] = job;
  std::vector<std::function<void()>> steps;
  parts = std::max(parts, 1);
  for (int part = 0; part < parts; ++part) {
    steps.push_back([job, part, parts] {
      if (part == 0) {
        // Leaves the job without a canvas, so the later steps do nothing either.
        if (Kept::Has(job->recipe.name)) return;
        Canvas& c = job->drawn.emplace(job->recipe.width, job->recipe.height);
        if (job->recipe.draw) job->recipe.draw(c);
        // Asked only after drawing, since the key is built from the recorded shapes.
        job->paint = !ArtCache::Has(c.Key(), c.width(), c.height());
      }
      if (!job->drawn || !job->paint) return;
      // The target is a running total: five shapes in two parts stop at 5 * 1 / 2 = 2, then at 5.
      job->drawn->Paint(job->drawn->shapeCount() * static_cast<size_t>(part + 1) / static_cast<size_t>(parts));
    });
  }
  steps.push_back([job] {
    if (job->drawn) KeptPicture(job->recipe);
    Jobs().erase(job->recipe.name);
  });
  return steps;
}

}  // namespace art
