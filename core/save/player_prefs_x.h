#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

/// Values the key/value store has no type for, encoded into its int and text
/// entries: bools as 0/1, 64-bit integers as two ints, and arrays as Base64 of
/// a byte block whose first byte tags the element type (little-endian 4-byte
/// numbers; bools bit-packed behind a 4-byte count). A string array is the
/// Base64 of the tag and one length byte per string (UTF-16 units), "|", then
/// the strings joined. These texts are part of the save file: keep them.
/// A value of the wrong type or shape logs an error and reads as an empty array.
class PlayerPrefsX {
 public:
  PlayerPrefsX() = delete;

  enum class ArrayType : uint8_t {
    Float = 0,
    Int32 = 1,
    Bool = 2,
    String = 3,
    Vector2 = 4,
    Vector3 = 5,
    Quaternion = 6,
    Color = 7
  };

  struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    bool operator==(const Quaternion&) const = default;
  };

  static bool SetBool(std::string_view name, bool value);
  /// Only a stored 1 is true.
  static bool GetBool(std::string_view name);
  static bool GetBool(std::string_view name, bool defaultValue);

  static bool SetLong(std::string_view key, int64_t value);
  static int64_t GetLong(std::string_view key, int64_t defaultValue = 0);

  static bool SetIntArray(std::string_view key, std::span<const int> array);
  static bool SetFloatArray(std::string_view key, std::span<const float> array);
  static bool SetVector2Array(std::string_view key, std::span<const engine::Vec2> array);
  static bool SetVector3Array(std::string_view key, std::span<const engine::Vec3> array);
  static bool SetQuaternionArray(std::string_view key, std::span<const Quaternion> array);
  static bool SetColorArray(std::string_view key, std::span<const engine::Color> array);
  static bool SetBoolArray(std::string_view key, const std::vector<bool>& array);
  /// False (nothing stored) when a string is 256 UTF-16 units or longer.
  static bool SetStringArray(std::string_view key, std::span<const std::string> array);

  /// Empty when missing, corrupt or of another type.
  static std::vector<int> GetIntArray(std::string_view key);
  static std::vector<float> GetFloatArray(std::string_view key);
  static std::vector<engine::Vec2> GetVector2Array(std::string_view key);
  static std::vector<engine::Vec3> GetVector3Array(std::string_view key);
  static std::vector<Quaternion> GetQuaternionArray(std::string_view key);
  static std::vector<engine::Color> GetColorArray(std::string_view key);
  static std::vector<bool> GetBoolArray(std::string_view key);
  static std::vector<std::string> GetStringArray(std::string_view key);

  /// A missing key reads as `defaultSize` copies of `defaultValue`.
  static std::vector<int> GetIntArray(std::string_view key, int defaultValue, int defaultSize);
  static std::vector<float> GetFloatArray(std::string_view key, float defaultValue, int defaultSize);
  static std::vector<engine::Vec2> GetVector2Array(std::string_view key, engine::Vec2 defaultValue, int defaultSize);
  static std::vector<engine::Vec3> GetVector3Array(std::string_view key, engine::Vec3 defaultValue, int defaultSize);
  static std::vector<Quaternion> GetQuaternionArray(std::string_view key, Quaternion defaultValue, int defaultSize);
  static std::vector<engine::Color> GetColorArray(std::string_view key, engine::Color defaultValue, int defaultSize);
  static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, int defaultSize);
  static std::vector<std::string> GetStringArray(std::string_view key, std::string_view defaultValue, int defaultSize);

  /// Single values, stored as a Float array of their components.
  static bool SetVector2(std::string_view key, engine::Vec2 value);
  static bool SetVector3(std::string_view key, engine::Vec3 value);
  static bool SetQuaternion(std::string_view key, Quaternion value);
  static bool SetColor(std::string_view key, engine::Color value);
  /// Too few stored floats (or none) give zero, the identity or a clear colour.
  static engine::Vec2 GetVector2(std::string_view key);
  static engine::Vec3 GetVector3(std::string_view key);
  static Quaternion GetQuaternion(std::string_view key);
  static engine::Color GetColor(std::string_view key);
  static engine::Vec2 GetVector2(std::string_view key, engine::Vec2 defaultValue);
  static engine::Vec3 GetVector3(std::string_view key, engine::Vec3 defaultValue);
  static Quaternion GetQuaternion(std::string_view key, Quaternion defaultValue);
  static engine::Color GetColor(std::string_view key, engine::Color defaultValue);

  /// Logs which array type the key holds.
  static void ShowArrayType(std::string_view key);
};
