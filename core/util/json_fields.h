#pragma once

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"

/// How a data file's JSON value becomes T, strictly: nullopt when the value is
/// of another type or a number T can't hold. Specialise it for a record of your own.
template <class T, class = void>
struct JsonValue;

/// Whole numbers of any integer type; one that doesn't fit the type (too big for
/// an int, negative for an unsigned) is out of range, not wrapped.
template <class T>
struct JsonValue<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static std::optional<T> From(const nlohmann::json& j) {
    if (j.is_number_unsigned()) return Fit(j.get<std::uint64_t>());
    if (j.is_number_integer()) return Fit(j.get<std::int64_t>());
    if (!j.is_number_float()) return std::nullopt;
    const double d = j.get<double>();
    // 2^digits is exact as a double, unlike the type's largest value.
    const double top = std::ldexp(1.0, std::numeric_limits<T>::digits), bottom = std::is_signed_v<T> ? -top : 0.0;
    if (!std::isfinite(d) || d != std::trunc(d) || d < bottom || d >= top) return std::nullopt;
    return static_cast<T>(d);
  }
  /// A number that From refuses only for its size.
  static bool OutOfRange(const nlohmann::json& j) {
    if (!j.is_number()) return false;
    if (j.is_number_float() && j.get<double>() != std::trunc(j.get<double>())) return false;
    return !From(j);
  }

 private:
  template <class V>
  static std::optional<T> Fit(V v) {
    return std::in_range<T>(v) ? std::optional<T>(static_cast<T>(v)) : std::nullopt;
  }
};

template <>
struct JsonValue<bool> {
  static std::optional<bool> From(const nlohmann::json& j) {
    return j.is_boolean() ? std::optional<bool>(j.get<bool>()) : std::nullopt;
  }
};

template <>
struct JsonValue<float> {
  static std::optional<float> From(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
  }
  static bool OutOfRange(const nlohmann::json& j) { return j.is_number() && !From(j); }
};

template <>
struct JsonValue<std::string> {
  static std::optional<std::string> From(const nlohmann::json& j) {
    return j.is_string() ? std::optional<std::string>(j.get<std::string>()) : std::nullopt;
  }
};

template <>
struct JsonValue<engine::Vec2> {
  static std::optional<engine::Vec2> From(const nlohmann::json& j) {
    engine::Vec2 v;
    if (!ReadMembers(j, {{"x", &v.x}, {"y", &v.y}})) return std::nullopt;
    return v;
  }
  static bool ReadMembers(const nlohmann::json& j, std::initializer_list<std::pair<const char*, float*>> members) {
    if (!j.is_object()) return false;
    for (auto [key, member] : members) {
      auto c = j.find(key);
      std::optional<float> v = c == j.end() ? std::nullopt : JsonValue<float>::From(*c);
      if (!v) return false;
      *member = *v;
    }
    return true;
  }
  static bool OutOfRange(const nlohmann::json& j) {
    if (!j.is_object()) return false;
    for (const auto& member : j) {
      if (JsonValue<float>::OutOfRange(member)) return true;
    }
    return false;
  }
};

template <>
struct JsonValue<engine::Vec3> {
  static std::optional<engine::Vec3> From(const nlohmann::json& j) {
    engine::Vec3 v;
    if (!JsonValue<engine::Vec2>::ReadMembers(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}})) return std::nullopt;
    return v;
  }
  static bool OutOfRange(const nlohmann::json& j) { return JsonValue<engine::Vec2>::OutOfRange(j); }
};

template <class E>
struct JsonValue<std::vector<E>> {
  static std::optional<std::vector<E>> From(const nlohmann::json& j) {
    if (!j.is_array()) return std::nullopt;
    std::vector<E> out;
    for (const nlohmann::json& e : j) {
      auto v = JsonValue<E>::From(e);
      if (!v) return std::nullopt;
      out.push_back(std::move(*v));
    }
    return out;
  }
  static bool OutOfRange(const nlohmann::json& j) {
    if constexpr (requires { JsonValue<E>::OutOfRange(j); }) {
      if (!j.is_array()) return false;
      for (const nlohmann::json& e : j) {
        if (JsonValue<E>::OutOfRange(e)) return true;
      }
    }
    return false;
  }
};

/// Reads the fields of one data file's object. A field that is missing, of
/// another type or a number its type can't hold is logged as
/// "TAG FILE: field "PREFIXNAME" ..." and keeps the owner's default.
class JsonFieldReader {
 public:
  JsonFieldReader(const nlohmann::json& root, std::string tag, std::string_view file, std::string prefix = {})
      : root_(root), tag_(std::move(tag)), file_(file), prefix_(std::move(prefix)) {}

  /// False (and logged) when the field is missing, of the wrong type or out of range; `out` then stays.
  template <class T>
  bool Read(const char* name, T& out) const {
    auto it = root_.find(name);
    if (it == root_.end()) {
      Problem(name, "is missing");
      return false;
    }
    std::optional<T> value = JsonValue<T>::From(*it);
    if (!value) {
      Problem(name, OutOfRange<T>(*it) ? "is out of range" : "has the wrong type");
      return false;
    }
    out = std::move(*value);
    return true;
  }

  /// Like Read for a field that may be left out: a missing one is no problem
  /// and leaves `out` as it is; one of the wrong type is logged.
  template <class T>
  bool ReadIfPresent(const char* name, T& out) const {
    return Has(name) && Read(name, out);
  }
  bool Has(const char* name) const { return root_.contains(name); }

  void Problem(std::string_view name, std::string_view what) const {
    engine::LogError(fmt::format("{} {}: field \"{}{}\" {}", tag_, file_, prefix_, name, what));
  }

 private:
  template <class T>
  static bool OutOfRange(const nlohmann::json& j) {
    if constexpr (requires { JsonValue<T>::OutOfRange(j); }) {
      return JsonValue<T>::OutOfRange(j);
    } else {
      return false;
    }
  }

  const nlohmann::json& root_;
  std::string tag_;
  std::string_view file_;
  std::string prefix_;
};
