#pragma once

#include <fmt/format.h>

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
/// of another type. Specialise it for a record of your own.
template <class T, class = void>
struct JsonValue;

template <>
struct JsonValue<int> {
  static std::optional<int> From(const nlohmann::json& j) {
    if (!j.is_number()) return std::nullopt;
    if (j.is_number_float() && j.get<double>() != static_cast<int>(j.get<double>())) return std::nullopt;
    return j.get<int>();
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
    return j.is_number() ? std::optional<float>(j.get<float>()) : std::nullopt;
  }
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
      if (c == j.end() || !c->is_number()) return false;
      *member = c->template get<float>();
    }
    return true;
  }
};

template <>
struct JsonValue<engine::Vec3> {
  static std::optional<engine::Vec3> From(const nlohmann::json& j) {
    engine::Vec3 v;
    if (!JsonValue<engine::Vec2>::ReadMembers(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}})) return std::nullopt;
    return v;
  }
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
};

/// Reads the fields of one data file's object. A field that is missing or of
/// another type is logged as "TAG FILE: field "PREFIXNAME" ..." and keeps the
/// owner's default.
class JsonFieldReader {
 public:
  JsonFieldReader(const nlohmann::json& root, std::string tag, std::string_view file, std::string prefix = {})
      : root_(root), tag_(std::move(tag)), file_(file), prefix_(std::move(prefix)) {}

  /// False (and logged) when the field is missing or of the wrong type; `out` then stays.
  template <class T>
  bool Read(const char* name, T& out) const {
    auto it = root_.find(name);
    if (it == root_.end()) {
      Problem(name, "is missing");
      return false;
    }
    std::optional<T> value = JsonValue<T>::From(*it);
    if (!value) {
      Problem(name, "has the wrong type");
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
  const nlohmann::json& root_;
  std::string tag_;
  std::string_view file_;
  std::string prefix_;
};
