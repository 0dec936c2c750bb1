/*
 * Keeps a picture's pixels in memory and makes the SDL copy only when it is bound for drawing.
 * Changing the pixels just raises `version_`; Bind compares that number, the renderer's id and the
 * size with those of the last upload, then reuses, refills or recreates the copy. The fields that
 * describe the copy are mutable, so the const Bind can update them.
 */
#include "engine/render/texture.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine::render {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, TextureFilter filter) : filter_(filter) {
  SetPixels(width, height, std::move(rgba));
}

Texture::~Texture() { Release(); }

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_ = std::move(rgba);
  // The buffer ends up at exactly width × height × 4 bytes whatever was passed in: 16 for a 2×2
  // picture, with a longer buffer cut off. Write counts on that size.
  pixels_.resize(static_cast<size_t>(width_) * height_ * 4, 0);
  ++version_;
}

void Texture::filter(TextureFilter f) {
  if (f == filter_) return;
  filter_ = f;
  filterDirty_ = true;
}

void Texture::streaming(bool on) {
  if (on == streaming_) return;
  streaming_ = on;
  // The renderer's copy was made for the other kind of access.
  Release();
}

void Texture::Write() const {
  if (!streaming_) {
    SDL_UpdateTexture(uploaded_, nullptr, pixels_.data(), width_ * 4);
    return;
  }
  void* dst = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(uploaded_, nullptr, &dst, &pitch) != 0) {
    SDL_UpdateTexture(uploaded_, nullptr, pixels_.data(), width_ * 4);
    return;
  }
  // Locked rows may be wider than the picture's, so `pitch` steps the target and `row` the source.
  const size_t row = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    std::memcpy(static_cast<uint8_t*>(dst) + static_cast<size_t>(y) * pitch, pixels_.data() + y * row, row);
  }
  SDL_UnlockTexture(uploaded_);
}

void Texture::Release() const {
  // SDL frees a renderer's textures with it; only a live renderer's copy is ours to free.
  if (uploaded_ && Renderer::IsLive(uploadedTo_)) SDL_DestroyTexture(uploaded_);
  uploaded_ = nullptr;
  uploadedTo_ = 0;
}

SDL_Texture* Texture::Bind(SDL_Renderer* renderer, uint64_t rendererId) const {
  if (width_ == 0 || height_ == 0) return nullptr;
  // A failure blocks only this version on this renderer; new pixels or another renderer id lead to
  // a new attempt.
  if (failedVersion_ == version_ && uploadedTo_ == rendererId) return nullptr;
  if (uploaded_ && uploadedTo_ == rendererId && uploadedVersion_ == version_) {
    if (filterDirty_) {
      SDL_SetTextureScaleMode(uploaded_, filter_ == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
      filterDirty_ = false;
    }
    return uploaded_;
  }
  // A copy of the right size on the same renderer is kept and only refilled.
  if (uploaded_ && (uploadedTo_ != rendererId || uploadedWidth_ != width_ || uploadedHeight_ != height_)) Release();
  if (!uploaded_) {
    uploaded_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                  streaming_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!uploaded_) {
      LogError("Texture upload of " + std::to_string(width_) + "x" + std::to_string(height_) +
               " failed: " + SDL_GetError());
      failedVersion_ = version_;
      uploadedTo_ = rendererId;
      return nullptr;
    }
    uploadedTo_ = rendererId;
    uploadedWidth_ = width_;
    uploadedHeight_ = height_;
    SDL_SetTextureBlendMode(uploaded_, SDL_BLENDMODE_BLEND);
    // A new SDL texture knows nothing of `filter_`, so the scale mode has to be set again below.
    filterDirty_ = true;
  }
  Write();
  uploadedVersion_ = version_;
  ++uploads_;
  if (filterDirty_) {
    SDL_SetTextureScaleMode(uploaded_, filter_ == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    filterDirty_ = false;
  }
  return uploaded_;
}

}  // namespace engine::render
