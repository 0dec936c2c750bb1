/*
 * Keeps painted pictures on disk so that a later run can read their pixels back instead of
 * painting them. A request goes through Pixels, which derives the file from the key, tries to read
 * it, and on a miss or a rejected file calls the painter and writes the result for next time.
 * Failures to read or write are logged and never reach the caller, who gets pixels either way. The
 * two counters are shared by the whole process and record which path each request took.
 */
#include "art/raster/art_cache.h"

#include <atomic>
#include <cstdio>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace art {
namespace {

namespace fs = std::filesystem;

// A kept picture: this header, then its pixels, rows top down.
constexpr char kMagic[8] = {'H', 'H', 'A', 'R', 'T', 'P', 'X', '1'};
// Written and read as raw memory, so the order and sizes of the fields are the file format. They
// add up to 8 + 16 + 8 + 16 = 48 bytes with no padding, which the assert below holds fast.
struct Header {
  char magic[8];
  uint64_t keyHi, keyLo;
  uint32_t width, height;
  uint64_t sumHi, sumLo;  // of the pixels
};
static_assert(sizeof(Header) == 48);

std::atomic<int> g_painted{0}, g_loaded{0};

ArtKey Checksum(const std::vector<uint8_t>& pixels) {
  ArtHasher h;
  h.Add(pixels.data(), pixels.size());
  return h.key();
}

std::optional<std::vector<uint8_t>> Read(const fs::path& file, const ArtKey& key, int width, int height) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const size_t bytes = static_cast<size_t>(width) * height * 4;
  Header h{};
  std::vector<uint8_t> pixels(bytes);
  // The peek rejects trailing bytes: a 24 × 20 picture must be exactly 48 + 1920 = 1968 bytes
  // long.
  bool whole = in.read(reinterpret_cast<char*>(&h), sizeof h) &&
               in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(bytes)) &&
               in.peek() == std::char_traits<char>::eof();
  bool ours = whole && std::equal(kMagic, kMagic + 8, h.magic) && h.keyHi == key.hi && h.keyLo == key.lo &&
              h.width == static_cast<uint32_t>(width) && h.height == static_cast<uint32_t>(height);
  // The pixels are hashed only once the header matches, so a foreign file is turned away cheaply.
  ArtKey sum = ours ? Checksum(pixels) : ArtKey{};
  if (!ours || sum.hi != h.sumHi || sum.lo != h.sumLo) {
    engine::LogInfo("Art cache: " + file.filename().string() + " is damaged or not this picture; painting it anew");
    return std::nullopt;
  }
  return pixels;
}

void Write(const fs::path& file, const ArtKey& key, int width, int height, const std::vector<uint8_t>& pixels) {
  std::error_code ec;
  // A failure here isn't checked, because opening the part file below then fails and is reported.
  fs::create_directories(file.parent_path(), ec);
  ArtKey sum = Checksum(pixels);
  Header h{};
  std::copy(kMagic, kMagic + 8, h.magic);
  h.keyHi = key.hi;
  h.keyLo = key.lo;
  h.width = static_cast<uint32_t>(width);
  h.height = static_cast<uint32_t>(height);
  h.sumHi = sum.hi;
  h.sumLo = sum.lo;
  // Written beside and renamed over, so a reader never meets half a file of ours.
  fs::path part = file;
  part += ".part";
  {
    // The inner block closes the stream, flushing its buffer, before the file is renamed.
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    if (!out) {
      engine::LogWarning("Art cache: couldn't write " + part.string());
      fs::remove(part, ec);
      return;
    }
  }
  fs::rename(part, file, ec);
  if (ec) {
    engine::LogWarning("Art cache: couldn't keep " + file.string() + ": " + ec.message());
    fs::remove(part, ec);
  }
}

}  // namespace

std::string ArtKey::Hex() const {
  // Two zero-padded halves of 16 digits and the terminator; the padding keeps every name the same
  // length.
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hi),
                static_cast<unsigned long long>(lo));
  return text;
}

fs::path ArtCache::FileOf(const ArtKey& key) { return engine::platform::CacheFolder() / "art" / (key.Hex() + ".px"); }

bool ArtCache::Has(const ArtKey& key, int width, int height) {
  std::error_code ec;
  auto size = fs::file_size(FileOf(key), ec);
  return !ec && size == sizeof(Header) + static_cast<size_t>(width) * height * 4;
}

std::vector<uint8_t> ArtCache::Pixels(const Canvas& canvas) {
  return Pixels(canvas.Key(), canvas.width(), canvas.height(), [&] { return canvas.ToRGBA8(); });
}

std::vector<uint8_t> ArtCache::Pixels(const ArtKey& key, int width, int height,
                                      const std::function<std::vector<uint8_t>()>& paint) {
  const fs::path file = FileOf(key);
  if (auto kept = Read(file, key, width, height)) {
    ++g_loaded;
    return std::move(*kept);
  }
  std::vector<uint8_t> pixels = paint();
  ++g_painted;
  // A result of another size is still returned but not kept, since Read would reject it on every
  // start.
  if (pixels.size() == static_cast<size_t>(width) * height * 4) Write(file, key, width, height, pixels);
  return pixels;
}

int ArtCache::paintedCount() { return g_painted.load(); }
int ArtCache::loadedCount() { return g_loaded.load(); }

void ArtCache::ResetCounts() {
  g_painted = 0;
  g_loaded = 0;
}

}  // namespace art
