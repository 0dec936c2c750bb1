/*
 * Turns keys into names and names into keys through one constant table, so the two directions
 * cannot drift apart. Both lookups scan it from the front and stop at the first match. Names are
 * matched without regard to case but given back in the table's spelling.
 */
#include "engine/input/keys.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// One row of the table. The name views a string literal, so it stays valid for the whole run.
struct Named {
  Key key;
  std::string_view name;
};

// The array's length is deduced from its rows, so a new key needs just one more line here. Keep
// each key and each name unique, also when case is ignored: a second row with the same key or name
// would never be reached. A key without a row has no name and cannot be found by one.
constexpr std::array kNames{
    Named{Key::A, "a"},
    Named{Key::B, "b"},
    Named{Key::C, "c"},
    Named{Key::D, "d"},
    Named{Key::E, "e"},
    Named{Key::F, "f"},
    Named{Key::G, "g"},
    Named{Key::H, "h"},
    Named{Key::I, "i"},
    Named{Key::J, "j"},
    Named{Key::K, "k"},
    Named{Key::L, "l"},
    Named{Key::M, "m"},
    Named{Key::N, "n"},
    Named{Key::O, "o"},
    Named{Key::P, "p"},
    Named{Key::Q, "q"},
    Named{Key::R, "r"},
    Named{Key::S, "s"},
    Named{Key::T, "t"},
    Named{Key::U, "u"},
    Named{Key::V, "v"},
    Named{Key::W, "w"},
    Named{Key::X, "x"},
    Named{Key::Y, "y"},
    Named{Key::Z, "z"},
    Named{Key::Digit1, "digit1"},
    Named{Key::Digit2, "digit2"},
    Named{Key::Digit3, "digit3"},
    Named{Key::Digit4, "digit4"},
    Named{Key::Digit5, "digit5"},
    Named{Key::Digit6, "digit6"},
    Named{Key::Digit7, "digit7"},
    Named{Key::Digit8, "digit8"},
    Named{Key::Digit9, "digit9"},
    Named{Key::Digit0, "digit0"},
    Named{Key::Enter, "enter"},
    Named{Key::Escape, "escape"},
    Named{Key::Backspace, "backspace"},
    Named{Key::Tab, "tab"},
    Named{Key::Space, "space"},
    Named{Key::Minus, "minus"},
    Named{Key::Equals, "equals"},
    Named{Key::LeftBracket, "leftBracket"},
    Named{Key::RightBracket, "rightBracket"},
    Named{Key::Backslash, "backslash"},
    Named{Key::Semicolon, "semicolon"},
    Named{Key::Quote, "quote"},
    Named{Key::Backquote, "backquote"},
    Named{Key::Comma, "comma"},
    Named{Key::Period, "period"},
    Named{Key::Slash, "slash"},
    Named{Key::CapsLock, "capsLock"},
    Named{Key::F1, "f1"},
    Named{Key::F2, "f2"},
    Named{Key::F3, "f3"},
    Named{Key::F4, "f4"},
    Named{Key::F5, "f5"},
    Named{Key::F6, "f6"},
    Named{Key::F7, "f7"},
    Named{Key::F8, "f8"},
    Named{Key::F9, "f9"},
    Named{Key::F10, "f10"},
    Named{Key::F11, "f11"},
    Named{Key::F12, "f12"},
    Named{Key::PrintScreen, "printScreen"},
    Named{Key::ScrollLock, "scrollLock"},
    Named{Key::Pause, "pause"},
    Named{Key::Insert, "insert"},
    Named{Key::Home, "home"},
    Named{Key::PageUp, "pageUp"},
    Named{Key::Delete, "delete"},
    Named{Key::End, "end"},
    Named{Key::PageDown, "pageDown"},
    Named{Key::RightArrow, "rightArrow"},
    Named{Key::LeftArrow, "leftArrow"},
    Named{Key::DownArrow, "downArrow"},
    Named{Key::UpArrow, "upArrow"},
    Named{Key::NumLock, "numLock"},
    Named{Key::NumpadDivide, "numpadDivide"},
    Named{Key::NumpadMultiply, "numpadMultiply"},
    Named{Key::NumpadMinus, "numpadMinus"},
    Named{Key::NumpadPlus, "numpadPlus"},
    Named{Key::NumpadEnter, "numpadEnter"},
    Named{Key::Numpad1, "numpad1"},
    Named{Key::Numpad2, "numpad2"},
    Named{Key::Numpad3, "numpad3"},
    Named{Key::Numpad4, "numpad4"},
    Named{Key::Numpad5, "numpad5"},
    Named{Key::Numpad6, "numpad6"},
    Named{Key::Numpad7, "numpad7"},
    Named{Key::Numpad8, "numpad8"},
    Named{Key::Numpad9, "numpad9"},
    Named{Key::Numpad0, "numpad0"},
    Named{Key::NumpadPeriod, "numpadPeriod"},
    Named{Key::LeftCtrl, "leftCtrl"},
    Named{Key::LeftShift, "leftShift"},
    Named{Key::LeftAlt, "leftAlt"},
    Named{Key::LeftMeta, "leftMeta"},
    Named{Key::RightCtrl, "rightCtrl"},
    Named{Key::RightShift, "rightShift"},
    Named{Key::RightAlt, "rightAlt"},
    Named{Key::RightMeta, "rightMeta"},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Equal length is checked first, which keeps b[i] in range below and stops a prefix from
  // matching: "digit" is not "digit1".
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter because tolower is undefined for negative values other than EOF, and a
    // plain char may be negative for bytes above 127.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

// An unknown name gives nullopt, and so does an empty one, since no row has an empty name.
// "LEFTCTRL" finds the row "leftCtrl", but "ctrl" finds none, as only whole names match.
std::optional<Key> KeyFromName(std::string_view name) {
  for (const Named& n : kNames) {
    if (SameIgnoringCase(n.name, name)) return n.key;
  }
  return std::nullopt;
}

// The view points at the table's literal, so the caller may keep it. A key without a row gives an
// empty view.
std::string_view KeyName(Key key) {
  for (const Named& n : kNames) {
    if (n.key == key) return n.name;
  }
  return {};
}

}  // namespace engine
