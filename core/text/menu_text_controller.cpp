#include "core/text/menu_text_controller.h"

#include "core/text/text_manager.h"

void MenuTextController::Awake() {
  if (!I) I = this;
}

void MenuTextController::OnDestroy() {
  if (I == this) I = nullptr;
}

void MenuTextController::SetTexts() {
  // The menu scene's labels (play, map, quests, shop, settings, fuel window, …) are
  // written here once the menu scene and its UI labels exist.
  OnLanguageChange.Invoke();
}

std::string MenuTextController::FuelWindowHint() {
  const std::string& text = TextManager::RECHARGES_EVERY_MINUTES;
  const std::string placeholder = "(X)";
  size_t first = text.find(placeholder);
  size_t second = first == std::string::npos ? first : text.find(placeholder, first + placeholder.size());
  std::string middle, tail;
  if (second == std::string::npos) {
    middle = text;
    for (size_t p; (p = middle.find(placeholder)) != std::string::npos;) middle.erase(p, placeholder.size());
  } else {
    middle = text.substr(first + placeholder.size(), second - first - placeholder.size());
    size_t tailStart = second + placeholder.size() + 1;  // less the one character after the placeholder
    tail = tailStart < text.size() ? text.substr(tailStart) : "";
  }
  return "<color=#AFBD19>+1</color><sprite=0><color=#A58569>" + middle + "</color> 5 " + tail;
}

std::string MenuTextController::LinkLabel(const std::string& target, const std::string& text) {
  return "<link=\"" + target + "\"><u>" + text + "</u></link>";
}
