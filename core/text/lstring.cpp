/*
 * Builds the array of id addresses once, in static storage, so the returned span stays valid.
 */
#include "core/text/lstring.h"

#include <array>

std::span<const std::string* const> LString::All() {
#define HH_LSTRING_ADDRESS(field, id) &LString::field,
  // Each pair expands to an address with a comma; the trailing comma is allowed.
  static const std::array kAll = {HH_LSTRING_FIELDS(HH_LSTRING_ADDRESS)};
#undef HH_LSTRING_ADDRESS
  return kAll;
}
