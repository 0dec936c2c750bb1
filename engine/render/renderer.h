#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine::render {

/// One corner of a triangle: position in output pixels (origin top left, y
/// down), colour multiplied with the texture, texture coordinates 0..1.
struct Vertex {
  Vec2 position;
  Color color = Color::white();
  Vec2 uv;
};

enum class BlendMode { Alpha, Additive };

/// An 8-bit RGBA pixel as read back from the output.
struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Pixel&) const = default;
};

struct WindowOptions {
  std::string title = "Hill Horde";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool vsync = true;
};

/// The largest rectangle of the given aspect centred in a w × h area.
Rect LetterboxRect(int width, int height, float aspect);

/// Draws triangles to a window or to an offscreen surface. All drawing goes
/// through DrawGeometry, which batches consecutive calls that share a texture,
/// blend mode and clip rectangle into one SDL call.
///
/// The output is the 16:9 area the game lays out in (the whole surface when
/// headless, the letterboxed part of a window); coordinates are its pixels.
class Renderer {
 public:
  /// An SDL software renderer on a surface: needs no display.
  static std::unique_ptr<Renderer> CreateHeadless(int width = 1280, int height = 720);
  /// A headless renderer that takes every batch (textures bound, triangles and
  /// calls counted) and rasterises nothing: the output stays black. Measures
  /// the cost of preparing a frame without the software rasteriser's.
  static std::unique_ptr<Renderer> CreateDiscarding(int width = 1280, int height = 720);
  /// A resizable window with an accelerated renderer; null (and logged) without a display.
  static std::unique_ptr<Renderer> CreateWindow(const WindowOptions& options = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  static bool IsLive(uint64_t rendererId);
  uint64_t id() const { return id_; }
  bool isWindow() const { return window_ != nullptr; }
  bool discards() const { return discard_; }

  int width() const { return outputWidth_; }
  int height() const { return outputHeight_; }
  Vec2 outputSize() const { return {static_cast<float>(outputWidth_), static_cast<float>(outputHeight_)}; }
  /// A window's point (mouse coordinates) in output pixels.
  Vec2 WindowPointToOutput(Vec2 windowPoint) const;
  /// Recomputes the letterbox after the window changed size.
  void UpdateOutputSize();

  /// Starts a frame: the whole target (letterbox bars included) black, no clip.
  void BeginFrame();
  /// Draws what is batched; a window shows the frame.
  void EndFrame();

  /// Triangles; without indices the vertices are taken three at a time.
  void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices = {},
                    BlendMode blend = BlendMode::Alpha);
  void FillRect(Rect pixels, Color color);
  /// A line `thickness` pixels wide with square ends.
  void DrawLine(Vec2 from, Vec2 to, float thickness, Color color);
  /// Fills the output (or the current clip rectangle) with a colour.
  void Clear(Color color);

  /// Restricts drawing to the intersection with the current clip rectangle.
  void PushClipRect(Rect pixels);
  void PopClipRect();
  /// The current clip rectangle (the whole output when none is pushed).
  Rect clipRect() const;

  /// The output as RGBA rows, top to bottom.
  std::vector<uint8_t> ReadPixels();
  Pixel ReadPixel(int x, int y);
  /// Writes the output as a PNG; false (and logged) when it cannot.
  bool SaveScreenshot(const std::string& path);

  /// SDL calls made by Flush since the renderer was made (batching checks).
  long geometryCalls() const { return geometryCalls_; }
  long trianglesDrawn() const { return trianglesDrawn_; }
  /// Seconds spent inside SDL's drawing and read-back calls (for benchmarks that
  /// separate our cost from SDL's).
  double sdlSeconds() const { return sdlSeconds_; }

  SDL_Renderer* sdlRenderer() const { return renderer_; }
  /// Draws the batched triangles now.
  void Flush();

 private:
  Renderer();
  void ApplyClip();

  uint64_t id_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool ownsVideo_ = false;
  bool discard_ = false;
  int outputWidth_ = 0, outputHeight_ = 0;
  Rect letterbox_;

  std::vector<Rect> clips_;
  bool clipEmpty_ = false;

  const Texture* batchTexture_ = nullptr;
  SDL_Texture* batchSdlTexture_ = nullptr;
  BlendMode batchBlend_ = BlendMode::Alpha;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;
  long geometryCalls_ = 0;
  long trianglesDrawn_ = 0;
  double sdlSeconds_ = 0;
};

}  // namespace engine::render
