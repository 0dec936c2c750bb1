/*
 * Runs an envelope in the garage and a popup that pages through promoted games. Awake calls SetUp,
 * which either hides both or settles the rotation and picks the current entry from the stored
 * index. ShowPopup marks the promotion as seen and, on its first opening, stores the date; a later
 * SetUp needs both the mark and an old enough date to move on. The arrows change only the index in
 * memory, so browsing never alters which promotion the next start shows.
 */
#include "store/offers/cross_promo_controller.h"

#include "core/audio/menu_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_manager.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tweens.h"
#include "services/services.h"
#include "store/shop/shop_clock.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(CrossPromoController::I);

namespace {

constexpr const char* kHasSeen = "HasSeenPromo";
constexpr const char* kLastOpened = "LastOpenedNewPromo";
constexpr const char* kToShow = "PromoToShowIndex";

void Click() {
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
}

}  // namespace

void CrossPromoData::Toggle(bool tgl) {
  if (_go) _go->SetActive(tgl);
}

void CrossPromoData::SetTexts() {
  // A label without an id keeps the text it has, so an entry can be wired without texts.
  if (nameText && !nameId.empty()) nameText->text(TextManager::GetTextOriginalCasing(nameId));
  if (pitchText && !pitchId.empty()) pitchText->text(TextManager::GetTextOriginalCasing(pitchId));
}

// ---- Stored state ----

bool CrossPromoController::HasSeenPromo() { return PlayerPrefsBridge::GetInt(kHasSeen, 0) == 1; }
void CrossPromoController::HasSeenPromo(bool seen) { PlayerPrefsBridge::SetInt(kHasSeen, seen ? 1 : 0); }

CrossPromoController::TimePoint CrossPromoController::LastOpenedNewPromo() {
  if (auto stored = ShopClock::ReadDate(kLastOpened)) return *stored;
  // Eleven days is longer than the rotation period, so on a first start the period counts as over
  // and only the unseen mark holds the rotation back. The date is then read back as stored; if
  // that fails, the current time stands in, which reads as a period just begun.
  LastOpenedNewPromo(ShopClock::Now() - std::chrono::hours(24 * 11));
  return ShopClock::ReadDate(kLastOpened).value_or(ShopClock::Now());
}

void CrossPromoController::LastOpenedNewPromo(TimePoint wall) { ShopClock::WriteDate(kLastOpened, wall); }
int CrossPromoController::PromoToShowIndex() { return PlayerPrefsBridge::GetInt(kToShow, 0); }
void CrossPromoController::PromoToShowIndex(int index) { PlayerPrefsBridge::SetInt(kToShow, index); }

// ---- Set-up ----

void CrossPromoController::Awake() {
  I = this;
  SetUp(services::Services::remoteConfig().GetBool("crossPromoEnabled", false));
}

void CrossPromoController::SetUp(bool switchOn) {
  enabled_ = false;
  if (!switchOn || GameDataManager::ShowTutorial || _crossPromoDatas.empty()) {
    // Off: nothing else runs, and the stored keys are neither read nor written.
    if (_garageButton) _garageButton->SetActive(false);
    if (_panel) _panel->SetActive(false);
    return;
  }
  enabled_ = true;
  if (_garageButton) _garageButton->SetActive(true);
  int count = static_cast<int>(_crossPromoDatas.size());
  int index = PromoToShowIndex();
  // Guards against a stored index from a longer list: 7 with three entries becomes 0. The stored
  // value itself changes only if the rotation below runs.
  if (index < 0 || index >= count) index = 0;
  // Read before the seen mark is looked at, so a missing date gets stored even when nothing
  // rotates.
  bool periodOver = ShopClock::Now() - LastOpenedNewPromo() >= kRotationPeriod;
  // However long the player was away, one start moves one entry on: clearing the mark blocks
  // further steps until the popup is opened again. With three entries, index 2 gives (2 + 1) % 3 =
  // 0.
  if (periodOver && HasSeenPromo()) {
    HasSeenPromo(false);
    index = (index + 1) % count;
    PromoToShowIndex(index);
    Log::Message("CrossPromo: the next promotion is current (" + std::to_string(index) + ")");
  }
  _currentCrossPromoDataIndex = index;
  UpdateNotification();
  UpdateCrossPromo();
}

void CrossPromoController::Start() {
  OnLanguageChange();
  MenuTextController::OnLanguageChange.Subscribe(*this, [this] { OnLanguageChange(); });
}

void CrossPromoController::OnDestroy() {
  if (I.get() == this) I = nullptr;
}

CrossPromoData* CrossPromoController::CurrentCrossPromo() const {
  int i = _currentCrossPromoDataIndex;
  if (i < 0 || i >= static_cast<int>(_crossPromoDatas.size())) return nullptr;
  return _crossPromoDatas[i].get();
}

// ---- Popup ----

void CrossPromoController::ShowPopup() {
  // A request during a running fade is dropped, not queued.
  if (!enabled_ || !_fader || engine::tween::IsTweening(*_fader)) return;
  // Has to come before the mark is set: only the first opening dates the period, and with the
  // order reversed the date would never be written.
  if (!HasSeenPromo()) LastOpenedNewPromo(ShopClock::Now());
  HasSeenPromo(true);
  Opened = true;
  Click();
  if (_panel) _panel->SetActive(true);
  // The fade can end after the controller is gone, so the callback holds a Ref it can test instead
  // of a bare this. The envelope turns plain only at that point.
  engine::Ref<CrossPromoController> self = this;
  UIAnimation::FadeInImage(*_fader, _fader->color, 0, 0.8f, [self] {
    if (self) self->UpdateNotification();
  });
}

void CrossPromoController::HidePopup() {
  if (!_fader || engine::tween::IsTweening(*_fader)) return;
  // Opened and the panel change at once, ahead of the fade, so callers see the popup as closed
  // while the fader is still going.
  Opened = false;
  Click();
  if (_panel) _panel->SetActive(false);
  UIAnimation::FadeOutImage(*_fader, _fader->color);
}

void CrossPromoController::OpenStoreLink() {
  CrossPromoData* promo = CurrentCrossPromo();
  if (!promo) return;
  if (!services::Services::externalLinks().OpenUrl(promo->Link())) {
    Log::Error("CrossPromo: the link could not be opened: " + promo->Link());
  }
}

void CrossPromoController::GoLeft() {
  MoveIndex(-1);
  UpdateCrossPromo();
}

void CrossPromoController::GoRight() {
  MoveIndex(1);
  UpdateCrossPromo();
}

void CrossPromoController::MoveIndex(int direction) {
  int count = static_cast<int>(_crossPromoDatas.size());
  if (count == 0) return;
  int step = direction < 0 ? -1 : 1;
  // In C++ the remainder of a negative number is negative, hence the added count: from 0 to the
  // left, -1 % 3 is -1, plus 3 is 2. To the right from 2, 3 % 3 is 0, and the second remainder
  // brings 0 + 3 back to 0.
  _currentCrossPromoDataIndex = ((_currentCrossPromoDataIndex + step) % count + count) % count;
}

void CrossPromoController::UpdateNotification() {
  bool seen = HasSeenPromo();
  if (_garageEnvelopeNormal) _garageEnvelopeNormal->SetActive(seen);
  if (_garageEnvelopeNotif) _garageEnvelopeNotif->SetActive(!seen);
}

void CrossPromoController::UpdateCrossPromo() {
  for (int i = 0; i < static_cast<int>(_crossPromoDatas.size()); ++i) {
    // Sets every entry, not just the old and the new one, so at most one stays visible whatever
    // was shown before.
    if (_crossPromoDatas[i]) _crossPromoDatas[i]->Toggle(i == _currentCrossPromoDataIndex);
  }
}

void CrossPromoController::SetEnvelopeInteractable(bool interactable) {
  if (envelopeButton) envelopeButton->interactable(interactable);
}

void CrossPromoController::OnLanguageChange() {
  if (_getItNowButton) _getItNowButton->text(TextManager::GET_IT_NOW_NO_EXCLAMATIONMARK);
  for (auto& data : _crossPromoDatas) {
    if (data) data->SetTexts();
  }
}
