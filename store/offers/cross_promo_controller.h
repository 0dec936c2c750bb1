#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/ui.h"

/// One promoted game in the popup: its artwork object (shown while it is the
/// current entry), its store link and its name and pitch labels.
class CrossPromoData : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _go;
  std::string _link;
  /// Text ids of the name and the pitch, and the labels that show them.
  std::string nameId, pitchId;
  engine::Ref<engine::ui::Text> nameText, pitchText;

  const std::string& Link() const { return _link; }
  void Toggle(bool tgl);
  void SetTexts();
};

/// The garage's envelope and the popup of other games it opens, while the remote
/// switch "crossPromoEnabled" is on and the first-run tutorial is done. Every
/// 10 days after the player opened the current promotion the next one becomes
/// current and the envelope is marked new again. The current entry is the
/// stored one at every start; the arrows step back and forward through the list.
class CrossPromoController : public engine::Component {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static inline engine::Ref<CrossPromoController> I;
  static constexpr std::chrono::hours kRotationPeriod{24 * 10};

  engine::Ref<engine::GameObject> _garageButton, _garageEnvelopeNormal, _garageEnvelopeNotif, _panel;
  engine::Ref<engine::ui::Button> envelopeButton;
  engine::Ref<engine::ui::Image> _fader;
  engine::Ref<engine::ui::Text> _getItNowButton;
  std::vector<engine::Ref<CrossPromoData>> _crossPromoDatas;
  int _currentCrossPromoDataIndex = 0;
  bool Opened = false;

  // The stored state.
  static bool HasSeenPromo();
  static void HasSeenPromo(bool seen);
  /// Stores now − 11 days first when missing or unreadable.
  static TimePoint LastOpenedNewPromo();
  static void LastOpenedNewPromo(TimePoint wall);
  static int PromoToShowIndex();
  static void PromoToShowIndex(int index);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The set-up of a menu start with the switch as given: hidden when off or while
  /// the tutorial is pending, else the rotation, the envelope's mark and the
  /// shown entry. Creation runs it with the remote switch.
  void SetUp(bool switchOn);

  CrossPromoData* CurrentCrossPromo() const;
  /// The envelope runs (the switch is on and the tutorial done).
  bool enabledHere() const { return enabled_; }

  void ShowPopup();
  void HidePopup();
  void OpenStoreLink();
  void GoLeft();
  void GoRight();
  void MoveIndex(int direction);
  void UpdateNotification();
  void UpdateCrossPromo();
  void SetEnvelopeInteractable(bool interactable);
  void OnLanguageChange();

 private:
  bool enabled_ = false;
};
