#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

/// Writes the menu scene's fixed labels from TextManager and then announces
/// the change, on which every component that builds its own texts refreshes.
class MenuTextController : public engine::Component {
 public:
  /// The menu's controller while the menu scene is loaded.
  static inline engine::Ref<MenuTextController> I;
  /// Raised by SetTexts only.
  static inline engine::Event<> OnLanguageChange;

  using Label = engine::Ref<engine::ui::Text>;
  // The menu scene's labels (scene data; a missing one is skipped).
  Label playText, mapText, tutorialGarageText, questsTitle, questsBtn;
  Label quitHeaderText, quitQuestionText, quitYesButtonText, quitNoButtonText, mapGarageText;
  Label shopSpecialOfferHeader_1, shopSpecialOfferHeader_2, shopSpecialOfferHeader_3, shopSpecialOfferHeader_4;
  Label shopButtonText, txtCollectionButtonText;
  std::vector<Label> mapStageTexts;
  Label notEnoughCashShopButtonText, endsInText, welcomeOfferText, welcomeOfferBigWindowText;
  Label noInternetText, noInternetDealsText, pleaseCheckInternet, checkYourInternet;
  Label settingsPrivacyPolicy, settingsTermsOfService, settingsContactUs, doYouLikeTheGame;
  Label fuelUpgrade_windowTitle, fuelUpgrade_windowDoYouNeedMoreFuel, fuelUpgrade_windowDesc1, fuelUpgrade_windowDesc2,
      fuelUpgrade_windowDesc3, fuelUpgrade_windowHint, fuelUpgrade_nextInLabel, fuelUpgrade_max;
  Label confirmWindow_text, restoreBtnText;
  Label shopCategory_Offers, shopCategory_Basics, shopCategory_Fuel, shopCategory_Resources;
  Label shopNotEnoughGemsAlert;
  /// Declared for the shop's not-enough window; nothing writes them.
  Label notEnoughCashText, wantMoreText;

  /// The welcome offer's labels are written only while the purchase service is
  /// ready; the store says whether it is and writes the offer's buy buttons.
  static inline std::function<bool()> purchasesReady;
  static inline std::function<void()> setWelcomeOfferPurchaseBtnText;

  /// Where the settings window's links lead.
  static inline const std::string kPrivacyPolicyUrl = "https://hillhorde.example/privacy";
  static inline const std::string kTermsOfServiceUrl = "https://hillhorde.example/terms";
  static inline const std::string kSupportMail = "mailto:support@hillhorde.example?subject=Hill%20Horde";

  void Awake() override;
  void OnDestroy() override;

  /// Writes every menu label, then raises OnLanguageChange.
  void SetTexts();

  /// The fuel window's hint: "+1", the fuel icon, the words of
  /// RECHARGES_EVERY_MINUTES between its placeholders, "5" and its tail. A text
  /// without both placeholders shows its words without them.
  static std::string FuelWindowHint();
  /// A rich-text link label.
  static std::string LinkLabel(const std::string& target, const std::string& text);
};
