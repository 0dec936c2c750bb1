#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "store/offers/special_offer.h"
#include "store/shop/store_card.h"
#include "store/shop/store_data.h"

/// The card of a timed offer in the offers tab: special offers 1 to 4, each a
/// bundle of coins, gems and fuel drawn from the value table, and the mega box.
/// It starts its offer when asked (if the offer's rules allow), shows it while it
/// runs with its countdown, reward lines, bundle picture and crossed-out double
/// price, and hides its slot otherwise.
class SpecialOfferStoreCard : public StoreCard {
 public:
  using Combination = std::array<bool, 3>;

  engine::Ref<engine::ui::Text> rewardText_Coins, rewardText_Gems, rewardText_Fuel, oldPriceText, notifIconText;
  /// The bundle picture, one of the four below by what the reward holds.
  engine::Ref<engine::ui::Image> _specialOfferImage;
  engine::render::SpritePtr _specialOfferSpriteCoinsGems, _specialOfferSpriteFuelGems, _specialOfferSpriteFuelCoins,
      _specialOfferSpriteEverything;

  /// Given by the shop's start-up.
  std::optional<SpecialOffer> specialOffer;
  /// What the card shows and a purchase flies; zero until a stored reward is read.
  SpecialOfferReward reward;
  /// Whether the offer ran at the last refresh.
  bool offerActive = false;

  /// The stored index of the card's reward in the value table; -1 for none. The mega box uses 0.
  int rewardIndex() const;
  void rewardIndex(int value) const;

  void SetStoreOffer(SpecialOffer offer);
  /// Asks the card to start its offer: refused past nothing but the first
  /// level, while it runs, within its duration after a purchase, or when no
  /// reward is left to draw (logged).
  void ConditionMet();
  void UpdateCard();
  void UpdateCardNotifText();
  bool IsMegaBox() const;
  /// The offer runs and its card holds a reward the table has: what the badges count.
  bool Running() const;
  /// A tap may start the purchase: the offer runs, its reward is in the table
  /// and the store knows the price. `why` (for the log) says what is missing.
  bool Buyable(std::string* why = nullptr) const;

  /// Draws a table entry of `productID` whose coins/gems/fuel pattern is none of
  /// `taken`, uniformly; -1 when no entry qualifies.
  static int FindReward(const std::vector<SpecialOfferReward>& table, const std::string& productID,
                        std::span<const Combination> taken, engine::Random& random);

 private:
  int FindReward() const;
  /// The stored reward entry when it lies in the table and belongs to this product.
  std::optional<SpecialOfferReward> StoredReward() const;
  void ShowPrice();
  void ShowReward();
};
