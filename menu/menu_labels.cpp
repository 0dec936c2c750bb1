/*
 * Rewrites the stored labels at each language change; Awake just subscribes, so Add writes nothing
 * itself.
 */
#include "menu/menu_labels.h"

#include "core/text/menu_text_controller.h"

void MenuLabels::Awake() {
  MenuTextController::OnLanguageChange.Subscribe(*this, [this] { Refresh(); });
}

void MenuLabels::Refresh() {
  for (Entry& e : entries) {
    if (e.label && e.text) e.label->text(*e.text);
  }
}
