/*
 * Puts a text on a label at full opacity, holds it for 2.5 seconds, fades it over 0.4 and then
 * switches the label's object off.
 */
#include "store/shop/purchase_message.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace PurchaseMessage {

void Show(engine::ui::Text& label, const std::string& text) {
  if (text.empty()) return;
  label.text(text);
  label.gameObject().SetActive(true);
  engine::Ref<engine::ui::Text> ref = label;
  // Stops the fade of an earlier message, which would otherwise go on lowering the alpha of this
  // one.
  engine::tween::Kill(label);
  label.color.a = 1;
  engine::tween::Float(1, 0, 0.4f,
                       [ref](float a) {
                         if (ref) ref->color.a = a;
                       })
      .SetDelay(2.5f)
      .SetTarget(label)
      .OnComplete([ref] {
        if (ref) ref->gameObject().SetActive(false);
      });
}

}  // namespace PurchaseMessage
