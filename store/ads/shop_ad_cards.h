#pragma once

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "store/ads/ad_cards.h"

class StoreController;
class StoreCard;

/// The parts of a video card beyond a shop card's: the play badge over its picture.
class AdCardView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> playBadge;
};

/// The shop's video cards in its Basics tab: three cards stacked in slots, only the
/// bottom one claimable once its time has come (a video, or today's free bonus
/// with no video). A claim pays at once; the reward then flies to the top bar and
/// the cards move on by one slot, the claimed one returning on top with a new
/// reward and its wait. Lives on the shop's object.
class ShopAdCards : public engine::Component {
 public:
  static inline engine::Ref<ShopAdCards> I;

  /// The pictures of a card's reward.
  engine::render::SpritePtr coinsSprite, gemsSprite, fuelSprite, freeBonusSprite;
  /// The local y of each slot, taken from the cards at start-up.
  std::array<float, AdCards::kSlots> adCardsPositionsY{};
  /// From the start of a grant until the cards have moved on; claims wait meanwhile.
  bool adAnimPlaying = false;

  /// Hooks the shop's start-up and card taps to the ShopAdCards on the shop's object.
  static void Install();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  /// The shop's start-up: stored slots, today's bonus, the cards' texts and countdowns.
  void Init();
  /// Every card's texts, fade, badge and glow from its slot.
  void UpdateAdCards();
  /// The claim slot can be claimed now.
  bool ClaimSlotReady() const;
  bool ClaimSlotIsFreeBonus() const;
  /// Pays the claim slot, then flies the reward and moves the cards on.
  void AdFinished();

  const AdCards::Slots& slots() const { return slots_; }

 private:
  StoreController* Shop() const;
  StoreCard* Card(int slot) const;
  engine::Routine AdTimer(int slot);
  void StartTimers();
  void StopTimers();
  void Refresh();
  void FlyPayout(const AdCards::Payout& p, StoreCard& from);
  void Rotate();
  void Rotated();
  void ShowSlot(int slot, bool ready);

  AdCards::Slots slots_;
  bool initialised_ = false;
  std::array<engine::RoutineHandle, AdCards::kSlots> timers_{};
};
