#pragma once

#include <functional>

#include "core/ui/scene_helpers.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "progression/collection/collection_standalone.h"

/// The garage's collection button: shown once the player has met survivors,
/// with a badge of the cards unlocked since the window was last closed. Its
/// first press in a menu visit builds the window (the menu's builder, spread
/// over a frame or two) and opens it.
class CollectionGarage : public engine::Component {
 public:
  static inline engine::Ref<CollectionGarage> I;
  /// Builds the window and hands it over (null when it could not be built).
  using Built = std::function<void(CollectionStandalone*)>;

  engine::Ref<engine::GameObject> collectionPanel, collectionChains;
  engine::Ref<NotifIcon> notifIcon;
  engine::Ref<CollectionStandalone> _collectionStandalone;
  bool _spawnedStandalone = false;
  /// Set by the menu's builder.
  std::function<void(Built done)> buildWindow;
  /// The survivors popup has been seen; unset: its stored flag.
  static inline std::function<bool()> hasSeenSurvivorsPopup;
  /// Between the window's creation and its opening.
  static constexpr float kOpenDelay = 0.2f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateGarageUI();
  void ShowWindow();
  void HideWindow();

 private:
  void WindowBuilt(CollectionStandalone* window);
};

/// A blinking arrow of the window; the first one sits higher in the languages
/// whose heading takes two lines.
class CollectionDisplayArrow : public engine::Component {
 public:
  bool isFirst = false;
  /// What blinks (the arrow's picture); the arrow's object stays on so its timer runs.
  engine::Ref<engine::ui::Graphic> graphic;

  void Start() override;
  void OnDestroy() override;
  void UpdateMyPos();
  /// The first arrow's anchored position in a language.
  static engine::Vec2 FirstPosition(int languageIndex);

 private:
  engine::Connection languageChange_;
};
