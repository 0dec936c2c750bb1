/*
 * Turns typed values into the int and text entries of PlayerPrefsBridge and back. Fixed-size
 * elements share one path: a Layout specialisation splits an element into 4-byte words, SetArray
 * packs the words into a byte block, and GetArray checks the block before rebuilding the elements.
 * Bool and string arrays have shapes of their own, while single vectors, quaternions and colours
 * go through the float array functions. Nothing is cached here, so each read decodes its entry
 * again.
 */
#include "core/save/player_prefs_x.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>

#include "core/save/base64.h"
#include "core/save/player_prefs_bridge.h"
#include "engine/core/log.h"

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using ArrayType = PlayerPrefsX::ArrayType;
using Quaternion = PlayerPrefsX::Quaternion;

namespace {

// Indexed by the tag, so the order must follow the ArrayType values. There is no bounds check: a
// tag taken from stored data must first be compared with Color, the highest value.
const char* TypeName(ArrayType t) {
  static const char* kNames[] = {"Float", "Int32", "Bool", "String", "Vector2", "Vector3", "Quaternion", "Color"};
  return kNames[static_cast<int>(t)];
}

void Corrupt(std::string_view key) { engine::LogError("Corrupt preference file for " + std::string(key)); }

// How each element type lies in a block: its tag and its components as 4-byte words.
template <class T>
struct Layout;
// Put and Take must mirror each other, and the tag and word order are part of what is already
// saved. The cast keeps the bit pattern: -2 becomes 0xFFFFFFFE and comes back as -2.
template <>
struct Layout<int> {
  static constexpr ArrayType kType = ArrayType::Int32;
  static constexpr int kWords = 1;
  static void Put(const int& v, uint32_t* w) { w[0] = static_cast<uint32_t>(v); }
  static int Take(const uint32_t* w) { return static_cast<int>(w[0]); }
};
// Floats are stored by bit pattern, not by value, so -0 and infinity come back exactly; 1.5 is the
// word 0x3FC00000.
template <>
struct Layout<float> {
  static constexpr ArrayType kType = ArrayType::Float;
  static constexpr int kWords = 1;
  static void Put(const float& v, uint32_t* w) { w[0] = std::bit_cast<uint32_t>(v); }
  static float Take(const uint32_t* w) { return std::bit_cast<float>(w[0]); }
};
inline float F(uint32_t w) { return std::bit_cast<float>(w); }
inline uint32_t W(float f) { return std::bit_cast<uint32_t>(f); }
template <>
struct Layout<Vec2> {
  static constexpr ArrayType kType = ArrayType::Vector2;
  static constexpr int kWords = 2;
  static void Put(const Vec2& v, uint32_t* w) { w[0] = W(v.x), w[1] = W(v.y); }
  static Vec2 Take(const uint32_t* w) { return {F(w[0]), F(w[1])}; }
};
template <>
struct Layout<Vec3> {
  static constexpr ArrayType kType = ArrayType::Vector3;
  static constexpr int kWords = 3;
  static void Put(const Vec3& v, uint32_t* w) { w[0] = W(v.x), w[1] = W(v.y), w[2] = W(v.z); }
  static Vec3 Take(const uint32_t* w) { return {F(w[0]), F(w[1]), F(w[2])}; }
};
// Four is the largest kWords, and the words[4] buffers in SetArray and GetArray depend on it; a
// wider type needs larger ones.
template <>
struct Layout<Quaternion> {
  static constexpr ArrayType kType = ArrayType::Quaternion;
  static constexpr int kWords = 4;
  static void Put(const Quaternion& v, uint32_t* w) { w[0] = W(v.x), w[1] = W(v.y), w[2] = W(v.z), w[3] = W(v.w); }
  static Quaternion Take(const uint32_t* w) { return {F(w[0]), F(w[1]), F(w[2]), F(w[3])}; }
};
template <>
struct Layout<Color> {
  static constexpr ArrayType kType = ArrayType::Color;
  static constexpr int kWords = 4;
  static void Put(const Color& v, uint32_t* w) { w[0] = W(v.r), w[1] = W(v.g), w[2] = W(v.b), w[3] = W(v.a); }
  static Color Take(const uint32_t* w) { return {F(w[0]), F(w[1]), F(w[2]), F(w[3])}; }
};

// Shifts put the lowest byte first whatever the machine's byte order: 0xFFFFFFFE is written as FE
// FF FF FF. The block must already reach at + 4 bytes.
void PutWord(std::vector<uint8_t>& block, size_t at, uint32_t w) {
  for (int i = 0; i < 4; ++i) block[at + i] = static_cast<uint8_t>(w >> (8 * i));
}

// Each byte is widened before its shift, since uint8_t would be promoted to signed int and a high
// byte could reach the sign bit. Callers check the block size first.
uint32_t TakeWord(const std::vector<uint8_t>& block, size_t at) {
  return uint32_t{block[at]} | uint32_t{block[at + 1]} << 8 | uint32_t{block[at + 2]} << 16 |
         uint32_t{block[at + 3]} << 24;
}

// The constant true is what the array setters pass on; of them, SetStringArray alone can also
// return false.
bool Store(std::string_view key, const std::vector<uint8_t>& block) {
  PlayerPrefsBridge::SetString(key, Base64Encode(block));
  return true;
}

// Two Vec3 take 1 + 4 * 3 * 2 = 25 bytes. An empty array still stores its tag byte, so the key
// exists afterwards and reads back as empty, not as a default.
template <class T>
bool SetArray(std::string_view key, std::span<const T> array) {
  constexpr int c = Layout<T>::kWords;
  std::vector<uint8_t> block(1 + 4 * c * array.size());
  block[0] = static_cast<uint8_t>(Layout<T>::kType);
  size_t idx = 1;
  uint32_t words[4];
  for (const T& v : array) {
    Layout<T>::Put(v, words);
    for (int k = 0; k < c; ++k, idx += 4) PutWord(block, idx, words[k]);
  }
  return Store(key, block);
}

// The stored block of a present key; nullopt (logged) when it is not Base64.
std::optional<std::vector<uint8_t>> Block(std::string_view key, std::string_view text) {
  auto block = Base64Decode(text);
  if (!block) Corrupt(key);
  return block;
}

// A missing key gives an empty array without a log. Size is tested before tag: one stored float
// read as Vec3 (4 data bytes, not a multiple of 12) is reported as corrupt, while three floats
// pass the size test and are reported as the wrong type.
template <class T>
std::vector<T> GetArray(std::string_view key) {
  constexpr int c = Layout<T>::kWords;
  if (!PlayerPrefsBridge::HasKey(key)) return {};
  auto block = Block(key, PlayerPrefsBridge::GetString(key));
  if (!block) return {};
  // empty() comes first because size() - 1 would wrap to a huge unsigned number on an empty block.
  if (block->empty() || (block->size() - 1) % (4 * c) != 0) {
    Corrupt(key);
    return {};
  }
  if ((*block)[0] != static_cast<uint8_t>(Layout<T>::kType)) {
    engine::LogError(std::string(key) + " is not a " + TypeName(Layout<T>::kType) + " array");
    return {};
  }
  std::vector<T> out;
  size_t n = (block->size() - 1) / (4 * c);
  out.reserve(n);
  uint32_t words[4];
  for (size_t i = 0, idx = 1; i < n; ++i) {
    for (int k = 0; k < c; ++k, idx += 4) words[k] = TakeWord(*block, idx);
    out.push_back(Layout<T>::Take(words));
  }
  return out;
}

// The default is for an absent key only; a damaged entry goes through get and comes back empty. D
// differs from T so that a string_view can become a std::string, and the type of get picks the
// one-argument overload at the call sites.
template <class T, class D>
std::vector<T> GetArrayOr(std::string_view key, const D& defaultValue, int defaultSize,
                          std::vector<T> (*get)(std::string_view)) {
  if (PlayerPrefsBridge::HasKey(key)) return get(key);
  // Clamped before the cast, because a negative size turned into size_t would ask for an enormous
  // vector.
  return std::vector<T>(static_cast<size_t>(std::max(0, defaultSize)), T(defaultValue));
}

// UTF-16 units of the UTF-8 character that starts with byte c.
int Units(unsigned char c) { return c >= 0xF0 ? 2 : 1; }
// Judged by the first byte alone; a stray continuation byte (0x80 to 0xBF) counts as one byte and
// one unit.
int Bytes(unsigned char c) { return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1; }

// "🙂x" is 5 bytes but 2 + 1 = 3 units. This count and the one in Utf8Prefix must agree, hence the
// shared Units and Bytes; otherwise the stored lengths would cut the joined text in the wrong
// places.
size_t Utf16Length(std::string_view s) {
  size_t units = 0;
  for (size_t i = 0; i < s.size(); i += static_cast<size_t>(Bytes(static_cast<unsigned char>(s[i])))) {
    units += static_cast<size_t>(Units(static_cast<unsigned char>(s[i])));
  }
  return units;
}

// The byte length of the first `units` UTF-16 units of s; nullopt when s is
// shorter or the count ends inside a character.
std::optional<size_t> Utf8Prefix(std::string_view s, size_t units) {
  size_t i = 0;
  while (units > 0) {
    if (i >= s.size()) return std::nullopt;
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t u = static_cast<size_t>(Units(c));
    if (u > units) return std::nullopt;
    units -= u;
    i += static_cast<size_t>(Bytes(c));
  }
  // The last character may claim more bytes than s has left; i then lies past the end and is no
  // valid length.
  if (i > s.size()) return std::nullopt;
  return i;
}

// Too few floats become an empty vector, so callers need only test empty() before indexing. Extra
// floats are kept, and the callers ignore them.
std::vector<float> FloatsOf(std::string_view key, size_t needed) {
  std::vector<float> f = PlayerPrefsX::GetFloatArray(key);
  return f.size() < needed ? std::vector<float>{} : f;
}

}  // namespace

bool PlayerPrefsX::SetBool(std::string_view name, bool value) {
  PlayerPrefsBridge::SetInt(name, value ? 1 : 0);
  return true;
}

bool PlayerPrefsX::GetBool(std::string_view name) { return PlayerPrefsBridge::GetInt(name) == 1; }

bool PlayerPrefsX::GetBool(std::string_view name, bool defaultValue) {
  if (!PlayerPrefsBridge::HasKey(name)) return defaultValue;
  return GetBool(name);
}

// Writes two int entries and none under key itself, so HasKey(key) doesn't tell whether a long was
// stored. 0x180000000 becomes the low int -2147483648 and the high int 1.
bool PlayerPrefsX::SetLong(std::string_view key, int64_t value) {
  std::string k(key);
  PlayerPrefsBridge::SetInt(k + "_lowBits", static_cast<int>(static_cast<uint32_t>(value)));
  PlayerPrefsBridge::SetInt(k + "_highBits",
                            static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32)));
  return true;
}

// Each half falls back separately to the matching half of defaultValue, so one missing half gives
// a mix of stored and default bits.
int64_t PlayerPrefsX::GetLong(std::string_view key, int64_t defaultValue) {
  std::string k(key);
  auto bits = static_cast<uint64_t>(defaultValue);
  int low = PlayerPrefsBridge::GetInt(k + "_lowBits", static_cast<int>(static_cast<uint32_t>(bits)));
  int high = PlayerPrefsBridge::GetInt(k + "_highBits", static_cast<int>(static_cast<uint32_t>(bits >> 32)));
  // Going through uint32_t prevents sign extension: a negative low half widened directly would
  // fill the upper 32 bits with ones.
  return static_cast<int64_t>(uint64_t{static_cast<uint32_t>(low)} | uint64_t{static_cast<uint32_t>(high)} << 32);
}

bool PlayerPrefsX::SetIntArray(std::string_view key, std::span<const int> a) { return SetArray(key, a); }
bool PlayerPrefsX::SetFloatArray(std::string_view key, std::span<const float> a) { return SetArray(key, a); }
bool PlayerPrefsX::SetVector2Array(std::string_view key, std::span<const Vec2> a) { return SetArray(key, a); }
bool PlayerPrefsX::SetVector3Array(std::string_view key, std::span<const Vec3> a) { return SetArray(key, a); }
bool PlayerPrefsX::SetQuaternionArray(std::string_view key, std::span<const Quaternion> a) { return SetArray(key, a); }
bool PlayerPrefsX::SetColorArray(std::string_view key, std::span<const Color> a) { return SetArray(key, a); }

std::vector<int> PlayerPrefsX::GetIntArray(std::string_view key) { return GetArray<int>(key); }
std::vector<float> PlayerPrefsX::GetFloatArray(std::string_view key) { return GetArray<float>(key); }
std::vector<Vec2> PlayerPrefsX::GetVector2Array(std::string_view key) { return GetArray<Vec2>(key); }
std::vector<Vec3> PlayerPrefsX::GetVector3Array(std::string_view key) { return GetArray<Vec3>(key); }
std::vector<Quaternion> PlayerPrefsX::GetQuaternionArray(std::string_view key) { return GetArray<Quaternion>(key); }
std::vector<Color> PlayerPrefsX::GetColorArray(std::string_view key) { return GetArray<Color>(key); }

std::vector<int> PlayerPrefsX::GetIntArray(std::string_view key, int d, int size) {
  return GetArrayOr<int>(key, d, size, &PlayerPrefsX::GetIntArray);
}
std::vector<float> PlayerPrefsX::GetFloatArray(std::string_view key, float d, int size) {
  return GetArrayOr<float>(key, d, size, &PlayerPrefsX::GetFloatArray);
}
std::vector<Vec2> PlayerPrefsX::GetVector2Array(std::string_view key, Vec2 d, int size) {
  return GetArrayOr<Vec2>(key, d, size, &PlayerPrefsX::GetVector2Array);
}
std::vector<Vec3> PlayerPrefsX::GetVector3Array(std::string_view key, Vec3 d, int size) {
  return GetArrayOr<Vec3>(key, d, size, &PlayerPrefsX::GetVector3Array);
}
std::vector<Quaternion> PlayerPrefsX::GetQuaternionArray(std::string_view key, Quaternion d, int size) {
  return GetArrayOr<Quaternion>(key, d, size, &PlayerPrefsX::GetQuaternionArray);
}
std::vector<Color> PlayerPrefsX::GetColorArray(std::string_view key, Color d, int size) {
  return GetArrayOr<Color>(key, d, size, &PlayerPrefsX::GetColorArray);
}
std::vector<bool> PlayerPrefsX::GetBoolArray(std::string_view key, bool d, int size) {
  return GetArrayOr<bool>(key, d, size, &PlayerPrefsX::GetBoolArray);
}
std::vector<std::string> PlayerPrefsX::GetStringArray(std::string_view key, std::string_view d, int size) {
  return GetArrayOr<std::string>(key, d, size, &PlayerPrefsX::GetStringArray);
}

// Eight bools share a byte, lowest bit first: {true, false, true} gives 02, then 03 00 00 00, then
// 05. The count is needed because the bits are rounded up to whole bytes: 9 bools fill 2 bytes,
// whose 16 bits don't show where the array ends.
bool PlayerPrefsX::SetBoolArray(std::string_view key, const std::vector<bool>& array) {
  std::vector<uint8_t> block(5 + (array.size() + 7) / 8);
  block[0] = static_cast<uint8_t>(ArrayType::Bool);
  for (size_t i = 0; i < array.size(); ++i) {
    if (array[i]) block[5 + i / 8] |= static_cast<uint8_t>(1u << (i % 8));
  }
  PutWord(block, 1, static_cast<uint32_t>(array.size()));
  return Store(key, block);
}

std::vector<bool> PlayerPrefsX::GetBoolArray(std::string_view key) {
  if (!PlayerPrefsBridge::HasKey(key)) return {};
  auto block = Block(key, PlayerPrefsBridge::GetString(key));
  if (!block) return {};
  // Tag and count take 5 bytes; with fewer, TakeWord would read past the end and size() - 5 would
  // wrap.
  if (block->size() <= 4) {
    Corrupt(key);
    return {};
  }
  if ((*block)[0] != static_cast<uint8_t>(ArrayType::Bool)) {
    engine::LogError(std::string(key) + " is not a boolean array");
    return {};
  }
  auto count = static_cast<int32_t>(TakeWord(*block, 1));
  if (count < 0) {
    Corrupt(key);
    return {};
  }
  // Never more elements than the block holds bits: a damaged count can't allocate the world.
  size_t n = std::min(static_cast<size_t>(count), (block->size() - 5) * 8);
  std::vector<bool> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = ((*block)[5 + i / 8] >> (i % 8)) & 1;
  return out;
}

// SetString runs after all lengths have passed, so a refused array leaves an earlier value of the
// key as it was.
bool PlayerPrefsX::SetStringArray(std::string_view key, std::span<const std::string> array) {
  std::vector<uint8_t> header(array.size() + 1);
  header[0] = static_cast<uint8_t>(ArrayType::String);
  std::string joined;
  for (size_t i = 0; i < array.size(); ++i) {
    size_t units = Utf16Length(array[i]);
    // One header byte holds at most 255; 256 would be cut to 0 and misplace the strings after it.
    if (units >= 256) {
      engine::LogError("Strings cannot be longer than 255 characters when setting " + std::string(key));
      return false;
    }
    header[i + 1] = static_cast<uint8_t>(units);
    joined += array[i];
  }
  PlayerPrefsBridge::SetString(key, Base64Encode(header) + "|" + joined);
  return true;
}

// Cuts the joined text by the header's lengths, never by searching it. Lengths 2, 0, 3 turn
// "abcde" into "ab", "" and "cde"; with "abcd" the third fails and the strings already cut are
// dropped too.
std::vector<std::string> PlayerPrefsX::GetStringArray(std::string_view key) {
  if (!PlayerPrefsBridge::HasKey(key)) return {};
  std::string text = PlayerPrefsBridge::GetString(key);
  size_t bar = text.find('|');
  // Base64 has no "|", so the first bar ends the header even if the strings hold bars. A single
  // encoded byte already takes 4 characters, hence the minimum position.
  if (bar == std::string::npos || bar < 4) {
    Corrupt(key);
    return {};
  }
  auto header = Block(key, std::string_view(text).substr(0, bar));
  if (!header) return {};
  if (header->empty() || (*header)[0] != static_cast<uint8_t>(ArrayType::String)) {
    engine::LogError(std::string(key) + " is not a string array");
    return {};
  }
  std::string_view rest = std::string_view(text).substr(bar + 1);
  std::vector<std::string> out;
  out.reserve(header->size() - 1);
  for (size_t i = 1; i < header->size(); ++i) {
    auto len = Utf8Prefix(rest, (*header)[i]);
    if (!len) {
      Corrupt(key);
      return {};
    }
    out.emplace_back(rest.substr(0, *len));
    rest.remove_prefix(*len);
  }
  return out;
}

// Carries the Float tag, so GetVector2Array on this key logs a type error; GetVector2 or
// GetFloatArray reads it.
bool PlayerPrefsX::SetVector2(std::string_view key, Vec2 v) {
  float f[] = {v.x, v.y};
  return SetFloatArray(key, f);
}
bool PlayerPrefsX::SetVector3(std::string_view key, Vec3 v) {
  float f[] = {v.x, v.y, v.z};
  return SetFloatArray(key, f);
}
bool PlayerPrefsX::SetQuaternion(std::string_view key, Quaternion v) {
  float f[] = {v.x, v.y, v.z, v.w};
  return SetFloatArray(key, f);
}
bool PlayerPrefsX::SetColor(std::string_view key, Color v) {
  float f[] = {v.r, v.g, v.b, v.a};
  return SetFloatArray(key, f);
}

Vec2 PlayerPrefsX::GetVector2(std::string_view key) {
  auto f = FloatsOf(key, 2);
  return f.empty() ? Vec2{} : Vec2{f[0], f[1]};
}
Vec3 PlayerPrefsX::GetVector3(std::string_view key) {
  auto f = FloatsOf(key, 3);
  return f.empty() ? Vec3{} : Vec3{f[0], f[1], f[2]};
}
Quaternion PlayerPrefsX::GetQuaternion(std::string_view key) {
  auto f = FloatsOf(key, 4);
  return f.empty() ? Quaternion{} : Quaternion{f[0], f[1], f[2], f[3]};
}
Color PlayerPrefsX::GetColor(std::string_view key) {
  auto f = FloatsOf(key, 4);
  return f.empty() ? Color{0, 0, 0, 0} : Color{f[0], f[1], f[2], f[3]};
}

// d replaces an absent key only; a present key with too few floats gives the zero vector.
Vec2 PlayerPrefsX::GetVector2(std::string_view key, Vec2 d) {
  return PlayerPrefsBridge::HasKey(key) ? GetVector2(key) : d;
}
Vec3 PlayerPrefsX::GetVector3(std::string_view key, Vec3 d) {
  return PlayerPrefsBridge::HasKey(key) ? GetVector3(key) : d;
}
Quaternion PlayerPrefsX::GetQuaternion(std::string_view key, Quaternion d) {
  return PlayerPrefsBridge::HasKey(key) ? GetQuaternion(key) : d;
}
Color PlayerPrefsX::GetColor(std::string_view key, Color d) {
  return PlayerPrefsBridge::HasKey(key) ? GetColor(key) : d;
}

// Calls Base64Decode directly, not Block, so an undecodable entry is passed over without an error.
// Without a bar, find gives npos and substr takes the whole text.
void PlayerPrefsX::ShowArrayType(std::string_view key) {
  std::string text = PlayerPrefsBridge::GetString(key);
  // A string array's Base64 part ends at its first "|".
  auto block = Base64Decode(std::string_view(text).substr(0, text.find('|')));
  if (!block || block->empty()) return;
  uint8_t tag = (*block)[0];
  // The range test guards the table in TypeName; a tag beyond Color is shown as its number.
  std::string name =
      tag <= static_cast<uint8_t>(ArrayType::Color) ? TypeName(static_cast<ArrayType>(tag)) : std::to_string(tag);
  engine::LogInfo(std::string(key) + " is a " + name + " array");
}
