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

SpritePtr Make(const PictureSpec& spec, const Canvas& c) {
  auto texture = engine::render::Texture::Create(c.width(), c.height(), ArtCache::Pixels(c));
  return engine::render::Sprite::Create(texture, spec.name);
}

// A picture part way through its preparation steps.
struct Job {
  PictureSpec spec;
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

SpritePtr KeptPicture(const PictureSpec& spec) {
  return *Kept::Get<SpritePtr>(spec.name, [&] {
    auto found = Jobs().find(spec.name);
    if (auto job = found != Jobs().end() ? found->second.lock() : nullptr; job && job->drawn) {
      SpritePtr made = Make(spec, *job->drawn);
      job->drawn.reset();
      return made;
    }
    Canvas c(spec.width, spec.height);
    if (spec.draw) spec.draw(c);
    return Make(spec, c);
  });
}

std::vector<std::function<void()>> KeptPictureSteps(PictureSpec spec, int parts) {
  auto job = std::make_shared<Job>(Job{std::move(spec), std::nullopt, false});
  Jobs()[job->spec.name] = job;
  std::vector<std::function<void()>> steps;
  parts = std::max(parts, 1);
  for (int part = 0; part < parts; ++part) {
    steps.push_back([job, part, parts] {
      if (part == 0) {
        if (Kept::Has(job->spec.name)) return;
        Canvas& c = job->drawn.emplace(job->spec.width, job->spec.height);
        if (job->spec.draw) job->spec.draw(c);
        job->paint = !ArtCache::Has(c.Key(), c.width(), c.height());
      }
      if (!job->drawn || !job->paint) return;
      job->drawn->Paint(job->drawn->shapeCount() * static_cast<size_t>(part + 1) / static_cast<size_t>(parts));
    });
  }
  steps.push_back([job] {
    if (job->drawn) KeptPicture(job->spec);
    Jobs().erase(job->spec.name);
  });
  return steps;
}

}  // namespace art
