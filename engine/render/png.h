#pragma once

#include <cstdint>
#include <string>

namespace engine::render {

/// Writes RGBA rows as a PNG file, replacing it atomically; false (and logged) when it cannot.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace engine::render
