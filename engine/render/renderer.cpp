/*
 * Collects triangles into batches and submits them through SDL to a window or an offscreen
 * surface. DrawGeometry appends to the current batch, and Flush sends it when the texture, blend
 * mode or clip changes, before pixels are read and at the end of a frame. Drawing belongs between
 * BeginFrame, which drops leftovers and resets the clips, and EndFrame, which presents.
 * Coordinates are output pixels counted from the top left of the letterboxed area, not of the
 * window.
 */
#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/render/png.h"

namespace engine::render {
namespace {

// Ids only count up and aren't reused, so a stale id can't match a new renderer that happens to
// get the same address.
uint64_t g_nextRendererId = 1;
std::vector<uint64_t>& LiveRenderers() {
  // Never destroyed: textures held in statics ask it while the program exits.
  static auto* live = new std::vector<uint64_t>();
  return *live;
}

// Rounds half away from zero as lround does: the float product plus a half is
// exact in double, so flooring it gives the same byte without a library call.
// Anything not above 0 (NaN too) is 0.
SDL_Color ToSdl(Color c) {
  auto ch = [](float v) {
    // For example 0.5 gives 127.5 and then 128, while 2 is capped at 1 and gives 255.
    float x = v > 0 ? std::min(v, 1.f) * 255.f : 0.f;
    return static_cast<uint8_t>(static_cast<double>(x) + 0.5);
  };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// Adds the time the enclosing scope takes to a counter.
class ScopeTimer {
 public:
  explicit ScopeTimer(double& total) : total_(total), start_(std::chrono::steady_clock::now()) {}
  ~ScopeTimer() { total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

 private:
  double& total_;
  std::chrono::steady_clock::time_point start_;
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that don't meet give a size of zero, never a negative one.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

// Fits the largest centred area of the given aspect. At 16:9, a 2000×900 window gives 1600×900 at
// x 200, and 1600×1000 gives 1600×900 at y 50. Sizes or aspects not above zero give an empty
// rectangle.
Rect LetterboxRect(int width, int height, float aspect) {
  if (width <= 0 || height <= 0 || aspect <= 0) return {0, 0, 0, 0};
  float w = static_cast<float>(width), h = static_cast<float>(height);
  if (w / h > aspect) {
    float lw = std::round(h * aspect);
    return {std::floor((w - lw) / 2), 0, lw, h};
  }
  float lh = std::round(w / aspect);
  return {0, std::floor((h - lh) / 2), w, lh};
}

Renderer::Renderer() : id_(g_nextRendererId++) { LiveRenderers().push_back(id_); }

// The SDL renderer goes before the surface or window it draws to, and the video subsystem last.
// The null checks matter because a Create function that fails halfway destroys its partly built
// object through here.
Renderer::~Renderer() {
  std::erase(LiveRenderers(), id_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Renderer::IsLive(uint64_t rendererId) {
  auto& live = LiveRenderers();
  return std::find(live.begin(), live.end(), rendererId) != live.end();
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(int width, int height) {
  std::unique_ptr<Renderer> r(new Renderer());
  // A size of zero or less becomes one pixel, so there is always an image to draw to.
  width = std::max(1, width);
  height = std::max(1, height);
  r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!r->surface_) {
    LogError(std::string("Headless surface failed: ") + SDL_GetError());
    return nullptr;
  }
  r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
  if (!r->renderer_) {
    LogError(std::string("Software renderer failed: ") + SDL_GetError());
    return nullptr;
  }
  r->UpdateOutputSize();
  return r;
}

std::unique_ptr<Renderer> Renderer::CreateDiscarding(int width, int height) {
  auto r = CreateHeadless(width, height);
  // Batching, texture uploads and the counters go on as usual; only the clear and the geometry
  // submission are skipped.
  if (r) r->discard_ = true;
  return r;
}

std::unique_ptr<Renderer> Renderer::CreateWindow(const WindowOptions& options) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    LogWarning("No display found");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogWarning(std::string("No display: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<Renderer> r(new Renderer());
  // Set as soon as the subsystem is up, so each early return below also shuts it down again.
  r->ownsVideo_ = true;
  // SDL falls back to drivers that show nothing; a window nobody sees is no window.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    LogWarning("No display: only the " + driver + " video driver is available");
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
  r->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!r->window_) {
    LogWarning(std::string("Window failed: ") + SDL_GetError());
    return nullptr;
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  r->renderer_ = SDL_CreateRenderer(r->window_, -1, rflags);
  if (!r->renderer_) r->renderer_ = SDL_CreateRenderer(r->window_, -1, 0);  // whatever the machine has
  if (!r->renderer_) {
    LogWarning(std::string("Window renderer failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(r->window_, 320, 180);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r->renderer_, &info);
  LogInfo(std::string("Window on ") + SDL_GetCurrentVideoDriver() + ", renderer " + (info.name ? info.name : "?"));
  r->UpdateOutputSize();
  return r;
}

void Renderer::UpdateOutputSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Only a window is held to 16:9; an offscreen surface uses its whole area.
  letterbox_ = window_ ? LetterboxRect(w, h, 16.f / 9.f) : Rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
  outputWidth_ = static_cast<int>(letterbox_.width);
  outputHeight_ = static_cast<int>(letterbox_.height);
}

// Converts window units to output pixels, which differ on high-density displays. If an 800-wide
// window has 1600 pixels, x 100 becomes 200, less the left bar. Points on the bars come out
// negative or beyond the output size, and are not clamped.
Vec2 Renderer::WindowPointToOutput(Vec2 p) const {
  if (!window_) return p;
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  float sx = ww > 0 ? static_cast<float>(pw) / ww : 1.f, sy = wh > 0 ? static_cast<float>(ph) / wh : 1.f;
  return {p.x * sx - letterbox_.x, p.y * sy - letterbox_.y};
}

void Renderer::BeginFrame() {
  ScopeTimer timer(sdlSeconds_);
  batchVertices_.clear();
  batchIndices_.clear();
  batchTexture_ = nullptr;
  batchSdlTexture_ = nullptr;
  clips_.clear();
  clipEmpty_ = false;
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (!discard_) SDL_RenderClear(renderer_);
  // The clear covers the whole target, bars included. From here on the viewport puts 0,0 at the
  // letterbox corner.
  SDL_Rect vp{static_cast<int>(letterbox_.x), static_cast<int>(letterbox_.y), outputWidth_, outputHeight_};
  SDL_RenderSetViewport(renderer_, &vp);
}

void Renderer::EndFrame() {
  // Flush runs its own timer, so the one here starts afterwards; the other way round the same time
  // would be counted twice.
  Flush();
  ScopeTimer timer(sdlSeconds_);
  if (window_) SDL_RenderPresent(renderer_);
}

void Renderer::Flush() {
  if (batchIndices_.empty()) return;
  ScopeTimer timer(sdlSeconds_);
  SDL_Texture* tex = batchSdlTexture_;
  // Textured triangles blend by the texture's mode and plain ones by the renderer's draw mode, so
  // both are set.
  if (tex) SDL_SetTextureBlendMode(tex, batchBlend_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(renderer_, batchBlend_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  if (!discard_) {
    SDL_RenderGeometry(renderer_, tex, batchVertices_.data(), static_cast<int>(batchVertices_.size()),
                       batchIndices_.data(), static_cast<int>(batchIndices_.size()));
  }
  ++geometryCalls_;
  trianglesDrawn_ += static_cast<long>(batchIndices_.size() / 3);
  batchVertices_.clear();
  batchIndices_.clear();
}

void Renderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                            BlendMode blend) {
  // With an empty clip nothing could show, so nothing is batched or uploaded.
  if (clipEmpty_ || vertices.empty()) return;
  if (texture && (texture->width() == 0 || texture->height() == 0)) return;
  bool sameBatch = !batchIndices_.empty() && texture == batchTexture_ && blend == batchBlend_;
  if (texture && texture->NeedsUpload(id_)) sameBatch = false;  // an upload must not reach triangles already batched
  if (!sameBatch) {
    // The old batch must go out before its texture and blend mode are replaced, or its triangles
    // would be drawn with the new ones.
    Flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    ScopeTimer timer(sdlSeconds_);  // uploads happen here
    batchSdlTexture_ = texture ? texture->Bind(renderer_, id_) : nullptr;
    // A texture that can't be bound drops the mesh before any vertex is stored.
    if (texture && !batchSdlTexture_) return;
  }
  // Meshes share one vertex array, so each index is shifted by the vertices already there: with 4
  // in the batch, index 2 of a new quad becomes 6.
  const int base = static_cast<int>(batchVertices_.size());
  const int count = static_cast<int>(vertices.size());
  batchVertices_.resize(batchVertices_.size() + vertices.size());
  // Taken after the resize, which may have moved the storage.
  SDL_Vertex* out = batchVertices_.data() + base;
  // Meshes mostly share one colour: convert it once per run.
  Color last = vertices[0].color;
  SDL_Color lastSdl = ToSdl(last);
  for (const Vertex& v : vertices) {
    if (!(v.color == last)) {
      last = v.color;
      lastSdl = ToSdl(last);
    }
    *out++ = SDL_Vertex{{v.position.x, v.position.y}, lastSdl, {v.uv.x, v.uv.y}};
  }
  if (indices.empty()) {
    const size_t at = batchIndices_.size();
    // Without indices, each three vertices in turn make a triangle and the remainder is left out:
    // 8 vertices give 6 indices.
    batchIndices_.resize(at + static_cast<size_t>(count / 3) * 3);
    int* idx = batchIndices_.data() + at;
    for (int i = 0; i < count / 3 * 3; ++i) *idx++ = base + i;
  } else {
    const size_t at = batchIndices_.size();
    // Makes room for every whole triangle and is cut back below to those that passed the range
    // check.
    batchIndices_.resize(at + indices.size() / 3 * 3);
    int* idx = batchIndices_.data() + at;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      int a = indices[i], b = indices[i + 1], c = indices[i + 2];
      if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;  // a bad triangle, not a crash
      *idx++ = base + a;
      *idx++ = base + b;
      *idx++ = base + c;
    }
    batchIndices_.resize(static_cast<size_t>(idx - batchIndices_.data()));
  }
}

void Renderer::FillRect(Rect r, Color color) {
  const Vertex v[4] = {{{r.x, r.y}, color, {}},
                       {{r.xMax(), r.y}, color, {}},
                       {{r.xMax(), r.yMax()}, color, {}},
                       {{r.x, r.yMax()}, color, {}}};
  // Both triangles share the diagonal from the top left to the bottom right corner.
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  DrawGeometry(nullptr, v, kQuad);
}

void Renderer::DrawLine(Vec2 from, Vec2 to, float thickness, Color color) {
  Vec2 d = (to - from).normalized();
  // Points that coincide give no direction, so no line is drawn, not even a dot.
  if (d == Vec2{}) return;
  Vec2 n = Vec2{-d.y, d.x} * (thickness / 2);
  Vec2 a = from - d * (thickness / 2), b = to + d * (thickness / 2);
  const Vertex v[4] = {{a + n, color, {}}, {b + n, color, {}}, {b - n, color, {}}, {a - n, color, {}}};
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  DrawGeometry(nullptr, v, kQuad);
}

// Fills only the current clip, and goes through the batch so it keeps its place among other
// drawing.
void Renderer::Clear(Color color) { FillRect(clipRect(), color); }

Rect Renderer::clipRect() const {
  if (!clips_.empty()) return clips_.back();
  return {0, 0, static_cast<float>(outputWidth_), static_cast<float>(outputHeight_)};
}

void Renderer::PushClipRect(Rect pixels) {
  // Triangles already batched belong to the old clip and must be drawn before it changes.
  Flush();
  // Whole pixels, covering every pixel the rectangle touches.
  float x0 = std::floor(pixels.x), y0 = std::floor(pixels.y);
  // A span from 10.4 to 15.6 becomes 10 to 16.
  Rect r{x0, y0, std::ceil(pixels.xMax()) - x0, std::ceil(pixels.yMax()) - y0};
  // Cut against the clip in force, so a nested clip can shrink the area but never widen it.
  clips_.push_back(Intersect(clipRect(), r));
  ApplyClip();
}

void Renderer::PopClipRect() {
  // A pop too many is logged and leaves the state as it was.
  if (clips_.empty()) {
    LogWarning("PopClipRect without a PushClipRect");
    return;
  }
  Flush();
  clips_.pop_back();
  ApplyClip();
}

void Renderer::ApplyClip() {
  if (clips_.empty()) {
    clipEmpty_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  // Kept as a flag so that DrawGeometry can turn meshes away before doing any work.
  clipEmpty_ = c.width <= 0 || c.height <= 0;
  SDL_Rect r{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.width), static_cast<int>(c.height)};
  SDL_RenderSetClipRect(renderer_, &r);
}

std::vector<uint8_t> Renderer::ReadPixels() {
  Flush();
  std::vector<uint8_t> out(static_cast<size_t>(outputWidth_) * outputHeight_ * 4);
  ScopeTimer timer(sdlSeconds_);
  // A null rectangle reads the viewport, so the bars are left out. After a failure the caller
  // still gets a buffer of full size.
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), outputWidth_ * 4) != 0) {
    LogError(std::string("Reading the frame failed: ") + SDL_GetError());
  }
  return out;
}

Pixel Renderer::ReadPixel(int x, int y) {
  Flush();
  // Coordinates outside the output return a default pixel instead of reaching SDL.
  if (x < 0 || y < 0 || x >= outputWidth_ || y >= outputHeight_) return {};
  uint8_t p[4] = {0, 0, 0, 0};
  SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, p, 4);
  return {p[0], p[1], p[2], p[3]};
}

bool Renderer::SaveScreenshot(const std::string& path) {
  std::vector<uint8_t> pixels = ReadPixels();
  // Alpha is every fourth byte, starting at index 3.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // a screen has no transparency
  if (!WritePng(path, outputWidth_, outputHeight_, pixels.data())) return false;
  LogInfo("Screenshot written to " + path);
  return true;
}

}  // namespace engine::render
