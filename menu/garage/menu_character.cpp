#include "menu/garage/menu_character.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "services/services.h"

namespace tw = engine::tween;

void MenuCharacter::Awake() {
  if (!_cg) _cg = gameObject().GetComponent<engine::ui::CanvasGroup>();
  if (!_hasBeenToggled) gameObject().SetActive(false);
}

void MenuCharacter::OnDestroy() {
  if (_cg) tw::Kill(*_cg);
}

bool MenuCharacter::IsEnabledInRemoteConfig() const {
  return services::Services::remoteConfig().GetBool("MenuCharacter_" + _characterID, true);
}

void MenuCharacter::Toggle(bool tgl) {
  _hasBeenToggled = true;
  // The object stays active while it fades out, so the asked-for state is what
  // counts: a quick Toggle(true) during the fade brings it back.
  if (requested_ == tgl) return;
  requested_ = tgl;
  const bool enabled = IsEnabledInRemoteConfig();
  if (tgl && enabled) gameObject().SetActive(true);
  if (!enabled) return;
  if (!_cg) {
    gameObject().SetActive(tgl);
    return;
  }
  tw::Kill(*_cg);
  _cg->alpha = tgl ? 0.f : 1.f;
  engine::Ref<MenuCharacter> self = this;
  tw::FadeAlpha(*_cg, tgl ? 1.f : 0.f, kFadeSeconds).OnComplete([self, tgl, enabled] {
    if (self) self->gameObject().SetActive(tgl && enabled);
  });
}
