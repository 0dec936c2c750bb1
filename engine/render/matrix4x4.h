/*
 * A small row-major matrix for projections, whose default value is the identity, so a builder such
 * as Ortho sets just the entries that differ.
 */
#pragma once

#include "engine/core/math.h"

namespace engine::render {

/// A 4×4 matrix, m[row][column], applied to column vectors (clip = P · view).
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 Identity() { return {}; }
  /// The OpenGL-style orthographic projection of a box centred on the view axis.
  static Matrix4x4 Ortho(float halfWidth, float halfHeight, float nearPlane, float farPlane) {
    Matrix4x4 p;
    p.m[0][0] = 1 / halfWidth;
    p.m[1][1] = 1 / halfHeight;
    // View space looks down -z, and depth maps to -1 at the near plane and 1 at the far one. With
    // planes 1 and 3 the two entries are -1 and -2, so z = -1 gives -1 and z = -3 gives 1. The
    // planes must differ.
    p.m[2][2] = -2 / (farPlane - nearPlane);
    p.m[2][3] = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return p;
  }
  // In a * b, b acts on the vector first.
  Matrix4x4 operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
      }
    }
    return r;
  }
  float& operator()(int row, int column) { return m[row][column]; }
  float operator()(int row, int column) const { return m[row][column]; }
  Vec3 MultiplyPoint(Vec3 v) const {
    float x = m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3];
    float y = m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3];
    float z = m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3];
    float w = m[3][0] * v.x + m[3][1] * v.y + m[3][2] * v.z + m[3][3];
    // A w of 0 has no finite point, so the undivided values are returned.
    if (w != 0 && w != 1) return {x / w, y / w, z / w};
    return {x, y, z};
  }
  bool operator==(const Matrix4x4& o) const {
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        if (m[r][c] != o.m[r][c]) return false;
      }
    }
    return true;
  }
};

}  // namespace engine::render
