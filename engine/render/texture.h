#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

enum class TextureFilter { Linear, Nearest };

/// An RGBA8 picture (straight alpha, rows top to bottom). It keeps its pixels,
/// so it can be made before any renderer exists; it is uploaded to the renderer
/// that first draws it and again only after its pixels change.
class Texture {
 public:
  /// `rgba` holds width × height × 4 bytes; a shorter buffer is padded with transparent pixels.
  Texture(int width, int height, std::vector<uint8_t> rgba, TextureFilter filter = TextureFilter::Linear);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(int width, int height, std::vector<uint8_t> rgba,
                                         TextureFilter filter = TextureFilter::Linear) {
    return std::make_shared<Texture>(width, height, std::move(rgba), filter);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }

  /// Replaces the picture (the size may change); uploaded again on its next draw.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  /// The pixels to change in place (the size stays); uploaded again on its next draw.
  std::vector<uint8_t>& EditPixels() {
    ++version_;
    return pixels_;
  }
  /// A picture that changes from frame to frame goes to the renderer as a
  /// streaming texture, written by locking it, rather than as a static one.
  bool streaming() const { return streaming_; }
  void streaming(bool on);
  TextureFilter filter() const { return filter_; }
  void filter(TextureFilter f);

  /// How often the pixels went to a renderer (tests and benchmarks check that
  /// unchanged textures are not uploaded again).
  int uploadCount() const { return uploads_; }

  bool NeedsUpload(uint64_t rendererId) const {
    if (failedVersion_ == version_ && uploadedTo_ == rendererId) return false;
    return uploadedTo_ != rendererId || uploadedVersion_ != version_ || !uploaded_;
  }
  /// The renderer's copy, uploading first when needed; null for an empty texture.
  SDL_Texture* Bind(SDL_Renderer* renderer, uint64_t rendererId) const;

 private:
  void Release() const;
  /// The pixels into the renderer's copy (bound already).
  void Write() const;

  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  TextureFilter filter_;
  bool streaming_ = false;
  uint64_t version_ = 1;
  mutable SDL_Texture* uploaded_ = nullptr;
  mutable uint64_t uploadedTo_ = 0;
  mutable uint64_t uploadedVersion_ = 0;
  mutable int uploadedWidth_ = 0, uploadedHeight_ = 0;
  mutable bool filterDirty_ = false;
  mutable int uploads_ = 0;
  mutable uint64_t failedVersion_ = 0;  // an upload that failed is not retried until the pixels change
};

}  // namespace engine::render
