#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine::platform {

/// How deep arrays and objects may nest in any JSON the game or a service
/// stand-in reads. Our own files nest a few levels; anything deeper is damage,
/// and a document that deep would overflow the stack of whoever copies, dumps
/// or walks it, so it is refused as corrupt before it is built.
inline constexpr int kMaxJsonDepth = 64;

/// Forwards every event of nlohmann's SAX interface to `Inner`, stopping the
/// parse at the first array or object nested deeper than the limit.
template <class Json, class Inner>
class DepthLimitedSax {
 public:
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  DepthLimitedSax(Inner& inner, int maxDepth) : inner_(inner), maxDepth_(maxDepth) {}

  bool null() { return inner_.null(); }
  bool boolean(bool v) { return inner_.boolean(v); }
  bool number_integer(number_integer_t v) { return inner_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) { return inner_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) { return inner_.number_float(v, s); }
  bool string(string_t& v) { return inner_.string(v); }
  bool binary(binary_t& v) { return inner_.binary(v); }
  bool start_object(std::size_t n) { return Enter() && inner_.start_object(n); }
  bool key(string_t& k) { return inner_.key(k); }
  bool end_object() { return Leave() && inner_.end_object(); }
  bool start_array(std::size_t n) { return Enter() && inner_.start_array(n); }
  bool end_array() { return Leave() && inner_.end_array(); }
  bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& ex) {
    error = ex.what();
    return inner_.parse_error(at, token, ex);
  }

  bool tooDeep = false;
  std::string error;

 private:
  bool Enter() {
    if (++depth_ <= maxDepth_) return true;
    tooDeep = true;
    error = fmt::format("nested deeper than {} levels", maxDepth_);
    return false;
  }
  bool Leave() {
    --depth_;
    return true;
  }

  Inner& inner_;
  int maxDepth_;
  int depth_ = 0;
};

/// Streams `text` through `sax` with the nesting limit. False on text that is
/// not one JSON value, on nesting past the limit, or when `sax` stopped the
/// parse; `error` then says why (empty when `sax` stopped it for a reason of
/// its own).
template <class Json = nlohmann::json, class Sax>
bool SaxParseJson(std::string_view text, Sax& sax, std::string* error = nullptr, int maxDepth = kMaxJsonDepth) {
  DepthLimitedSax<Json, Sax> limited(sax, maxDepth);
  if (Json::sax_parse(text.begin(), text.end(), &limited)) return true;
  if (error) *error = limited.error;
  return false;
}

/// The document in `text`, or nullopt with `error` when it is not JSON or nests
/// deeper than the limit. Every JSON reader of the game reads through this.
template <class Json = nlohmann::json>
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxJsonDepth) {
  Json result;
  nlohmann::detail::json_sax_dom_parser<Json> dom(result, false);
  std::string why;
  if (!SaxParseJson<Json>(text, dom, &why, maxDepth)) {
    if (error) *error = why.empty() ? "not JSON" : why;
    return std::nullopt;
  }
  return result;
}

}  // namespace engine::platform
