/*
 * Plays the opening of a box as a timed sequence while the top bar keeps its old values until the
 * player claims. Boxes come in two ways: StartOpening credits a drawn reward itself, and
 * ShowGrantedBox shows one that was already credited and noted in the save. One box plays at a
 * time; others wait in a queue that moves on when the closing fade ends. The sequence routine
 * waits for the clicked flag, while a second routine watches for presses that cut a reward's
 * animation short. The held amounts add up what is credited but not yet claimed.
 */
#include "store/boxes/box_opening_screen.h"

#include <fmt/format.h>

#include "core/audio/menu_music_controller.h"
#include "core/audio/sound_manager.h"
#include "core/data/balance_manager.h"
#include "core/data/game_data_manager.h"
#include "core/save/player_prefs_bridge.h"
#include "core/startup/delayed_call.h"
#include "core/text/text_manager.h"
#include "core/ui/input.h"
#include "core/ui/menu_shell.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"
#include "store/shop/iap_manager.h"
#include "store/shop/product_grants.h"
#include "store/shop/store_controller.h"

namespace tw = engine::tween;
using engine::Ref;
using engine::ui::Image;

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(BoxOpeningScreen::I);

namespace {

MenuMusicController* Music() { return MenuMusicController::I.get(); }

void Click() {
  if (auto* m = Music()) m->PlayClickSound();
}

void BoxOpenSound() {
  if (auto* m = Music()) m->PlayBoxOpenSound();
}

int Fuel() { return GameDataManager::I ? GameDataManager::I->CurrentFuel() : 0; }

// Fades a group, image or text to the given alpha. With no duration it first kills the running
// tweens, because an older fade would overwrite the new value on its next step.
template <class T>
void Fade(const Ref<T>& obj, float alpha, float seconds) {
  if (!obj) return;
  if (seconds <= 0) {
    tw::Kill(*obj);
    // Chosen at compile time: a type with its own alpha member uses that, the others use the alpha
    // of their colour.
    if constexpr (requires { obj->alpha = alpha; }) {
      obj->alpha = alpha;
    } else {
      obj->color.a = alpha;
    }
    return;
  }
  tw::FadeAlpha(*obj, alpha, seconds);
}

template <class T>
void SetAlpha(const Ref<T>& obj, float alpha) {
  Fade(obj, alpha, 0);
}

void Active(const Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// For components: switches the object the component sits on. A plain game object reference picks
// the overload above.
template <class T>
void Active(const Ref<T>& c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

float AnchoredY(const Ref<engine::ui::RectTransform>& rt) { return rt ? rt->anchoredPosition().y : 0; }

void PlaceY(engine::ui::RectTransform& rt, float y) { rt.anchoredPosition({rt.anchoredPosition().x, y}); }

// Game seconds, cut short by a skip.
engine::Until WaitOrSkip(const bool& skipped, float seconds) {
  double end = engine::time().time + seconds;
  // The flag is held by reference, so it must outlive the wait; the callers pass a member of the
  // screen. The small tolerance keeps rounding from costing one more frame when a frame lands on
  // the end time.
  return engine::Until{[&skipped, end] { return skipped || engine::time().time + 1e-6 >= end; }};
}

}  // namespace

void BoxTapArea::OnPointerDown(const engine::PointerEvent&) {
  if (screen && group && group->interactable) screen->OnInputCatcherClicked();
}

void BoxOpeningScreen::Awake() {
  I = this;
  // Grants without a box are ignored. A granted box is read back from the save, not taken from the
  // event.
  IAPManager::OnProductGranted.Subscribe(*this, [this](const ProductGrant& g) {
    if (g.box) ShowGrantedBox();
  });
}

// Picks up a box that was granted earlier and never shown, after a short delay.
void BoxOpeningScreen::Start() { StartRoutine(OpenPendingBoxLater()); }

void BoxOpeningScreen::OnDisable() {
  // The menu is going away mid-sequence: what was credited stays credited; a
  // bought mega box not shown yet still waits in the save for the next visit.
  if (savedEase_) tw::SetDefaultEase(*savedEase_);
  // The default ease is shared by tweens everywhere, so a sequence cut off halfway has to give it
  // back. Emptying the stored value keeps a later disable from restoring an outdated one.
  savedEase_.reset();
  StopSkipWatcher();
  playing_ = false;
  waiting_.clear();
  // Forgetting the queued text lets the same saved box be queued again on the next visit. The held
  // amounts go to zero because the balances already contain them.
  lastQueuedGrant_.clear();
  heldCoins_ = heldGems_ = heldFuel_ = 0;
}

void BoxOpeningScreen::OnDestroy() {
  if (I.get() == this) I = nullptr;
}

engine::Routine BoxOpeningScreen::OpenPendingBoxLater() {
  co_await engine::RealSeconds{pendingBoxDelay};
  ShowGrantedBox();
}

bool BoxOpeningScreen::PrimaryPressThisFrame() {
  if (Input::GetMouseButtonDown(0)) return true;
  for (const engine::PointerSample& p : engine::ActivePointers()) {
    // Mouse pointers are left out here because the button check above already covers them.
    if (p.kind != engine::PointerKind::Mouse && p.pressedThisFrame) return true;
  }
  auto* input = engine::InputSystem::Find();
  return input && input->gamepadButton(engine::GamepadButton::South).pressedThisFrame;
}

void BoxOpeningScreen::Update() {
  // The gamepad's confirm taps the screen too (touch and mouse reach it as pointer presses).
  auto* input = engine::InputSystem::Find();
  if (!playing_ || !input || !input->gamepadButton(engine::GamepadButton::South).pressedThisFrame) return;
  // Either surface is enough. PrepareScreen turns the catcher off and the unboxing group on, so
  // the press that opens the box comes in through the second test.
  bool catcherOn = inputCatcher && inputCatcher->interactable;
  bool boxOn = content_Unboxing_CG && content_Unboxing_CG->interactable;
  if (catcherOn || boxOn) OnInputCatcherClicked();
}

// ---- Opening ----

void BoxOpeningScreen::StartOpening(const BoxReward& boxReward) {
  // Crediting comes before the busy check, so a box that has to wait is already paid out and only
  // its showing is delayed.
  GiveRewards(boxReward);
  // The reward is in the save before anything can end the game; a box paid for
  // with gems was paid in this same step.
  PlayerPrefsBridge::Flush();
  Opening opening{boxReward, ""};
  if (busy()) {
    Log::Message(fmt::format("Box screen: '{}' waits for the box before it", boxReward.productID));
    waiting_.push_back(opening);
    return;
  }
  Open(opening);
}

bool BoxOpeningScreen::ShowGrantedBox() {
  std::optional<BoxReward> box = ProductGrants::BoxToShow();
  std::string text = PlayerPrefsBridge::GetString(ProductGrants::kBoxToShowKey);
  // The saved text identifies the box. The grant event and the delayed check at the start can both
  // find the same one, and the comparison keeps it from being queued twice.
  if (!box || text == lastQueuedGrant_) return false;
  lastQueuedGrant_ = text;
  // The grant has already raised the balances, so only the held amounts grow here. Calling
  // GiveRewards would pay the box a second time.
  heldCoins_ += box->coins;
  heldGems_ += box->gems;
  heldFuel_ += box->fuel;
  Opening opening{*box, text};
  if (busy()) {
    waiting_.push_back(opening);
    // The bar is corrected even though the box has to wait; otherwise it could give away the
    // contents before the opening.
    HoldTopBar();
    return true;
  }
  Open(opening);
  return true;
}

void BoxOpeningScreen::Open(const Opening& opening) {
  playing_ = true;
  current_ = opening.reward;
  if (!opening.grantedText.empty()) {
    // Shown now: a later menu visit has nothing left to show, unless a newer box came meanwhile.
    if (PlayerPrefsBridge::GetString(ProductGrants::kBoxToShowKey) == opening.grantedText) {
      ProductGrants::ClearBoxToShow();
      // A later purchase may draw exactly the same contents and store the same text. Clearing this
      // keeps that box from being taken for one already queued.
      lastQueuedGrant_.clear();
    }
  }
  Log::Message(fmt::format("Box screen: opening '{}' ({} coins, {} gems, {} fuel)", current_.productID, current_.coins,
                           current_.gems, current_.fuel));
  PrepareScreen(current_);
  HoldTopBar();
  StartRoutine(OpeningInstructions(current_));
}

void BoxOpeningScreen::OpenNext() {
  if (waiting_.empty()) return;
  Opening next = waiting_.front();
  waiting_.pop_front();
  Open(next);
}

void BoxOpeningScreen::GiveRewards(const BoxReward& r) {
  if (r.coins) BalanceManager::AddCoins(r.coins);
  if (r.gems) BalanceManager::AddGems(r.gems);
  if (r.fuel && GameDataManager::I) GameDataManager::I->SetCurrentFuel(Fuel() + r.fuel, true);
  heldCoins_ += r.coins;
  heldGems_ += r.gems;
  heldFuel_ += r.fuel;
  HoldTopBar();
}

// Shows the balances minus what is still unclaimed. With 100 coins and a box of 40, the balance is
// 140, 40 are held and the bar stays at 100.
void BoxOpeningScreen::HoldTopBar() {
  if (!MenuShell::I) return;
  MenuShell::I->ForceSetTopBarValues(BalanceManager::coins - heldCoins_, BalanceManager::gems - heldGems_,
                                     Fuel() - heldFuel_);
}

void BoxOpeningScreen::PrepareScreen(const BoxReward& r) {
  for (auto* list : {&boxes_small, &boxes_heavy, &boxes_mega}) {
    for (auto& go : *list) Active(go, false);
  }
  // An id that matches none of the three shows no box art, but the sequence and its rewards still
  // run.
  const std::vector<Ref<engine::GameObject>>* shown = r.productID == IAPManager::BOX_SMALL          ? &boxes_small
                                                      : r.productID == IAPManager::BOX_BIG          ? &boxes_heavy
                                                      : r.productID == IAPManager::PRODUCT_MEGA_BOX ? &boxes_mega
                                                                                                    : nullptr;
  if (shown) {
    for (auto& go : *shown) Active(go, true);
  }
  if (tapToOpenText) tapToOpenText->text(TextManager::TAP_TO_OPEN);
  if (moreItemsText) moreItemsText->text(TextManager::MORE_ITEMS);
  if (yourRewardsText) yourRewardsText->text(TextManager::YOUR_REWARDS);
  if (claimBtnText) claimBtnText->text(TextManager::claim);

  if (content_Unboxing_CG) content_Unboxing_CG->interactable = true;
  OverviewInteractable(false);
  SetAlpha(moreItemsPanelCG, 0);
  Active(window, true);
  for (auto* cg : {&bgCG, &content_Unboxing_CG, &content_Overview_CG, &boxesCG_closed, &boxesCG_open_fully}) {
    SetAlpha(*cg, 0);
  }
  if (inputCatcher) inputCatcher->interactable = false;
  SetAlpha(tapToOpenText, 0);
  SetAlpha(moreItemsText, 0);

  // These two movements loop without end, so the old ones are killed first. Otherwise each opening
  // would add another loop to the same transform.
  for (auto [rt, y] : {std::pair{reward_holder_wiggle, 30.f}, std::pair{shine, 17.f}}) {
    if (!rt) continue;
    tw::Kill(rt->transform());
    tw::LocalMoveY(rt->transform(), y, 4).SetLoops(-1, tw::LoopType::Yoyo).SetEase(tw::Ease::InOutCubic);
  }
  if (reward_holder) {
    tw::Kill(*reward_holder);
    PlaceY(*reward_holder, AnchoredY(reward_startPos));
    reward_holder->gameObject().SetActive(false);
  }
  SetAlpha(rewardText, 1);
  for (auto* white : {&reward_img_coin_white, &reward_img_gem_white, &reward_img_fuel_white}) SetAlpha(*white, 1);
  for (auto* img : {&reward_img_coin, &reward_img_gem, &reward_img_fuel}) Active(*img, false);
  // Position tweens are tied to the rect and scale tweens to its transform, so both are killed.
  // The previous opening left the box raised and shrunk to 0.7.
  if (boxes_parent) {
    tw::Kill(*boxes_parent);
    tw::Kill(boxes_parent->transform());
    PlaceY(*boxes_parent, AnchoredY(boxesParentPosition_Start));
    tw::Scale(boxes_parent->transform(), 1, 1);
  }
}

// ---- The sequence ----

engine::Routine BoxOpeningScreen::OpeningInstructions(BoxReward r) {
  // The reward parameter is a copy kept in the routine's frame, so it doesn't depend on current_
  // between the waits. The shared default ease is saved here and put back at the end, or by
  // OnDisable if the sequence is cut off.
  savedEase_ = tw::DefaultEase();
  tw::SetDefaultEase(tw::Ease::InQuad);
  Show(0.4f);
  if (auto* m = Music()) {
    m->FadeOutBackgroundMusic(0.1f * SoundManager::musicVolume);
    m->PlayBoxAmbientSound();
  }
  co_await engine::Seconds{0.58f};
  SetAlpha(boxesCG_closed, 1);
  Fade(content_Unboxing_CG, 1, 0.2f);
  // The waits of 0.14 seconds are shorter than the fades of 0.2, so neighbouring fades overlap.
  co_await engine::Seconds{0.14f};
  Fade(tapToOpenText, 1, 0.2f);
  co_await engine::Seconds{0.14f};

  // Taps made while the screen was fading in are dropped, so the box opens only on a press made
  // from here on.
  clicked = false;
  co_await engine::Until{[this] { return clicked; }};
  Fade(tapToOpenText, 0, 0.2f);
  if (inputCatcher) inputCatcher->interactable = false;
  clicked = false;
  Fade(boxesCG_closed, 0, 0.2f);
  Fade(boxesCG_open_fully, 1, 0.2f);
  DelayedCall::Call(*this, BoxOpenSound, 0.06f);
  co_await engine::Seconds{0.14f};

  // Counts the kinds of reward, not the amounts: 500 coins, no gems and 20 fuel give 2.
  int left = (r.coins > 0) + (r.gems > 0) + (r.fuel > 0);
  if (moreItemsCountText) moreItemsCountText->text(std::to_string(left));
  Fade(moreItemsText, 1, 0.2f);
  Fade(moreItemsPanelCG, 1, 0.2f);
  co_await engine::Seconds{0.14f};

  if (inputCatcher) inputCatcher->interactable = true;
  if (boxes_parent) {
    tw::MoveAnchoredY(*boxes_parent, AnchoredY(boxesParentPosition_End), 1);
    tw::Scale(boxes_parent->transform(), 0.7f, 1);
  }
  struct Part {
    int value;
    Ref<Image> img, white;
    bool fadeOut;
  };
  // The parts are shown in this order. Coins can only come first, so they have no earlier reward
  // to fade out.
  const Part parts[] = {{r.coins, reward_img_coin, reward_img_coin_white, false},
                        {r.gems, reward_img_gem, reward_img_gem_white, true},
                        {r.fuel, reward_img_fuel, reward_img_fuel_white, true}};
  for (const Part& part : parts) {
    if (part.value <= 0) continue;
    // This returns once the count has started, not when it has finished. A tap during the count
    // goes to the skip watcher, and only a tap after that ends the wait below.
    co_await ShowRewardAnimation(part.value, part.img, part.white, part.fadeOut);
    --left;
    if (moreItemsCountText) moreItemsCountText->text(std::to_string(left));
    clicked = false;
    co_await engine::Until{[this] { return clicked; }};
  }

  if (content_Unboxing_CG) content_Unboxing_CG->interactable = false;
  Fade(content_Unboxing_CG, 0, 0.5f);
  if (auto* m = Music()) m->StopBoxAmbientSound();
  co_await engine::Seconds{0.4f};
  Fade(content_Overview_CG, 1, 0.5f);
  SetRewardOverviewScreen(r);
  co_await engine::Seconds{0.6f};
  // The panel's fade takes 0.5 seconds and the wait before this 0.6, so the claim button reacts
  // only once the panel is fully visible.
  OverviewInteractable(true);
  if (inputCatcher) inputCatcher->interactable = true;
  if (savedEase_) tw::SetDefaultEase(*savedEase_);
  savedEase_.reset();
}

engine::Routine BoxOpeningScreen::ShowRewardAnimation(int rewardValue, Ref<Image> img, Ref<Image> white, bool fadeOut) {
  // The watcher of the previous part may still be waiting for a press. Left running, it would
  // react to the next press with the old value and images.
  StopSkipWatcher();
  skipWatcher_ = StartRoutine(WaitToSkipRewardAnimation(rewardValue, img, white));
  float d = fadeOut ? 0.3f : 0;
  Fade(rewardText, 0, d);
  Fade(reward_holderCG, 0, d);
  if (!skipped && d > 0) co_await WaitOrSkip(skipped, d);

  // The holder jumps back to its start only after the old reward has faded out, so the jump isn't
  // seen.
  if (reward_holder) PlaceY(*reward_holder, AnchoredY(reward_startPos));
  SetAlpha(white, 0.6f);
  for (auto* other : {&reward_img_coin, &reward_img_gem, &reward_img_fuel}) Active(*other, false);
  Active(reward_holder, true);
  if (img) {
    img->gameObject().SetActive(true);
    img->transform().localScale({0, 0});
    tw::Scale(img->transform(), 1, 0.3f);
  }
  SetAlpha(reward_holderCG, 0);
  Fade(reward_holderCG, 1, 0.5f);
  Fade(white, 0, 0.3f);
  if (reward_holder) tw::MoveAnchoredY(*reward_holder, AnchoredY(reward_endPos), 1);
  BoxOpenSound();
  // A press during the fade-out skips the rise as well.
  if (skipped) SkipNow(rewardValue, img.get(), white.get());
  // The tweens just started didn't exist when an early press came, which is why SkipNow runs a
  // second time above. Without a skip, the count begins after 0.4 seconds, while the holder is
  // still on its one-second rise.
  if (!skipped) co_await WaitOrSkip(skipped, 0.4f);

  if (skipped) {
    // Skipped before the count began: the whole value at once.
    if (rewardText) rewardText->text(std::to_string(rewardValue));
    // The text was faded out at the start of this part, so it has to be faded in on the skipped
    // path too.
    Fade(rewardText, 1, 0.7f);
    co_return;
  }
  if (rewardText) rewardText->text("0");
  if (auto* m = Music()) m->PlayQuestCount(0.4f * SoundManager::soundVolume);
  Ref<engine::ui::Text> label = rewardText;
  Ref<BoxOpeningScreen> self = this;
  // The cast cuts off the fraction, so 3.9 reads as 3 and the full value appears only at the end.
  // The label is captured as a reference and checked, since the tween can outlive it.
  auto& count = tw::Float(0, static_cast<float>(rewardValue), 1, [label](float v) {
    if (label) label->text(std::to_string(static_cast<int>(v)));
  });
  // A skip completes this tween from inside the watcher routine. The test of skipped keeps the
  // watcher from being stopped while it is the one running.
  count.OnComplete([self] {
    if (auto* m = Music()) m->StopQuestCount();
    if (self && !self->skipped) self->StopSkipWatcher();
  });
  // Ties the count to the text, so that completing the text's tweens in SkipNow ends the count as
  // well.
  if (rewardText) count.SetTarget(*rewardText);
  Fade(rewardText, 1, 0.7f);
}

engine::Routine BoxOpeningScreen::WaitToSkipRewardAnimation(int rewardValue, Ref<Image> img, Ref<Image> white) {
  // Runs alongside ShowRewardAnimation and shares skipped with it. While watching_ is set, taps
  // don't advance the sequence.
  skipped = false;
  watching_ = true;
  long started = engine::time().frameCount;
  co_await engine::EndOfFrame{};
  // The press that brought this part up is not a skip of it.
  co_await engine::Until{[started] { return engine::time().frameCount > started && PrimaryPressThisFrame(); }};
  SkipNow(rewardValue, img.get(), white.get());
}

void BoxOpeningScreen::SkipNow(int rewardValue, Image* img, Image* white) {
  // Set before any tween is completed, because the count's completion callback reads it.
  skipped = true;
  watching_ = false;
  // The same press may also arrive as a pointer event later in this frame, when watching_ is
  // already false. The frame number lets OnInputCatcherClicked ignore it.
  skipFrame_ = engine::time().frameCount;
  if (auto* m = Music()) m->StopQuestCount();
  if (rewardText) {
    tw::Complete(*rewardText);
    // Written after completing the tweens, because a press before the count began leaves no tween
    // to set the final number.
    rewardText->text(std::to_string(rewardValue));
  }
  if (reward_holder) tw::Complete(*reward_holder);
  if (reward_holderCG) tw::Complete(*reward_holderCG);
  if (white) tw::Complete(*white);
  if (img) {
    tw::Complete(*img);
    tw::Complete(img->transform());
  }
}

void BoxOpeningScreen::StopSkipWatcher() {
  watching_ = false;
  if (skipWatcher_) StopRoutine(skipWatcher_);
  skipWatcher_ = {};
}

void BoxOpeningScreen::OnInputCatcherClicked() {
  // A press that skips a count only skips it.
  if (watching_ || skipFrame_ == engine::time().frameCount) return;
  clicked = true;
}

// ---- Overview and closing ----

void BoxOpeningScreen::OverviewInteractable(bool on) {
  if (!content_Overview_CG) return;
  // Faded out it lets the taps through to the catcher below.
  content_Overview_CG->interactable = on;
  content_Overview_CG->blocksRaycasts = on;
}

void BoxOpeningScreen::SetRewardOverviewScreen(const BoxReward& r) {
  const std::pair<Ref<BoxRewardOverviewPanel>, int> lines[] = {
      {rewardOverviewPanel_coins, r.coins}, {rewardOverviewPanel_gems, r.gems}, {rewardOverviewPanel_fuel, r.fuel}};
  for (const auto& [panel, amount] : lines) {
    if (!panel) continue;
    // Switching off first gives a panel with an amount a fresh activation, even if the previous
    // box left it on. Panels with nothing to show stay off.
    panel->gameObject().SetActive(false);
    if (panel->text) panel->text->text(std::to_string(amount));
    panel->gameObject().SetActive(amount > 0);
  }
}

void BoxOpeningScreen::ClaimButtonClicked() {
  // The overview's interactable flag doubles as the lock: it goes off at once, so a second press
  // can't release the held amounts twice.
  if (!playing_ || !content_Overview_CG || !content_Overview_CG->interactable) return;
  OverviewInteractable(false);
  // Only this box's share is released. With 200 coins and two unclaimed boxes of 40 and 60, the
  // bar reads 100, then 140 after the first claim and 200 after the second.
  heldCoins_ -= current_.coins;
  heldGems_ -= current_.gems;
  heldFuel_ -= current_.fuel;
  if (MenuShell::I) {
    if (heldCoins_ == 0 && heldGems_ == 0 && heldFuel_ == 0) {
      MenuShell::I->UpdateTopBarValues();
    } else {
      HoldTopBar();
    }
  }
  Hide();
  if (auto* m = Music()) m->FadeInBackgroundMusic();
}

void BoxOpeningScreen::Show(float fadeDuration) {
  if (!window || tw::IsTweening(*window)) return;
  if (StoreController::I) StoreController::I->ToggleParticlesOnItemsWithParticles(false);
  Click();
  // The fade is tied to the window, not the background, so the IsTweening checks here and in Hide
  // can see it.
  if (bgCG) tw::FadeAlpha(*bgCG, 1, fadeDuration).SetTarget(*window);
}

void BoxOpeningScreen::Hide() {
  if (!window || tw::IsTweening(*window)) return;
  if (StoreController::I) StoreController::I->ToggleParticlesOnItemsWithParticles(true);
  Click();
  window->SetActive(true);
  SetAlpha(bgCG, 1);
  Ref<BoxOpeningScreen> self = this;
  Ref<engine::ui::CanvasGroup> bg = bgCG;
  Ref<engine::GameObject> win = window;
  // The window goes off before the next box opens, because opening it switches the same window on
  // again. In the other order the new box would be hidden.
  auto closed = [self, win] {
    if (win) win->SetActive(false);
    if (!self) return;
    self->playing_ = false;
    self->OpenNext();
  };
  // The closing runs in a chain: the overview fades for 0.4 seconds, then the background for 0.4,
  // then the window closes. If a part is missing its step is passed over, so the queue still moves
  // on.
  auto fadeBackground = [bg, win, closed] {
    if (bg && win) {
      tw::FadeAlpha(*bg, 0, 0.4f).SetTarget(*win).OnComplete(closed);
    } else {
      closed();
    }
  };
  if (content_Overview_CG) {
    tw::FadeAlpha(*content_Overview_CG, 0, 0.4f).SetTarget(*window).OnComplete(fadeBackground);
  } else {
    fadeBackground();
  }
}
