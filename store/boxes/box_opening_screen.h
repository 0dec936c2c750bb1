#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui.h"
#include "store/boxes/box_reward_generator.h"

/// One line of the box screen's overview: the reward's picture and its amount.
class BoxRewardOverviewPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::ui::Text> text;
};

class BoxOpeningScreen;

/// Where the box screen hears taps: the full-screen catcher behind the box (on
/// while its canvas group is interactable) and the closed box itself (on while
/// the unboxing content is). It listens to the press, not the release, so the
/// press that skips a count is told apart from a tap.
class BoxTapArea : public engine::Component {
 public:
  engine::Ref<BoxOpeningScreen> screen;
  /// The group whose interactable switch this area follows.
  engine::Ref<engine::ui::CanvasGroup> group;

  void OnPointerDown(const engine::PointerEvent& e) override;
};

/// The menu's full-screen layer on which one reward box is opened: the closed
/// box with its hint, a tap that opens it, each part of the reward rising out and
/// counting up (a press skips the count), a tap for the next part, then the
/// overview with Claim. The reward is in the wallet before the first frame of
/// the sequence; the top bar shows the old balance until Claim.
///
/// One sequence plays at a time. A box that comes while another plays (a mega
/// box granted during a quest-pass box) is credited at once and waits; it plays
/// after the Claim of the one before.
class BoxOpeningScreen : public engine::Component {
 public:
  static inline engine::Ref<BoxOpeningScreen> I;

  engine::Ref<engine::GameObject> window;
  engine::Ref<engine::ui::CanvasGroup> inputCatcher, bgCG, content_Unboxing_CG, content_Overview_CG;
  engine::Ref<engine::ui::Text> tapToOpenText, moreItemsText, moreItemsCountText, yourRewardsText, claimBtnText;
  engine::Ref<engine::ui::CanvasGroup> moreItemsPanelCG;
  engine::Ref<BoxRewardOverviewPanel> rewardOverviewPanel_coins, rewardOverviewPanel_gems, rewardOverviewPanel_fuel;
  engine::Ref<engine::ui::CanvasGroup> boxesCG_closed, boxesCG_open_fully;
  std::vector<engine::Ref<engine::GameObject>> boxes_small, boxes_heavy, boxes_mega;
  engine::Ref<engine::ui::RectTransform> boxes_parent, boxesParentPosition_Start, boxesParentPosition_End;
  engine::Ref<engine::ui::RectTransform> reward_holder, reward_holder_wiggle, shine;
  engine::Ref<engine::ui::CanvasGroup> reward_holderCG;
  engine::Ref<engine::ui::Text> rewardText;
  engine::Ref<engine::ui::RectTransform> reward_startPos, reward_endPos;
  engine::Ref<engine::ui::Image> reward_img_coin, reward_img_gem, reward_img_fuel;
  engine::Ref<engine::ui::Image> reward_img_coin_white, reward_img_gem_white, reward_img_fuel_white;
  /// Real seconds after the screen starts before a bought mega box that was not
  /// shown yet (the game ended before it could be) opens.
  float pendingBoxDelay = 1.5f;

  bool clicked = false;
  bool skipped = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Credits the box's reward and opens the screen for it (or queues it behind
  /// the sequence that plays).
  void StartOpening(const BoxReward& boxReward);
  /// Opens the screen for the bought mega box that waits in the save (already
  /// credited by its grant), once; false when none waits or it is already on its way.
  bool ShowGrantedBox();

  /// A tap on the screen (or on the closed box). A press that skips a count is
  /// not also a tap.
  void OnInputCatcherClicked();
  void ClaimButtonClicked();

  void GiveRewards(const BoxReward& boxReward);
  void SetRewardOverviewScreen(const BoxReward& boxReward);
  void Show(float fadeDuration);
  void Hide();

  /// A sequence plays, the screen is closing, or boxes wait.
  bool busy() const { return playing_ || !waiting_.empty(); }
  /// Boxes credited and waiting for their sequence.
  size_t waitingCount() const { return waiting_.size(); }

  /// A primary press in this frame: the mouse's left button, a touch, or the
  /// gamepad's confirm button.
  static bool PrimaryPressThisFrame();

 private:
  struct Opening {
    BoxReward reward;
    /// The stored text of a granted mega box this opening shows ("" for others).
    std::string grantedText;
  };
  void Open(const Opening& opening);
  void OpenNext();
  void PrepareScreen(const BoxReward& boxReward);
  void OverviewInteractable(bool on);
  /// The top bar shows the balance without every reward not yet claimed.
  void HoldTopBar();
  engine::Routine OpeningInstructions(BoxReward boxReward);
  engine::Routine ShowRewardAnimation(int rewardValue, engine::Ref<engine::ui::Image> reward_img,
                                      engine::Ref<engine::ui::Image> reward_img_white, bool fadeOut);
  engine::Routine WaitToSkipRewardAnimation(int rewardValue, engine::Ref<engine::ui::Image> reward_img,
                                            engine::Ref<engine::ui::Image> reward_img_white);
  engine::Routine OpenPendingBoxLater();
  void SkipNow(int rewardValue, engine::ui::Image* reward_img, engine::ui::Image* reward_img_white);
  void StopSkipWatcher();

  /// The ease the sequence replaced, while it has.
  std::optional<engine::tween::Ease> savedEase_;
  std::deque<Opening> waiting_;
  BoxReward current_;
  bool playing_ = false;
  /// Rewards credited but not claimed yet, kept off the top bar.
  int heldCoins_ = 0, heldGems_ = 0, heldFuel_ = 0;
  std::string lastQueuedGrant_;
  engine::RoutineHandle skipWatcher_;
  bool watching_ = false;
  long skipFrame_ = -1;
};
