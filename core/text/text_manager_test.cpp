/*
 * Runs TextManager and MenuTextController in a headless world, from the choice of language to the
 * finished labels. Each test sets the device language through an environment variable, stores a
 * player choice where it needs one, and calls InitLanguage before it reads the static fields. The
 * texts expected here are those of the shipped table, except in the test that writes a small table
 * of its own.
 */
#include "core/text/text_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/save/player_prefs_bridge.h"
#include "core/util/resources.h"
#include "core/text/lstring.h"
#include "core/text/menu_text_controller.h"
#include "core/text/text_case.h"
#include "engine/testing/headless_world.h"
#include "engine/testing/log_capture.h"
#include "engine/ui/text.h"

namespace {

// Device sets the variable that stands in for the device's language. TearDown removes it, because
// the environment belongs to the process and would carry over into the next test.
class TextsFixture : public ::testing::Test {
 protected:
  void Device(const char* lang) { setenv("HILLHORDE_LANGUAGE", lang, 1); }
  void TearDown() override { unsetenv("HILLHORDE_LANGUAGE"); }
  engine::testing::HeadlessWorld world;
  engine::testing::LogCapture log;
};

TEST_F(TextsFixture, TheDeviceLanguageIsUsedUntilThePlayerChoosesOne) {
  Device("de_DE");
  TextManager::InitLanguage();
  EXPECT_EQ(TextManager::languageIdx, 1);
  EXPECT_EQ(TextManager::pauseText, "PAUSE");
  EXPECT_EQ(TextManager::settingsText, "EINSTELLUNGEN");
  // Following the device must not store anything, or a later change of the device's language would
  // be ignored.
  EXPECT_FALSE(PlayerPrefsBridge::HasKey("languageIdx"));

  // A stored index wins although the device still says German.
  PlayerPrefsBridge::SetInt("languageIdx", 6);
  TextManager::InitLanguage();
  EXPECT_EQ(TextManager::languageIdx, 6);
  EXPECT_EQ(TextManager::settingsText, "НАСТРОЙКИ");

  Device("nb");  // outside the eight: English
  PlayerPrefsBridge::DeleteKey("languageIdx");
  TextManager::InitLanguage();
  EXPECT_EQ(TextManager::languageIdx, 0);
  EXPECT_EQ(TextManager::settingsText, "SETTINGS");
}

TEST_F(TextsFixture, AStoredLanguageOutOfRangeFallsBackToEnglish) {
  // With eight languages the valid indices are 0 to 7, so 8 and -1 are the nearest values outside
  // on either side.
  for (int bad : {8, -1, 1000}) {
    PlayerPrefsBridge::SetInt("languageIdx", bad);
    TextManager::InitLanguage();
    EXPECT_EQ(TextManager::languageIdx, 0) << bad;
    EXPECT_EQ(TextManager::yesText, "YES") << bad;
  }
  EXPECT_TRUE(log.Contains("Stored language 8 is out of range"));
  // ChangeLanguage has a range check of its own, apart from the one for the stored index.
  TextManager::languageIdx = 42;
  TextManager::ChangeLanguage(42);
  EXPECT_EQ(TextManager::yesText, "YES");
}

TEST_F(TextsFixture, CasingFollowsTheChosenLanguageNotTheDevice) {
  Device("tr");
  TextManager::InitLanguage();
  EXPECT_EQ(TextManager::languageIdx, 7);
  EXPECT_EQ(TextManager::settingsText, "AYARLAR");
  // rfind with position 0 can match only at the start, so this tests a prefix. The dotted İ shows
  // that Turkish casing rules were used.
  EXPECT_EQ(TextManager::GetTextUpperCase(LString::INTRO).rfind("ZOMBİLER YOLLARI ELE GEÇİRDİ", 0), 0u);
  // The player picks English on a Turkish device: no dotted capitals.
  TextManager::languageIdx = 0;
  TextManager::SaveLanguageIdx();
  // Follows the order the callers must keep: set languageIdx first, then load the texts for it.
  TextManager::ChangeLanguage(TextManager::languageIdx);
  EXPECT_EQ(TextManager::settingsText, "SETTINGS");
  EXPECT_EQ(PlayerPrefsBridge::GetInt("languageIdx", -1), 0);
  // Notification and quest texts keep the table's casing.
  EXPECT_EQ(TextManager::QUEST_ZOMBIES_1, "Kill (x) zombies");
  EXPECT_EQ(TextManager::NOTIF_TANK_REFILL_1_TITLE, "Tank full!");
}

TEST_F(TextsFixture, TipsUpgradesAndLookupsAreFilled) {
  Device("es");
  TextManager::InitLanguage();
  ASSERT_EQ(TextManager::tips.size(), 16u);
  for (const std::string& tip : TextManager::tips) {
    EXPECT_FALSE(tip.empty());
    // Upper-casing a text that is already in capitals changes nothing, so a tip left in mixed case
    // would differ here.
    EXPECT_EQ(tip, TextCase::ToUpper(tip, "es"));
  }
  EXPECT_EQ(TextManager::GetUpgradeName(GameDataManager::CarUpgrade::Turbo), "TURBO");
  EXPECT_EQ(TextManager::GetUpgradeName(GameDataManager::CarUpgrade::Transmission), "CAJA DE CAMBIOS");
  // None lies outside the range 0 to 7 and so gets the empty string instead of an array element.
  EXPECT_EQ(TextManager::GetUpgradeName(GameDataManager::CarUpgrade::None), "");
  EXPECT_FALSE(TextManager::GetUpgradeInfo(GameDataManager::CarUpgrade::Fuel).empty());
  EXPECT_EQ(TextManager::GetLanguageIndex("Turkish"), 7);
  EXPECT_EQ(TextManager::GetLanguageIndex("Klingon"), 0);
  EXPECT_EQ(TextManager::GetTextOriginalCasing("PAUSE"), "Pausa");
  // An unknown id gives an empty text and no failure.
  EXPECT_EQ(TextManager::GetTextUpperCase("NO SUCH ID"), "");
}

// A table whose texts are their own ids, as the composed texts are defined against.
TEST_F(TextsFixture, ComposedTextsWhenEveryTextIsItsId) {
  auto dir = world.dataDir() / "assets" / "localized_texts";
  std::filesystem::create_directories(dir);
  std::ofstream xml(dir / "text.xml");
  xml << "<stringresources><strings>";
  for (const std::string& id : {LString::CHEST_WINDOW_COLLECT, LString::CHEST_WINDOW_TRACK,
                                LString::NOT_ENOUGH_GEMS_WANT_MORE, LString::RECHARGES_EVERY_MINUTES}) {
    xml << "<string id=\"" << id << "\"><en>" << id << "</en></string>";
  }
  xml << "<string id='NOSPACE'><en>Track</en></string></strings></stringresources>";
  // Flushes the table to disk; the stream is still in scope when InitLanguage reads the file.
  xml.close();
  Resources::SetAssetsFolder(world.dataDir() / "assets");
  Device("en");
  TextManager::InitLanguage();
  // Two blanks follow sprite 0: one from the inserted piece and the one that already stood before
  // "to".
  EXPECT_EQ(TextManager::CHEST_WINDOW_COLLECT, "Collect all <sprite=0>  to recieve reward  <sprite=1>");
  EXPECT_EQ(TextManager::CHEST_WINDOW_TRACK, "Track your progress on the <color=#C2B59B> map");
  EXPECT_EQ(TextManager::notEnoughGemsText, "Not enough gems");
  EXPECT_EQ(TextManager::wantMoreGemsText, " Need more?");
  // The hint is put together from the recharge text, with +1 and 5 as its numbers.
  EXPECT_EQ(MenuTextController::FuelWindowHint(),
            "<color=#AFBD19>+1</color><sprite=0><color=#A58569> RECHARGES EVERY </color> 5 MINUTES");
  EXPECT_EQ(TextManager::pauseText, "");  // missing from this table: empty, and the start goes on
}

TEST_F(TextsFixture, SetTextsWritesTheMenuLabelsInTheCurrentLanguage) {
  Device("de");
  TextManager::InitLanguage();
  // Only the labels assigned below exist. SetTexts has to pass over the others.
  auto& menu = world.CreateGameObject("menu").AddComponent<MenuTextController>();
  auto label = [&](const char* name) -> MenuTextController::Label {
    return world.CreateGameObject(name).AddComponent<engine::ui::Text>();
  };
  menu.playText = label("play");
  menu.questsTitle = label("quests");
  menu.shopSpecialOfferHeader_3 = label("offer3");
  menu.mapStageTexts = {label("s1"), label("s2")};
  menu.fuelUpgrade_windowDesc1 = label("desc1");
  menu.fuelUpgrade_windowHint = label("hint");
  menu.settingsPrivacyPolicy = label("privacy");
  menu.welcomeOfferText = label("welcome");
  menu.welcomeOfferText->text("untouched");
  int heard = 0;
  MenuTextController::OnLanguageChange.Subscribe(menu, [&] { ++heard; });
  menu.SetTexts();
  EXPECT_EQ(menu.playText->text(), "SPIELEN");
  EXPECT_EQ(menu.questsTitle->text(), "<sprite=0 tint> AUFGABEN");
  EXPECT_EQ(menu.shopSpecialOfferHeader_3->text(), TextManager::SHOP_NEW_ITEM_1);
  // Stage labels count from 1, so the label at index 1 reads 2.
  EXPECT_EQ(menu.mapStageTexts[1]->text(), "ETAPPE 2");
  EXPECT_EQ(menu.fuelUpgrade_windowDesc1->text(), "SIEH EIN KURZES VIDEO UND ERHALTE 25 TREIBSTOFF");
  EXPECT_EQ(menu.fuelUpgrade_windowHint->text(),
            "<color=#AFBD19>+1</color><sprite=0><color=#A58569> FÜLLT SICH ALLE </color> 5 MINUTEN AUF");
  EXPECT_EQ(menu.settingsPrivacyPolicy->text(),
            "<link=\"" + MenuTextController::kPrivacyPolicyUrl + "\"><u>Datenschutz</u></link>");
  EXPECT_EQ(menu.welcomeOfferText->text(), "untouched");  // no purchase service: left alone
  EXPECT_EQ(heard, 1);
}

TEST_F(TextsFixture, SetTextsAnnouncesTheChange) {
  auto& menu = world.CreateGameObject("menu").AddComponent<MenuTextController>();
  EXPECT_EQ(MenuTextController::I.get(), &menu);
  int heard = 0;
  auto& listener = world.CreateGameObject("listener");
  MenuTextController::OnLanguageChange.Subscribe(listener, [&] { ++heard; });
  menu.SetTexts();
  EXPECT_EQ(heard, 1);
  engine::Destroy(listener);
  // Gives the destruction of the listener a frame to complete before the next announcement.
  world.RunFrames(1);
  menu.SetTexts();
  // Still 1: the subscription was tied to the listener and ended with it.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(MenuTextController::LinkLabel("https://example.org/p", "PRIVACY"),
            "<link=\"https://example.org/p\"><u>PRIVACY</u></link>");
}

}  // namespace
