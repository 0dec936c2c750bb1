/*
 * Creates UI objects under a parent with their layout set, and adds text to existing ones,
 * returning the part for further changes.
 */
#include "engine/ui/ui_elements.h"

#include "engine/core/game_object.h"

namespace engine::ui {

RectTransform& Element(const std::string& name, RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  RectTransform& rt = CreateUIObject(name, parent, size);
  // With both anchors on one point the element keeps its size when the parent is resized.
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition(position);
  return rt;
}

RectTransform& Filling(const std::string& name, RectTransform& parent) {
  RectTransform& rt = CreateUIObject(name, parent);
  rt.Stretch();
  return rt;
}

Text& Label(RectTransform& rt, std::string text, float size, Color color, TextAlignment align, bool bold) {
  Text& t = rt.gameObject().AddComponent<Text>();
  t.text(std::move(text));
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  t.bold = bold;
  t.raycastTarget = false;
  return t;
}

}  // namespace engine::ui
