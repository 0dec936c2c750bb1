/*
 * Matches a card's shade to the dimmer after each frame's updates, including its alpha, unless the
 * card's cut-out is active.
 */
#include "menu/garage/card_shade.h"

#include "engine/core/game_object.h"

void CardShade::LateUpdate() {
  if (!shade) return;
  const bool dimmed = dimmer && dimmer->gameObject().activeInHierarchy() && dimmer->color.a > 0.01f;
  const bool cut = inverseMask && inverseMask->activeSelf();
  const bool on = dimmed && !cut;
  if (shade->gameObject().activeSelf() != on) shade->gameObject().SetActive(on);
  if (on) shade->color.a = dimmer->color.a;
}
