#include "core/text/menu_text_controller.h"

#include <fmt/format.h>

#include "core/text/lstring.h"
#include "core/text/text_manager.h"
#include "engine/core/static_resets.h"

// The int exists only so that Keep is called for both statics during static initialisation;
// nothing reads it, hence maybe_unused.
[[maybe_unused]] const int kStaticsKept =
    engine::StaticResets::Keep(MenuTextController::I, MenuTextController::OnLanguageChange);

namespace {

// The null check lets a scene leave out any label without SetTexts having to test each one.
void Set(const MenuTextController::Label& label, const std::string& text) {
  if (label) label->text(text);
}

}  // namespace

void MenuTextController::Awake() {
  if (!I) I = this;
}

// Only the registered controller clears I, so destroying a second one does not unregister the
// first.
void MenuTextController::OnDestroy() {
  if (I == this) I = nullptr;
}

void MenuTextController::SetTexts() {
  using T = TextManager;
  Set(playText, T::playText);
  Set(mapText, T::mapText);
  Set(tutorialGarageText, T::garageText);
  Set(questsTitle, "<sprite=0 tint> " + T::quests);
  Set(questsBtn, T::quests);
  Set(quitHeaderText, T::quitText);
  Set(quitQuestionText, T::quitQuestionText);
  Set(quitYesButtonText, T::yesText);
  Set(quitNoButtonText, T::noText);
  Set(mapGarageText, T::garageText);
  for (const Label* header :
       {&shopSpecialOfferHeader_1, &shopSpecialOfferHeader_2, &shopSpecialOfferHeader_3, &shopSpecialOfferHeader_4})
    Set(*header, T::SHOP_NEW_ITEM_1);
  Set(shopButtonText, T::shopText);
  Set(txtCollectionButtonText, T::COLLECTION);
  // The index counts from 0 and the shown stage from 1, so three labels end in 1, 2 and 3.
  for (size_t i = 0; i < mapStageTexts.size(); ++i) Set(mapStageTexts[i], fmt::format("{} {}", T::stageText, i + 1));
  Set(notEnoughCashShopButtonText, T::shopText);
  // Calling an empty std::function throws, so it is tested first. While purchases are not ready
  // these labels keep their old text, and it takes another SetTexts to fill them.
  if (purchasesReady && purchasesReady()) {
    Set(endsInText, T::endsInText);
    Set(welcomeOfferText, T::welcomeOfferText);
    Set(welcomeOfferBigWindowText, T::welcomeOfferText);
    // The longer titles of the other languages sit a little further left.
    if (welcomeOfferText) {
      // x is set to a fixed value rather than shifted, so repeated language changes do not make
      // the label drift; y is kept.
      engine::Vec2 p = welcomeOfferText->transform().localPosition();
      welcomeOfferText->transform().localPosition({TextManager::languageIdx == 0 ? 0.f : -20.f, p.y});
    }
    if (setWelcomeOfferPurchaseBtnText) setWelcomeOfferPurchaseBtnText();
  }
  Set(noInternetText, T::NO_INTERNET_CONNECTION);
  Set(noInternetDealsText, T::NO_INTERNET_CONNECTION);
  Set(pleaseCheckInternet, T::PLEASE_CHECK_INTERNET);
  Set(checkYourInternet, T::CHECK_YOUR_INTERNET);
  Set(settingsPrivacyPolicy, LinkLabel(kPrivacyPolicyUrl, T::PRIVACY_POLICY));
  Set(settingsTermsOfService, LinkLabel(kTermsOfServiceUrl, T::TERMS_OF_SERVICE));
  // Link labels keep the table's casing.
  Set(settingsContactUs, LinkLabel(kSupportMail, T::GetTextOriginalCasing(LString::INGAME_STUFF_2)));
  Set(doYouLikeTheGame, T::INGAME_STUFF_5);
  Set(fuelUpgrade_windowTitle, T::FUEL_SHOP);
  Set(fuelUpgrade_windowDoYouNeedMoreFuel, T::DO_YOU_NEED_MORE_FUEL);
  // Works on a copy, so the shared text keeps its placeholder for the next call.
  std::string watch = T::WATCH_A_SHORT_VIDEO;
  // Matches the capital X only, so the text must be upper-cased by now although its id has "(x)".
  // The loop ends because "25" never forms a new placeholder.
  for (size_t p; (p = watch.find("(X)")) != std::string::npos;) watch.replace(p, 3, "25");
  Set(fuelUpgrade_windowDesc1, watch);
  Set(fuelUpgrade_windowDesc2, T::FULLY_REFILL_YOUR_FUEL_TANK);
  Set(fuelUpgrade_windowDesc3, T::PERMANENT_INSTALL_FUEL_TANK);
  Set(fuelUpgrade_windowHint, FuelWindowHint());
  Set(fuelUpgrade_nextInLabel, T::nextinText);
  Set(fuelUpgrade_max, T::maxedText);
  Set(confirmWindow_text, T::CONFIRM_PURCHASE);
  Set(restoreBtnText, T::restoreText);
  Set(shopCategory_Offers, T::OFFERS);
  Set(shopCategory_Basics, T::BASICS);
  Set(shopCategory_Fuel, T::FUEL);
  Set(shopCategory_Resources, T::RESOURCES);
  Set(shopNotEnoughGemsAlert, T::NOT_ENOUGH_GEMS_ALERT);
  // Raised last, so listeners run when the labels above are already written.
  OnLanguageChange.Invoke();
}

// With "(X) RECHARGES EVERY (X) MINUTES" the placeholders stand at 0 and 20, the middle is the 17
// characters " RECHARGES EVERY " and the tail starts at 24 with "MINUTES". The line then ends in
// "5 MINUTES".
std::string MenuTextController::FuelWindowHint() {
  const std::string& text = TextManager::RECHARGES_EVERY_MINUTES;
  const std::string placeholder = "(X)";
  size_t first = text.find(placeholder);
  // Without a first placeholder there is no second search, as adding to npos would wrap round to a
  // small offset.
  size_t second = first == std::string::npos ? first : text.find(placeholder, first + placeholder.size());
  std::string middle, tail;
  if (second == std::string::npos) {
    middle = text;
    for (size_t p; (p = middle.find(placeholder)) != std::string::npos;) middle.erase(p, placeholder.size());
  } else {
    middle = text.substr(first + placeholder.size(), second - first - placeholder.size());
    size_t tailStart = second + placeholder.size() + 1;  // less the one character after the placeholder
    // If the text ends with the placeholder, tailStart is one past its size, and substr would
    // throw.
    tail = tailStart < text.size() ? text.substr(tailStart) : "";
  }
  return "<color=#AFBD19>+1</color><sprite=0><color=#A58569>" + middle + "</color> 5 " + tail;
}

// The target goes between the quotes as it stands; kSupportMail already has its spaces
// percent-encoded.
std::string MenuTextController::LinkLabel(const std::string& target, const std::string& text) {
  return "<link=\"" + target + "\"><u>" + text + "</u></link>";
}
