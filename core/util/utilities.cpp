/*
 * Works out two UI positions: an element's place in another parent's anchored coordinates, and a
 * point at the end of a label's text.
 */
#include "core/util/utilities.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

engine::Vec2 Utilities::GetAnchoredPositionInNewTransform(const engine::ui::RectTransform& rt,
                                                          const engine::ui::RectTransform& newParent,
                                                          const engine::ui::RectTransform& canvas,
                                                          const engine::render::Camera* uiCam) {
  auto screenPoint = [uiCam](engine::Vec2 world) -> engine::Vec2 {
    return uiCam ? engine::Vec2(uiCam->WorldToScreenPoint(world)) : world;
  };
  const engine::Vec2 s1 = screenPoint(rt.transform().position());
  const engine::Vec2 s2 = screenPoint(newParent.transform().position());
  const float pixelWidth = static_cast<float>(uiCam ? uiCam->pixelWidth() : engine::render::Screen::width());
  const float pixelHeight = static_cast<float>(uiCam ? uiCam->pixelHeight() : engine::render::Screen::height());
  const engine::Vec2 canvasSize = canvas.size();
  // Canvas units per pixel: 2 for a 1920-wide canvas on a 960-pixel output. An output without size
  // keeps 1 rather than dividing by zero.
  const float kx = pixelWidth > 0 ? canvasSize.x / pixelWidth : 1;
  const float ky = pixelHeight > 0 ? canvasSize.y / pixelHeight : 1;
  const engine::Vec2 size = newParent.size();
  // The bracket is the anchor point in the new parent: its pivot, back to the lower left edge,
  // then out to anchorMax. A parent at x 960, 400 wide with pivot 0.5, and an anchor of 0 give
  // 760, so a point at 1060 becomes 300.
  return {s1.x * kx - (s2.x * kx + size.x * rt.anchorMax.x - size.x * newParent.pivot.x),
          s1.y * ky - (s2.y * ky + size.y * rt.anchorMax.y - size.y * newParent.pivot.y)};
}

engine::Vec3 Utilities::GetTextLastCharPosition(engine::ui::Text& label) {
  int count = label.characterCount();
  if (count <= 0) return label.transform().position();
  engine::ui::Text::CharacterInfo c = label.characterInfo(count - 1);
  engine::Vec2 local = c.bottomLeft + engine::Vec2{c.pointSize / 2, c.pointSize / 2};
  return label.transform().TransformPoint(local);
}
