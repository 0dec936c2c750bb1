#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "art/raster/art_hash.h"
#include "art/raster/canvas.h"

namespace art {

/// Pictures painted once per version of the art code: the pixels of every
/// picture painted at first need are kept in the cache folder's "art" folder,
/// one file per picture named by its key, so a later start reads them back
/// instead of painting. A file that is damaged, cut short or made for another
/// picture is never trusted: it is ignored, repainted and written anew.
class ArtCache {
 public:
  ArtCache() = delete;

  /// The canvas's RGBA8 pixels, read back when a sound copy is kept, else painted and kept.
  static std::vector<uint8_t> Pixels(const Canvas& canvas);
  /// The same for a picture of many canvases (an atlas): `key` names it
  /// exactly, `paint` makes its width × height pixels when no copy is kept.
  static std::vector<uint8_t> Pixels(const ArtKey& key, int width, int height,
                                     const std::function<std::vector<uint8_t>()>& paint);

  /// Whether a file of the right size is kept for the key (a cheap look: reading checks it).
  static bool Has(const ArtKey& key, int width, int height);
  /// Where the picture of this key is kept.
  static std::filesystem::path FileOf(const ArtKey& key);

  /// Pictures painted and pictures read back since the start or the last ResetCounts.
  static int paintedCount();
  static int loadedCount();
  static void ResetCounts();
};

}  // namespace art
