#include "art/raster/kept_picture.h"

#include <memory>
#include <optional>

#include "art/raster/art_cache.h"
#include "art/raster/kept.h"

namespace art {
namespace {

using engine::render::SpritePtr;

SpritePtr Make(const PictureSpec& spec, const Canvas& c) {
  auto texture = engine::render::Texture::Create(c.width(), c.height(), ArtCache::Pixels(c));
  return engine::render::Sprite::Create(texture, spec.name);
}

}  // namespace

SpritePtr KeptPicture(const PictureSpec& spec) {
  return *Kept::Get<SpritePtr>(spec.name, [&] {
    Canvas c(spec.width, spec.height);
    if (spec.draw) spec.draw(c);
    return Make(spec, c);
  });
}

std::vector<std::function<void()>> KeptPictureSteps(PictureSpec spec) {
  auto shared = std::make_shared<PictureSpec>(std::move(spec));
  auto drawn = std::make_shared<std::optional<Canvas>>();
  return {
      [shared, drawn] {
        if (Kept::Has(shared->name)) return;
        Canvas& c = drawn->emplace(shared->width, shared->height);
        if (shared->draw) shared->draw(c);
        if (!ArtCache::Has(c.Key(), c.width(), c.height())) c.Paint();
      },
      [shared, drawn] {
        if (!drawn->has_value()) return;
        Kept::Get<SpritePtr>(shared->name, [&] { return Make(*shared, **drawn); });
        drawn->reset();
      },
  };
}

}  // namespace art
