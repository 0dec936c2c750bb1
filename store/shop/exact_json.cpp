/*
 * Turns JSON text into a document and turns its numbers into Decimals. Parse drives a Builder
 * through SAX callbacks, which attach each value to the container on top of a stack of open ones,
 * and a fraction goes in as the bytes of its source text. AsDecimal reads those bytes back, so it
 * gets fractions only from documents built here: a float node made by nlohmann's ordinary parser
 * gives nullopt.
 */
#include "store/shop/exact_json.h"

#include <string>
#include <vector>

#include "engine/platform/json_read.h"

namespace exact_json {
namespace {

using nlohmann::json;

// Builds the document like nlohmann's own DOM parser, but keeps each fractional
// number's text.
class Builder : public nlohmann::json_sax<json> {
 public:
  json root;

  bool null() override { return Put(nullptr); }
  bool boolean(bool v) override { return Put(v); }
  bool number_integer(number_integer_t v) override { return Put(v); }
  bool number_unsigned(number_unsigned_t v) override { return Put(v); }
  // The parsed double is ignored because it is already rounded. The text 0.29 is stored as four
  // bytes, which Decimal::Parse later reads as coefficient 29 with scale 2.
  bool number_float(number_float_t, const string_t& s) override {
    return Put(json::binary(std::vector<std::uint8_t>(s.begin(), s.end())));
  }
  bool string(string_t& v) override { return Put(v); }
  bool binary(binary_t& v) override { return Put(json::binary(v)); }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool key(string_t& k) override {
    key_ = k;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  json* Place(json v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    // A repeated key finds its existing slot, so the last value wins.
    json& slot = parent[key_];
    slot = std::move(v);
    return &slot;
  }
  bool Put(json v) {
    Place(std::move(v));
    return true;
  }
  bool Open(json v) {
    // The stacked pointers stay valid because a parent gains a new element only while it is on
    // top, after its earlier children were closed and popped.
    stack_.push_back(Place(std::move(v)));
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  std::vector<json*> stack_;
  std::string key_;
};

}  // namespace

std::optional<nlohmann::json> Parse(std::string_view text) {
  Builder b;
  bool ok = false;
  try {
    ok = engine::platform::SaxParseJson(text, b);
  } catch (const std::exception&) {
    ok = false;
  }
  // After a failure root may hold a half-built document, so it is dropped whole.
  if (!ok) return std::nullopt;
  return std::move(b.root);
}

std::optional<Decimal> AsDecimal(const nlohmann::json& value) {
  if (value.is_number_integer()) return Decimal::FromInt(value.get<long long>());
  if (!value.is_binary()) return std::nullopt;
  const auto& bytes = value.get_binary();
  return Decimal::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace exact_json
