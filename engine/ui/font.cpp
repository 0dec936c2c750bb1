/*
 * Opens fonts through SDL_ttf, keeps their glyphs in texture atlases for drawing and supplies the
 * metrics for text layout. FontLibrary::Get caches one face per pixel size and weight in a
 * process-wide Library. A face renders a glyph the first time it is asked for, packs it into a
 * page in memory, and Page brings the texture up to date when it is requested. FontMeasurer uses
 * the same faces, so measuring text already fills the atlas, and it turns to a fallback measurer
 * when no face can be opened.
 */
#include "engine/ui/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/log.h"
#include "engine/ui/text_sprites.h"

namespace engine::ui {
namespace {

// Atlas pages are square; at four bytes a pixel each takes 512 * 512 * 4 = 1,048,576 bytes of
// memory.
constexpr int kPageSize = 512;

// A null entry in `faces` records a font that could not be opened, and `failed` a library that
// could not start, so neither is tried again.
struct Library {
  bool initialised = false;
  bool failed = false;
  std::string dir;
  std::map<std::pair<int, bool>, std::unique_ptr<FontFace>> faces;

  ~Library() {
    // Faces close their fonts when destroyed, which has to happen before TTF_Quit. Left to member
    // destruction, it would come after.
    faces.clear();
    if (initialised) TTF_Quit();
  }
  bool Init() {
    if (initialised) return true;
    if (failed) return false;
    // Read once, so a later change of the environment has no effect after a successful start.
    dir = FontLibrary::fontDirectory();
    if (TTF_Init() != 0) {
      LogError(std::string("Fonts: SDL_ttf failed to start: ") + TTF_GetError());
      failed = true;
      return false;
    }
    initialised = true;
    return true;
  }
};

Library& Lib() {
  static Library lib;
  return lib;
}

}  // namespace

// ---- faces ----

FontFace::FontFace(_TTF_Font* font, int pixelSize, bool bold) : font_(font), pixelSize_(pixelSize), bold_(bold) {
  ascent_ = static_cast<float>(TTF_FontAscent(font_));
  // SDL_ttf gives the descent as a negative number below the baseline; here it is kept positive.
  descent_ = static_cast<float>(-TTF_FontDescent(font_));
  lineHeight_ = static_cast<float>(TTF_FontLineSkip(font_));
}

FontFace::~FontFace() {
  // The face owns the font handle it was constructed with.
  if (font_) TTF_CloseFont(font_);
}

// Packs glyphs left to right on shelves, with a free pixel between neighbours so that filtering
// does not mix them. From x = 1, a glyph 10 wide puts the next one at 12. Only the last page is
// filled, and a glyph over 510 pixels either way is refused.
bool FontFace::Place(int w, int h, int& page, int& x, int& y) {
  if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
  if (pages_.empty()) pages_.emplace_back();
  AtlasPage* p = &pages_.back();
  if (p->x + w + 1 > kPageSize) {  // next shelf
    p->x = 1;
    p->y += p->rowHeight + 1;
    p->rowHeight = 0;
  }
  if (p->y + h + 1 > kPageSize) {
    pages_.emplace_back();
    // The new page is now the current one, so `p` must be taken again before anything is placed.
    p = &pages_.back();
  }
  if (p->pixels.empty()) p->pixels.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
  page = static_cast<int>(pages_.size()) - 1;
  x = p->x;
  y = p->y;
  p->x += w + 1;
  p->rowHeight = std::max(p->rowHeight, h);
  return true;
}

// Results are stored under the requested character even when a substitute is shown, so a missing
// character is resolved only once.
const FontFace::Glyph& FontFace::GetGlyph(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  char32_t shown = cp;
  if (!TTF_GlyphIsProvided32(font_, shown)) shown = TTF_GlyphIsProvided32(font_, U'\uFFFD') ? U'\uFFFD' : U'?';
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  TTF_GlyphMetrics32(font_, shown, &minx, &maxx, &miny, &maxy, &advance);
  g.advance = static_cast<float>(advance);
  // Glyphs without width, such as a space, get no bitmap and keep only their advance.
  SDL_Surface* s = maxx > minx ? TTF_RenderGlyph32_Blended(font_, shown, SDL_Color{255, 255, 255, 255}) : nullptr;
  if (s) {
    SDL_Surface* argb =
        s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
      SDL_LockSurface(argb);
      auto alphaAt = [&](int x, int y) {
        auto* row = static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch;
        return static_cast<uint8_t>(reinterpret_cast<const uint32_t*>(row)[x] >> 24);
      };
      // Keep only the rows that show something.
      int y0 = argb->h, y1 = -1;
      // One visible pixel settles a row. A fully transparent bitmap leaves y1 at -1, below y0, and
      // nothing is placed.
      for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
          if (alphaAt(x, y)) {
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
            break;
          }
        }
      }
      int page, px, py;
      if (y1 >= y0 && Place(argb->w, y1 - y0 + 1, page, px, py)) {
        AtlasPage& p = pages_[static_cast<size_t>(page)];
        for (int y = y0; y <= y1; ++y) {
          for (int x = 0; x < argb->w; ++x) {
            // For a glyph placed at (1, 1), the first pixel lands at byte (1 * 512 + 1) * 4 =
            // 2052.
            uint8_t* dst = &p.pixels[(static_cast<size_t>(py + y - y0) * kPageSize + static_cast<size_t>(px + x)) * 4];
            // White with the coverage in alpha lets the text colour be applied by tinting.
            dst[0] = dst[1] = dst[2] = 255;
            dst[3] = alphaAt(x, y);
          }
        }
        p.dirty = true;
        g.page = page;
        g.width = argb->w;
        g.height = y1 - y0 + 1;
        g.left = static_cast<float>(std::min(0, minx));
        // Height of the first kept row above the baseline: with an ascent of 15 and 4 empty rows
        // trimmed, top is 11.
        g.top = ascent_ - static_cast<float>(y0);
        g.uv = {static_cast<float>(px) / kPageSize, static_cast<float>(py) / kPageSize,
                static_cast<float>(g.width) / kPageSize, static_cast<float>(g.height) / kPageSize};
        ++rasterised_;
      }
      SDL_UnlockSurface(argb);
      // Without a conversion `argb` is `s` itself, which is freed below.
      if (argb != s) SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(s);
  }
  return glyphs_.emplace(cp, g).first->second;
}

float FontFace::Kerning(char32_t left, char32_t right) {
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, left, right));
}

// Uploads the whole page when glyphs were added since the last call, so fetch the glyphs first.
// The page keeps ownership of the texture; an index out of range gives null.
const render::Texture* FontFace::Page(int page) {
  if (page < 0 || page >= static_cast<int>(pages_.size())) return nullptr;
  AtlasPage& p = pages_[static_cast<size_t>(page)];
  if (!p.texture) {
    p.texture = render::Texture::Create(kPageSize, kPageSize, p.pixels);
    p.dirty = false;
  } else if (p.dirty) {
    p.texture->SetPixels(kPageSize, kPageSize, p.pixels);
    p.dirty = false;
  }
  return p.texture.get();
}

// ---- the library ----

std::string FontLibrary::fontDirectory() {
  // The environment wins if it is not empty, and is taken without looking for the font file there.
  if (const char* env = std::getenv("HILLHORDE_FONT_DIR"); env && *env) return env;
  for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF"}) {
    if (std::filesystem::exists(std::filesystem::path(d) / "DejaVuSans.ttf")) return d;
  }
  return "/usr/share/fonts/truetype/dejavu";
}

bool FontLibrary::available() { return Get(16, false) != nullptr; }

FontFace* FontLibrary::Get(int pixelSize, bool bold) {
  Library& lib = Lib();
  if (!lib.Init()) return nullptr;
  // Clamped before the key is made, so sizes 1000 and 5000 share one face.
  pixelSize = std::clamp(pixelSize, 1, 1000);
  auto key = std::make_pair(pixelSize, bold);
  auto it = lib.faces.find(key);
  if (it != lib.faces.end()) return it->second.get();
  std::string path = lib.dir + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) {
    static bool warned = false;
    if (!warned) LogError("Fonts: cannot open " + path + ": " + TTF_GetError() + " (install fonts-dejavu-core)");
    warned = true;
    // Remembers the failure, so later calls return null without touching the disk.
    lib.faces[key] = nullptr;
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  auto face = std::make_unique<FontFace>(f, pixelSize, bold);
  FontFace* raw = face.get();
  lib.faces[key] = std::move(face);
  return raw;
}

long FontLibrary::TotalRasterised() {
  long n = 0;
  for (auto& [key, face] : Lib().faces) n += face ? face->rasterised() : 0;
  return n;
}

// ---- measuring ----

FontFace* FontMeasurer::Face(float size, bool bold) const {
  // Rounds to whole pixels: size 15 at scale 1.5 is 22.5 and opens the 23 pixel face. Callers
  // divide the metrics by the scale to get back to layout units.
  return FontLibrary::Get(std::max(1, static_cast<int>(std::lround(size * scale_))), bold);
}

float FontMeasurer::Advance(char32_t cp, float size, bool bold) const {
  FontFace* f = Face(size, bold);
  return f ? f->GetGlyph(cp).advance / scale_ : fallback_.Advance(cp, size, bold);
}

float FontMeasurer::Kerning(char32_t left, char32_t right, float size, bool bold) const {
  FontFace* f = Face(size, bold);
  // Without a face there is no kerning, rather than a fallback value.
  return f ? f->Kerning(left, right) / scale_ : 0;
}

float FontMeasurer::Ascent(float size, bool bold) const {
  FontFace* f = Face(size, bold);
  return f ? f->ascent() / scale_ : fallback_.Ascent(size, bold);
}

float FontMeasurer::Descent(float size, bool bold) const {
  FontFace* f = Face(size, bold);
  return f ? f->descent() / scale_ : fallback_.Descent(size, bold);
}

float FontMeasurer::LineHeight(float size, bool bold) const {
  FontFace* f = Face(size, bold);
  return f ? f->lineHeight() / scale_ : fallback_.LineHeight(size, bold);
}

Vec2 FontMeasurer::SpriteSize(int index, float size) const {
  render::SpritePtr s = TextSprite(index, sprites_);
  // Sprites stand slightly taller than the text size and keep their proportions: a 64 by 32 sprite
  // at size 20 measures 42 by 21. A missing one takes a square.
  float h = size * 1.05f;
  if (!s || s->rect.height <= 0) return {h, h};
  return {h * s->rect.width / s->rect.height, h};
}

}  // namespace engine::ui
