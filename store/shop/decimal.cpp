#include "store/shop/decimal.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using i128 = __int128;
constexpr int kMaxDigits = 38;

int Digits(i128 v) {
  if (v < 0) v = -v;
  int n = 0;
  while (v != 0) {
    v /= 10;
    ++n;
  }
  return n;
}

i128 Pow10(int n) {
  i128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// Drops the last digit, rounding half away from zero.
i128 DropDigit(i128 v) {
  i128 q = v / 10, r = v % 10;
  if (r >= 5) ++q;
  if (r <= -5) --q;
  return q;
}

}  // namespace

Decimal Decimal::FromInt(long long v) { return Decimal(static_cast<i128>(v), 0); }

std::optional<Decimal> Decimal::Parse(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  i128 coefficient = 0;
  int scale = 0, digits = 0, dropped = 0;
  bool any = false, point = false;
  for (; i < s.size(); ++i) {
    char c = s[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    any = true;
    if (digits < kMaxDigits) {
      coefficient = coefficient * 10 + (c - '0');
      if (coefficient != 0) ++digits;
      if (point) ++scale;
    } else if (!point) {
      ++dropped;  // an integer part too long to hold: keep its magnitude
    }
  }
  if (!any) return std::nullopt;
  int exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) expNegative = s[i++] == '-';
    if (i >= s.size()) return std::nullopt;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      if (exponent < 1000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (expNegative) exponent = -exponent;
  }
  if (i != s.size()) return std::nullopt;
  scale -= exponent + dropped;
  // A positive exponent beyond what fits makes a number no shop value is; refuse it.
  while (scale < 0) {
    if (Digits(coefficient) >= kMaxDigits) return std::nullopt;
    coefficient *= 10;
    ++scale;
  }
  while (scale > 60) {
    coefficient = DropDigit(coefficient);
    --scale;
  }
  Decimal d(negative ? -coefficient : coefficient, scale);
  d.Normalise();
  return d;
}

void Decimal::Normalise() {
  while (scale_ > 0 && coefficient_ % 10 == 0) {
    coefficient_ /= 10;
    --scale_;
  }
  if (coefficient_ == 0) scale_ = 0;
}

Decimal Decimal::operator*(const Decimal& other) const {
  i128 a = coefficient_, b = other.coefficient_;
  int scale = scale_ + other.scale_;
  // Keep the product within 38 digits by giving up the smallest fractional digits.
  while (Digits(a) + Digits(b) > kMaxDigits && scale > 0) {
    if (Digits(a) >= Digits(b)) {
      a = DropDigit(a);
    } else {
      b = DropDigit(b);
    }
    --scale;
  }
  if (Digits(a) + Digits(b) > kMaxDigits) {
    // Only whole numbers of absurd size get here: saturate.
    bool negative = (a < 0) != (b < 0);
    Decimal huge(Pow10(kMaxDigits - 1), 0);
    if (negative) huge.coefficient_ = -huge.coefficient_;
    return huge;
  }
  Decimal d(a * b, scale);
  d.Normalise();
  return d;
}

bool Decimal::operator==(const Decimal& other) const {
  return coefficient_ == other.coefficient_ && scale_ == other.scale_;
}

bool Decimal::operator<(const Decimal& other) const {
  // Compare whole parts first, then the fractions at a common scale.
  i128 aw = coefficient_ / Pow10(scale_), bw = other.coefficient_ / Pow10(other.scale_);
  if (aw != bw) return aw < bw;
  int s = std::max(scale_, other.scale_);
  i128 af = (coefficient_ % Pow10(scale_)) * Pow10(s - scale_);
  i128 bf = (other.coefficient_ % Pow10(other.scale_)) * Pow10(s - other.scale_);
  return af < bf;
}

int Decimal::TruncateToInt() const {
  i128 whole = coefficient_ / Pow10(scale_);
  if (whole > INT_MAX) return INT_MAX;
  if (whole < INT_MIN) return INT_MIN;
  return static_cast<int>(whole);
}

double Decimal::ToDouble() const { return std::stod(ToString()); }

std::string Decimal::ToString() const {
  i128 v = coefficient_ < 0 ? -coefficient_ : coefficient_;
  // Written backwards, the last digit first, with at least one digit before the point.
  std::string text;
  int digits = 0;
  do {
    text.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
    if (++digits == scale_) text.push_back('.');
  } while (v != 0 || digits <= scale_);
  if (coefficient_ < 0) text.push_back('-');
  std::reverse(text.begin(), text.end());
  return text;
}
