/*
 * Encodes the image into a string in memory and only then hands it to the file writer, so a failed
 * encode never reaches the disk.
 */
#include "engine/render/png.h"

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "stb_image_write.h"

namespace engine::render {

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
  std::string png;
  auto append = [](void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
  };
  // Sizes are tested before the encoder runs; rows must be packed, width × 4 bytes apart.
  if (width <= 0 || height <= 0 || !stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4)) {
    LogError("PNG encoding failed for " + path);
    return false;
  }
  std::string error;
  if (!platform::WriteFileAtomic(path, png, &error)) {
    LogError("PNG " + path + " not written: " + error);
    return false;
  }
  return true;
}

}  // namespace engine::render
