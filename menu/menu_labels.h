#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

/// The menu's fixed labels that MenuTextController does not write (the
/// settings and reset windows' titles and rows, the Play panel's words): each
/// shows a text of TextManager as it stands and is written again at every
/// language change.
class MenuLabels : public engine::Component {
 public:
  struct Entry {
    engine::Ref<engine::ui::Text> label;
    /// A static text of TextManager.
    const std::string* text = nullptr;
  };
  std::vector<Entry> entries;

  void Add(engine::ui::Text& label, const std::string& text) { entries.push_back({label, &text}); }
  void Awake() override;
  void Refresh();
};
