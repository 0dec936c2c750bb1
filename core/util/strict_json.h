#pragma once

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

/// Reads a data file that is refused whole at its first problem, keeping one
/// line that names the file and the field: "TAG FILE: field "a.b[2]" is missing".
/// Each getter returns false once anything has failed, so a chain of reads
/// stops at the first problem.
class StrictJson {
 public:
  StrictJson(std::string tag, std::string_view file) : tag_(std::move(tag)), file_(file) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  /// Notes a problem; only the first one is kept.
  void Fail(const std::string& field, std::string_view what) {
    if (error_.empty()) error_ = fmt::format("{} {}: field \"{}\" {}", tag_, file_, field, what);
  }

  /// The member, or null (a problem when required).
  const nlohmann::json* Member(const nlohmann::json& object, const std::string& prefix, const char* name,
                               bool required = true) {
    if (!ok()) return nullptr;
    if (!object.is_object()) {
      Fail(prefix.empty() ? "(root)" : prefix.substr(0, prefix.size() - 1), "is not an object");
      return nullptr;
    }
    auto it = object.find(name);
    if (it != object.end()) return &*it;
    if (required) Fail(prefix + name, "is missing");
    return nullptr;
  }

  bool Number(const nlohmann::json& object, const std::string& prefix, const char* name, float& out,
              bool required = true) {
    const nlohmann::json* v = Member(object, prefix, name, required);
    if (!v) return false;
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
      Fail(prefix + name, "is not a number");
      return false;
    }
    out = v->get<float>();
    return true;
  }

  bool Int(const nlohmann::json& object, const std::string& prefix, const char* name, int& out, int lo, int hi) {
    const nlohmann::json* v = Member(object, prefix, name);
    if (!v) return false;
    if (!IsWhole(*v, lo, hi)) {
      Fail(prefix + name, fmt::format("is not a whole number from {} to {}", lo, hi));
      return false;
    }
    out = v->get<int>();
    return true;
  }

  bool Bool(const nlohmann::json& object, const std::string& prefix, const char* name, bool& out) {
    const nlohmann::json* v = Member(object, prefix, name);
    if (!v) return false;
    if (!v->is_boolean()) {
      Fail(prefix + name, "is not true or false");
      return false;
    }
    out = v->get<bool>();
    return true;
  }

  bool Text(const nlohmann::json& object, const std::string& prefix, const char* name, std::string& out) {
    const nlohmann::json* v = Member(object, prefix, name);
    if (!v) return false;
    if (!v->is_string() || v->get<std::string>().empty()) {
      Fail(prefix + name, "is not a name");
      return false;
    }
    out = v->get<std::string>();
    return true;
  }

  /// A list of whole numbers from lo to hi.
  bool Ints(const nlohmann::json& object, const std::string& prefix, const char* name, std::vector<int>& out, int lo,
            int hi) {
    const nlohmann::json* v = Member(object, prefix, name);
    if (!v) return false;
    if (!v->is_array()) {
      Fail(prefix + name, "is not a list");
      return false;
    }
    out.clear();
    for (size_t i = 0; i < v->size(); ++i) {
      if (!IsWhole((*v)[i], lo, hi)) {
        Fail(fmt::format("{}{}[{}]", prefix, name, i), fmt::format("is not a whole number from {} to {}", lo, hi));
        return false;
      }
      out.push_back((*v)[i].get<int>());
    }
    return true;
  }

 private:
  static bool IsWhole(const nlohmann::json& v, int lo, int hi) {
    return v.is_number_integer() && v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
  }

  std::string tag_;
  std::string file_;
  std::string error_;
};
