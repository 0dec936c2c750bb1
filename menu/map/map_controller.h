#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/ui/coin_animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "engine/render/clip_animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_polyline.h"
#include "menu/map/checkpoint_ui_object.h"
#include "menu/map/map_card_ui_object.h"

/// What the map needs of the chest panels on its cards; the menu's chest area
/// sets them. An empty hook builds or does nothing.
struct MapBuildHooks {
  /// Builds a section's chest panel under `parent` (a checkpoint marker of the card).
  std::function<MapChestPanelParts(engine::ui::RectTransform& parent, int levelID, int sectionID)> buildChestPanel;
  /// Every chest panel shows its state (a claimable one reports through ChestPanelClaimable).
  std::function<void()> updateChestsUI;
  /// The garage's chest label follows the selected stage.
  std::function<void()> updateGarageText;
  /// Panels on all cards whose reward waits to be claimed.
  std::function<int()> claimableChestCount;
};

/// The stage map: a strip of level cards, three in view, with a checkpoint per
/// section, a road through them filled as far as the player has come, and a
/// glowing marker on the current stage. A click on an open checkpoint selects
/// its stage. After a run that opened a stage it plays the unlock; a chest
/// reward waiting on a card is presented first, and the first time a hand
/// shows how to scroll.
class MapController : public engine::Component {
 public:
  /// The map; set at creation while no live map holds it.
  static inline engine::Ref<MapController> I;
  /// Set while the level-up plays: checkpoint clicks and pass claims wait.
  static inline bool isUnlockAnimationPlaying = false;
  /// Raised once at the end of each build, then emptied.
  static inline engine::Event<> OnMapInit;
  static inline MapBuildHooks hooks;

  // ---- scene references ----
  engine::Ref<engine::GameObject> map;
  engine::Ref<engine::ui::CanvasGroup> cg;
  engine::Ref<engine::ui::RectTransform> canvas;
  engine::Ref<engine::render::Camera> uiCam;
  /// By car id (level − 1), left to right.
  std::vector<engine::Ref<MapCardUIObject>> mapCardUIObjects;
  engine::Ref<engine::ui::ScrollRect> mapCardsScrollRect;
  engine::Ref<engine::ui::HorizontalLayoutGroup> cardListHLG;
  engine::Ref<engine::ui::ContentSizeFitter> cardListCSF;
  int itemsVisibleAtOnce = 3;
  engine::Ref<engine::ui::RectTransform> checkpointsParent;
  /// Makes a checkpoint under the parent.
  std::function<CheckpointUIObject&(engine::ui::RectTransform& parent)> checkpointUIObjectPrefab;
  engine::Ref<engine::ui::RectTransform> actualCheckpointMarker;
  engine::Ref<engine::ui::Image> actualCheckpointGlowImg;
  engine::Ref<engine::ui::UiPolyline> roadLR;
  /// The filled part: a clipping rectangle from leftSidePoint, holding a copy of the road.
  engine::Ref<engine::ui::RectTransform> roadFill;
  engine::Ref<engine::ui::UiPolyline> roadFillLR;
  engine::Ref<engine::ui::RectTransform> leftSidePoint;
  engine::Ref<engine::ui::RectTransform> bottomLine;
  engine::Ref<engine::ui::RectTransform> chestPanelParent;
  engine::Ref<engine::ui::Button> mapGarageBtn;
  // For the steel pass and the chest rewards.
  engine::Ref<engine::ui::Image> mapFader;
  engine::Ref<CoinAnimator> coinAnimator, gemAnimator, fuelAnimator;
  engine::Ref<engine::ui::RectTransform> topbarContainer;
  // The chest onboarding and the map tutorial.
  engine::Ref<engine::ui::Image> chestOnboardingFader, chestOnboardingHand;
  engine::Ref<engine::ui::CanvasGroup> mapTutorial;
  engine::Ref<engine::render::ClipAnimator> mapTutorialAnimation;
  engine::Ref<engine::ui::RectTransform> mapTutorialHand;

  // ---- state ----
  /// By checkpoint index (3 × level + section − 4).
  std::vector<engine::Ref<CheckpointUIObject>> checkpointUIObjects;
  int claimablePanelLevelID = -1, claimablePanelSectionID = -1;
  bool mapTutorialStarted = false, mapTutorialInProgress = false;
  /// The chest onboarding's end step while it waits for the collection; the
  /// panels call ClaimChestOnboardingReward after a collection.
  std::function<void()> ChestOnboardingRewardClaimed;
  engine::Ref<engine::ui::RectTransform> ogPanelParent;

  void Awake() override;
  void OnDestroy() override;

  // ---- build, view, selection ----
  void Init();
  void ShowMap(bool show);
  bool IsShown() const;
  void SetActualCheckpointMarkerPosition(int checkpointIdx);
  void SetFillToLastLevel();
  void ResetMap();
  CarUIObject* GetMapCarUIObject(int carID) const;
  MapCardUIObject* GetMapCardUIObject(int carID) const;
  void SetMapCarUIObject(int cardId);
  engine::Vec2 GetCanvasSize() const;
  void ChestPanelClaimable(int levelID, int sectionID);
  bool IsAnyChestPanelClaimable() const;
  int GetClaimableChestCount() const;
  /// A click on an open checkpoint: its stage becomes the current one.
  void SelectStage(const CheckpointUIObject& checkpoint);
  /// The build has ended (OnMapInit has fired).
  bool built() const { return built_; }

  // ---- the level-up, the chest onboarding, the tutorial ----
  void SetMapBeforeAnimation();
  void AnimateMap(float delay);
  void StartChestOnboardingOrInvokeAction(std::function<void()> onboardingEndedAction);
  void StartChestOnboarding(std::function<void()> onComplete);
  void EndChestOnboarding();
  /// Runs the onboarding's end step once, if one waits (the collection calls it).
  void ClaimChestOnboardingReward();
  void FadeChestOnboardingFader(float alpha);
  void UpdateMapTutorial();
  /// The level-up, the onboarding or the tutorial is under way.
  bool Busy() const;
  bool chestOnboardingRunning() const { return static_cast<bool>(onboardedPanel_); }

  // ---- rules the map follows (tests read them) ----
  static int CheckpointIdx(int levelID, int sectionID) { return 3 * levelID + sectionID - 4; }
  /// The scroll content's x that puts a car's card in view: the middle of
  /// three, clamped so the strip never scrolls past its last card.
  static float ScrollXFor(int carID, float cardWidth, int cardCount, int visible);
  /// The highest open checkpoint index (0 when none is open).
  int LastUnlockedIdx() const;

 private:
  engine::Routine SetOtherElements();
  void CreateCheckpoints();
  void SetLineRenderers();
  void SetScrollRectPosition();
  void AddChestPanels(MapCardUIObject& card);
  float FillWidthTo(int checkpointIdx) const;
  void SetFillWidth(float width);
  void GlowLoop(bool on);
  float CardScrollTarget(int carID) const;
  void PlaceMarkerLast();
  // The level-up's steps.
  void AnimatePositionMarker(int idx, float delay, std::function<void()> onComplete);
  void MoveCircle(engine::Vec2 to, float delay, std::function<void()> onComplete);
  void AfterMarker(int idx, int section);
  void UnlockCar(int level);
  void SetGarageButton(bool shown, bool interactable);
  engine::Routine ChestOnboarding(std::function<void()> onComplete);
  engine::Routine UpdateMapScrollToCurrentLevel();
  engine::Routine MapTutorial();
  /// A real-time delayed call that dies with the map.
  void Later(float seconds, std::function<void()> fn);

  bool built_ = false;
  bool shown_ = false;
  engine::Ref<engine::GameObject> onboardedPanel_;
  int onboardedLevel_ = -1, onboardedSection_ = -1;
};
