#pragma once

#include <string>

#include "engine/ui/text.h"

/// Why a purchase did not go through, shown on a label for a moment and faded out.
namespace PurchaseMessage {

void Show(engine::ui::Text& label, const std::string& text);

}  // namespace PurchaseMessage
