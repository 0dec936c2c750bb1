/*
 * Holds the colours shared by the drawing code and the overlay style as compile-time constants.
 * Many come as a base and a deep partner, which the pictures use as the top and bottom of a
 * vertical gradient. Changing a value here therefore shifts every picture and overlay colour that
 * uses its name.
 */
#pragma once

#include "engine/core/math.h"

namespace art::palette {

using engine::Color;

// One dark ink outlines everything; fills are flat and saturated, with a
// lighter top and darker bottom so shapes read at a glance on a small screen.
inline constexpr Color ink = Color::FromRGB(0x1d1a2b);
inline constexpr Color white = Color::FromRGB(0xffffff);
// Painted last or nearly so, as a highlight: at 55 percent opacity the shape's own colour still
// shows through.
inline constexpr Color shine = Color{1, 1, 1, 0.55f};
// Also translucent, so it darkens what lies beneath instead of replacing it.
inline constexpr Color shadow = Color{0.07f, 0.06f, 0.12f, 0.35f};

inline constexpr Color cream = Color::FromRGB(0xfff6e0);
inline constexpr Color creamDeep = Color::FromRGB(0xf0d9a8);
inline constexpr Color navy = Color::FromRGB(0x3a4a8c);
inline constexpr Color navyDeep = Color::FromRGB(0x232b5c);

inline constexpr Color green = Color::FromRGB(0x6ad13f);
inline constexpr Color greenDeep = Color::FromRGB(0x2f9a23);
inline constexpr Color orange = Color::FromRGB(0xffb627);
inline constexpr Color orangeDeep = Color::FromRGB(0xef7a00);
inline constexpr Color blue = Color::FromRGB(0x45b4ff);
inline constexpr Color blueDeep = Color::FromRGB(0x1f72d6);
inline constexpr Color red = Color::FromRGB(0xf2503f);
inline constexpr Color redDeep = Color::FromRGB(0xb8261c);

// Besides its own deep partner, gold serves as the light tone above orange on the round orange
// button.
inline constexpr Color gold = Color::FromRGB(0xffd94a);
inline constexpr Color goldDeep = Color::FromRGB(0xf09a00);
// Three steps here, from light through mid to deep.
inline constexpr Color gem = Color::FromRGB(0x5cf0ff);
inline constexpr Color gemMid = Color::FromRGB(0x1fb4ea);
inline constexpr Color gemDeep = Color::FromRGB(0x1366c4);
inline constexpr Color steel = Color::FromRGB(0xd5dce8);
inline constexpr Color steelDeep = Color::FromRGB(0x8390a8);
inline constexpr Color wood = Color::FromRGB(0xb86b33);
inline constexpr Color woodDeep = Color::FromRGB(0x7a3f1a);
inline constexpr Color purple = Color::FromRGB(0x9a5cf0);
inline constexpr Color purpleDeep = Color::FromRGB(0x5d2fb0);

inline constexpr Color sky = Color::FromRGB(0x8fd3f4);
inline constexpr Color skyDeep = Color::FromRGB(0x4aa3df);
inline constexpr Color dirt = Color::FromRGB(0xa06a3e);
inline constexpr Color dirtDeep = Color::FromRGB(0x5a3620);
inline constexpr Color grass = Color::FromRGB(0x5cc23a);
// The lighter tone above the greens, as on the green buttons and the lit lamp.
inline constexpr Color grassLight = Color::FromRGB(0x9be35c);
inline constexpr Color grassDeep = Color::FromRGB(0x2f7d22);
inline constexpr Color tyre = Color::FromRGB(0x2b2a33);
inline constexpr Color glass = Color::FromRGB(0xa8ecff);

}  // namespace art::palette
