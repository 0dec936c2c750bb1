#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace art {

/// A 128-bit name for a picture: equal keys mean equal pixels.
struct ArtKey {
  uint64_t hi = 0, lo = 0;
  bool operator==(const ArtKey&) const = default;
  /// 32 lower-case hex digits, for file names.
  std::string Hex() const;
};

/// Hashes bytes into an ArtKey. Two independent 64-bit lanes, so a collision
/// needs both to collide; fast enough to run over whole pictures as a checksum.
class ArtHasher {
 public:
  void Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; p += 8, size -= 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      Word(w);
    }
    if (size > 0) {
      uint64_t w = 0;
      std::memcpy(&w, p, size);
      Word(w ^ (static_cast<uint64_t>(size) << 56));
    }
  }
  void Add(std::string_view text) {
    Add(text.data(), text.size());
    Word(text.size());
  }
  template <class T>
  void AddValue(const T& value) {
    static_assert(std::is_trivially_copyable_v<T> && std::has_unique_object_representations_v<T>,
                  "hash plain values without padding");
    Add(&value, sizeof value);
  }
  void AddFloat(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    Word(bits);
  }
  ArtKey key() const { return {Mix(a_ ^ count_), Mix(b_ + count_ * 0x9e3779b97f4a7c15ull)}; }

 private:
  static uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
  }
  void Word(uint64_t w) {
    ++count_;
    a_ = (a_ ^ w) * 0x100000001b3ull + (a_ >> 29);
    b_ = ((b_ + w) * 0x9fb21c651e98df25ull) ^ ((b_ << 23) | (b_ >> 41));
  }
  uint64_t a_ = 0xcbf29ce484222325ull, b_ = 0x84222325cbf29ce4ull, count_ = 0;
};

}  // namespace art
