/*
 * Keeps the text ids in one macro list that takes another macro, X, and applies it to each (field,
 * id) pair. LString expands the list into one constant string per pair, and All() expands the same
 * list into the addresses of those constants, so a new pair reaches both without a second edit.
 * LString holds keys and no translations: a caller passes a field such as LString::INGAME_STUFF_2
 * to a text lookup. The field name plays no part in that lookup, so LString::PLAY asks the table
 * for "PLAY1", not "PLAY".
 */
#pragma once

#include <span>
#include <string>

// Every text id the game shows, as (field, id). Most ids are their field's
// name; some are the English text itself and must be looked up exactly as
// written, punctuation and typos included, because the table is keyed by them.
// clang-format off
#define HH_LSTRING_FIELDS(X) \
  X(INTRO, "INTRO") \
  X(MAP, "MAP") \
  X(GARAGE, "GARAGE") \
  X(PLAY, "PLAY1") \
  X(PLAY2, "PLAY2") \
  X(SETTINGS, "SETTINGS") \
  X(LANGUAGE, "LANGUAGE") \
  X(INSTRUCTIONS, "INSTRUCTIONS") \
  X(DESC, "DESC") \
  X(UPG_1, "UPG_1") \
  X(UPG_2, "UPG_2") \
  X(UPG_3, "UPG_3") \
  X(UPG_4, "UPG_4") \
  X(UPG_5, "UPG_5") \
  X(UPG_6, "UPG_6") \
  X(UPG_7, "UPG_7") \
  X(UPG_8, "UPG_8") \
  X(UPG_1_DESC, "UPG_1_DESC") \
  X(UPG_2_DESC, "UPG_2_DESC") \
  X(UPG_3_DESC, "UPG_3_DESC") \
  X(UPG_4_DESC, "UPG_4_DESC") \
  X(UPG_5_DESC, "UPG_5_DESC") \
  X(UPG_6_DESC, "UPG_6_DESC") \
  X(UPG_7_DESC, "UPG_7_DESC") \
  X(UPG_8_DESC, "UPG_8_DESC") \
  X(PAUSE, "PAUSE") \
  X(RESUME, "RESUME") \
  X(RESTART, "RESTART") \
  X(FAIL_1, "FAIL_1") \
  X(FAIL_2, "FAIL_2") \
  X(FAIL_3, "FAIL_3") \
  X(FAIL_4, "FAIL_4") \
  X(STAGE, "STAGE") \
  X(CHECKPOINT, "CHECKPOINT") \
  X(STAGE_COMPLETED, "STAGE_COMPLETED") \
  X(LEVEL_COMPLETED, "Level completed") \
  X(LOCKED, "LOCKED") \
  X(TO_UNLOCK, "TO_UNLOCK") \
  X(UNLOCKED, "UNLOCKED") \
  X(RESULT_1, "RESULT_1") \
  X(RESULT_2, "RESULT_2") \
  X(RESULT_3, "RESULT_3") \
  X(CHESTS_HIT, "Chests hit") \
  X(RESULT_4, "RESULT_4") \
  X(TURBO_INSTR_1, "TURBO_INSTR_1") \
  X(TURBO_INSTR_2, "TURBO_INSTR_2") \
  X(TURBO_INSTR_3, "TURBO_INSTR_3") \
  X(OUTRO, "OUTRO") \
  X(ENDGAME, "ENDGAME") \
  X(SKIP, "SKIP") \
  X(SHOP, "SHOP") \
  X(DAILY_BONUS, "DAILY_BONUS") \
  X(SMALL_PACK, "SMALL_PACK") \
  X(MEDIUM_PACK, "MEDIUM_PACK") \
  X(LARGE_PACK, "LARGE_PACK") \
  X(DOUBLER, "DOUBLER") \
  X(DOUBLER_DESC, "DOUBLER_DESC") \
  X(PURCHASED, "PURCHASED") \
  X(OWNED, "OWNED") \
  X(REMOVE_ADS, "REMOVE_ADS") \
  X(QUIT, "QUIT") \
  X(AREYOUSURE, "AREYOUSURE") \
  X(LIKEIT, "LIKEIT") \
  X(GIVEUS5, "GIVEUS5") \
  X(RATETHEGAME, "RATETHEGAME") \
  X(RATEUS, "RATEUS") \
  X(END, "END") \
  X(NEXT_IN, "NEXT_IN") \
  X(DAILYBONUSNOTIFICATION, "DAILYBONUSNOTIFICATION") \
  X(DONTMISSTHECHANCE, "DONTMISSTHECHANCE") \
  X(DAILYBONUS, "DAILYBONUS") \
  X(COLLECT, "COLLECT") \
  X(VIEWADTORECEIVEREWARD, "VIEWADTORECEIVEREWARD") \
  X(WELCOMEOFFER, "WELCOMEOFFER") \
  X(ENDSIN, "ENDSIN") \
  X(BUY, "BUY") \
  X(MORELEVELSCOMINGSOON, "MORELEVELSCOMINGSOON") \
  X(HOLD, "HOLD") \
  X(NEXT, "NEXT") \
  X(ENDGAME2, "ENDGAME2") \
  X(COMFIRM_RESET, "COMFIRM_RESET") \
  X(RESET_PROGRESS, "RESET_PROGRESS") \
  X(YES, "YES") \
  X(NO, "NO") \
  X(COMINGSOON, "COMINGSOON") \
  X(PASS_INFO, "PASS_INFO") \
  X(PASS_REWARD_INFO_1, "PASS_REWARD_INFO_1") \
  X(PASS_REWARD_INFO_2, "PASS_REWARD_INFO_2") \
  X(NOT_PURCHASED_STEEL_PASS_INFO, "NOT_PURCHASED_STEEL_PASS_INFO") \
  X(STEEL_PASS_REWARDS_NOT_UNLOCKED_INFO, "STEEL_PASS_REWARDS_NOT_UNLOCKED_INFO") \
  X(CLAIM, "CLAIM") \
  X(COINS, "COINS") \
  X(ACTIVATE, "ACTIVATE") \
  X(NO_INTERNET, "NO_INTERNET") \
  X(NO_INTERNET_DEALS, "NO_INTERNET_DEALS") \
  X(RESTORE, "RESTORE") \
  X(WANT_MORE, "WANT_MORE") \
  X(NOT_ENOUGH_CASH, "NOT_ENOUGH_CASH") \
  X(COMPLETED, "COMPLETED") \
  X(PLEASE_CHECK_INTERNET, "PLEASE_CHECK_INTERNET") \
  X(CHECK_YOUR_INTERNET, "CHECK_YOUR_INTERNET") \
  X(NO_INTERNET_CONNECTION, "NO_INTERNET_CONNECTION") \
  X(INGAME_STUFF_1, "INGAME_STUFF_1") \
  X(INGAME_STUFF_2, "INGAME_STUFF_2") \
  X(INGAME_STUFF_3, "INGAME_STUFF_3") \
  X(INGAME_STUFF_4, "INGAME_STUFF_4") \
  X(INGAME_STUFF_5, "INGAME_STUFF_5") \
  X(INGAME_STUFF_6, "INGAME_STUFF_6") \
  X(INGAME_STUFF_7, "INGAME_STUFF_7") \
  X(SHOP_NEW_ITEM_1, "SHOP_NEW_ITEM_1") \
  X(SHOP_NEW_ITEM_2, "SHOP_NEW_ITEM_2") \
  X(SHOP_NEW_ITEM_3, "SHOP_NEW_ITEM_3") \
  X(SHOP_NEW_ITEM_4, "SHOP_NEW_ITEM_4") \
  X(NEW_PROMPT_1, "NEW_PROMPT_1") \
  X(NEW_PROMPT_1_2, "NEW_PROMPT_1_2") \
  X(NEW_PROMPT_2, "NEW_PROMPT_2") \
  X(NEW_PROMPT_3, "NEW_PROMPT_3") \
  X(NEW_PROMPT_4, "NEW_PROMPT_4") \
  X(NEW_PROMPT_5, "NEW_PROMPT_5") \
  X(NEW_PROMPT_6, "NEW_PROMPT_6") \
  X(NEW_PROMPT_7, "NEW_PROMPT_7") \
  X(NOTIF_DAILY_BONUS_1, "NOTIF_DAILY_BONUS_1") \
  X(NOTIF_DAILY_BONUS_2, "NOTIF_DAILY_BONUS_2") \
  X(NOTIF_DAILY_BONUS_3, "NOTIF_DAILY_BONUS_3") \
  X(SHOP_DISCOUNT_1, "SHOP_DISCOUNT_1") \
  X(SHOP_DISCOUNT_2, "SHOP_DISCOUNT_2") \
  X(NOTIF_DAILY_ADS_1, "NOTIF_DAILY_ADS_1") \
  X(NOTIF_DAILY_ADS_2, "NOTIF_DAILY_ADS_2") \
  X(NOTIF_DAILY_ADS_3, "NOTIF_DAILY_ADS_3") \
  X(NOTIF_RETENTION, "NOTIF_RETENTION") \
  X(NOTIF_TANK_REFILL_1_TITLE, "NOTIF_TANK_REFILL_1_TITLE") \
  X(NOTIF_TANK_REFILL_2_TITLE, "NOTIF_TANK_REFILL_2_TITLE") \
  X(NOTIF_TANK_REFILL_3_TITLE, "NOTIF_TANK_REFILL_3_TITLE") \
  X(NOTIF_TANK_REFILL_1_TEXT, "NOTIF_TANK_REFILL_1_TEXT") \
  X(NOTIF_TANK_REFILL_2_TEXT, "NOTIF_TANK_REFILL_2_TEXT") \
  X(NOTIF_TANK_REFILL_3_TEXT, "NOTIF_TANK_REFILL_3_TEXT") \
  X(NOTIF_QUEST_4_TITLE, "NOTIF_QUEST_4_TITLE") \
  X(NOTIF_QUEST_5_TITLE, "NOTIF_QUEST_5_TITLE") \
  X(NOTIF_QUEST_6_TITLE, "NOTIF_QUEST_6_TITLE") \
  X(NOTIF_QUEST_4_TEXT, "NOTIF_QUEST_4_TEXT") \
  X(NOTIF_QUEST_5_TEXT, "NOTIF_QUEST_5_TEXT") \
  X(NOTIF_QUEST_6_TEXT, "NOTIF_QUEST_6_TEXT") \
  X(NOTIF_SPECIAL_OFFER_1, "NOTIF_SPECIAL_OFFER_1") \
  X(NOTIF_SPECIAL_OFFER_2, "NOTIF_SPECIAL_OFFER_2") \
  X(NOTIF_SPECIAL_OFFER_3, "NOTIF_SPECIAL_OFFER_3") \
  X(NOTIF_SPECIAL_OFFER_4, "NOTIF_SPECIAL_OFFER_4") \
  X(LEFT_ADSCONTEXT, "LEFT_ADSCONTEXT") \
  X(CHEST_FOUND, "Chests found") \
  X(CHESTS_COLLECTED, "Chests collected") \
  X(CHEST_WINDOW_COLLECT, "Collect all to recieve reward") \
  X(CHEST_WINDOW_TRACK, "Track your progress on the map") \
  X(QUEST_MAIN, "Collect quest points for rewards!") \
  X(QUEST_DISTANCE, "Drive (x)m") \
  X(QUEST_SPEED, "Achieve speed (x)") \
  X(QUEST_CRATES, "Break (x) crates") \
  X(QUEST_BARRELS_1, "Explode (x) barrels") \
  X(QUEST_BARRELS_2, "Explode (x) green barrels") \
  X(QUEST_BARRELS_3, "Explode (x) floating barrels") \
  X(QUEST_ZOMBIES_1, "Kill (x) zombies") \
  X(QUEST_ZOMBIES_2, "Kill (x) big zombies") \
  X(QUEST_ZOMBIES_3, "Catch (x) falling zombies") \
  X(QUEST_ZOMBIES_4, "Shoot (x) zombies") \
  X(QUEST_EXTRA_1, "Do a front flip in air") \
  X(QUEST_EXTRA_2, "Do a back flip in air") \
  X(QUEST_EXTRA_3, "Fly for (x) seconds") \
  X(QUEST_EXTRA_4, "Shoot the boss with ammo") \
  X(QUEST_EXTRA_5, "Kill (x) zombies with saw") \
  X(QUEST_EXTRA_6, "Finish any stage without using turbo") \
  X(QUEST_ONBOARDING_1, "Kill (x) zombies") \
  X(QUEST_ONBOARDING_2, "Break (x) crates") \
  X(QUEST_ONBOARDING_3, "Drive (x)m") \
  X(REPLACE_QUEST, "Replace quest") \
  X(GET_IT_NOW, "GET_IT_NOW") \
  X(GET_IT_NOW_NO_EXCLAMATIONMARK, "GET_IT_NOW_NO_EXCLAMATIONMARK") \
  X(quests, "Quests") \
  X(CLAIMED, "Claimed") \
  X(REWARD, "Reward") \
  X(DO_YOU_WANT_TO_GET_NEW_QUEST, "Do you want to get a new quest?") \
  X(DO_YOU_WANT_TO_REPLACE_THIS_QUEST, "Do you want to replace this quest?") \
  X(NEXT_QUEST, "Next quest") \
  X(FUEL_COST, "Fuel cost") \
  X(FUEL_SHOP, "Fuel shop") \
  X(DO_YOU_NEED_MORE_FUEL, "Do you need more fuel?") \
  X(WATCH_A_SHORT_VIDEO, "Watch a short video and receive (x) fuel") \
  X(FULLY_REFILL_YOUR_FUEL_TANK, "Fully refill your fuel tank") \
  X(PERMANENT_INSTALL_FUEL_TANK, "Fuel tank upgrade and free refill") \
  X(RECHARGES_EVERY_MINUTES, "(x) recharges every (x) minutes") \
  X(ADS_REMAINING_TODAY, "(x) remaining today") \
  X(MAXED, "Maxed!") \
  X(NOT_ENOUGH_GEMS_WANT_MORE, "Not enough gems. Need more?") \
  X(CONFIRM_PURCHASE, "Confirm purchase") \
  X(EXTRA, "EXTRA") \
  X(GEMS, "GEMS") \
  X(NEXT_IN_, "NEXT IN #") \
  X(NEXT_REWARD, "NEXT REWARD") \
  X(REFILL, "REFILL") \
  X(BEST_OFFER, "BEST OFFER") \
  X(POPULAR_OFFER, "POPULAR OFFER") \
  X(MORE, "MORE") \
  X(OFFERS, "OFFERS") \
  X(BASICS, "BASICS") \
  X(RESOURCES, "RESOURCES") \
  X(REFILL_YOUR_TANK, "REFILL YOUR TANK") \
  X(GET_MORE_COINS, "GET MORE COINS!") \
  X(NOT_ENOUGH_GEMS, "NOT ENOUGH GEMS?") \
  X(NOT_ENOUGH_FUEL, "NOT ENOUGH FUEL?") \
  X(NOT_ENOUGH_COINS, "NOT ENOUGH COINS?") \
  X(FULL, "FULL") \
  X(YOUR_TANK, "YOUR TANK") \
  X(NEW, "NEW") \
  X(FUEL, "FUEL") \
  X(COST, "COST") \
  X(NOT_ENOUGH_GEMS_ALERT, "NOT_ENOUGH_GEMS_ALERT") \
  X(QUEST_POP_X_BALLOONS, "Pop (x) balloons") \
  X(QUEST_REACH_TOTAL_AIRTIME_X_SECONDS, "Reach total airtime (x) seconds") \
  X(QUEST_DRIVE_X_METERS_THROUGH_WATER, "Drive (x) meters through water") \
  X(QUEST_CHOP_DOWN_X_TREES, "Chop down (x) trees") \
  X(QUEST_MAX_OUT_UPGRADES, "Max out all the upgrades on car") \
  X(QUEST_COLLECT_ALL_CHESTS, "Collect all remaining chests in the area") \
  X(QUEST_MULTIPLY_YOUR_REWARD, "Multiply your reward (x) times") \
  X(EVERY_X_TOKENS, "EVERY (x) TOKENS") \
  X(CLAIM_REWARD_IN_QUESTS, "CLAIM REWARD IN QUESTS") \
  X(TAP_TO_OPEN, "TAP TO OPEN") \
  X(MORE_ITEMS, "MORE ITEMS") \
  X(YOUR_REWARDS, "YOUR REWARDS") \
  X(NEW_QUESTS_IN, "NEW QUESTS IN") \
  X(MAY_CONTAIN, "MAY CONTAIN:") \
  X(CLAIM_REWARD, "CLAIM REWARD") \
  X(REACH_NEXT_CAR_FOR_MORE, "Reach the next car for more") \
  X(WATCH_AD, "Watch ad") \
  X(SMALL_BOX, "Small box") \
  X(HEAVY_BOX, "Heavy box") \
  X(MEGA_BOX, "Mega box") \
  X(FREE_UPGRADES_8, "8_FREE_UPGRADES") \
  X(FREE_UPGRADES_12, "12_FREE_UPGRADES") \
  X(ACTIVATE_FOR_5_CARS, "ACTIVATE_FOR_5_CARS") \
  X(ACTIVATE_FOREVER, "ACTIVATE_FOREVER") \
  X(PRIVACY_POLICY, "PRIVACY_POLICY") \
  X(TERMS_OF_SERVICE, "TERMS_OF_SERVICE") \
  X(COLLECTION, "COLLECTION") \
  X(SURVIVORS_SAVED, "SURVIVORS_SAVED") \
  X(ZOMBIES_KILLED, "ZOMBIES_KILLED") \
  X(DISTRESS_SIGNAL, "DISTRESS_SIGNAL") \
  X(RETENTION_D1_1, "Retention_D1_1") \
  X(RETENTION_D1_2, "Retention_D1_2") \
  X(RETENTION_D3_1, "Retention_D3_1") \
  X(RETENTION_D3_2, "Retention_D3_2") \
  X(RETENTION_D5_1, "Retention_D5_1") \
  X(RETENTION_D5_2, "Retention_D5_2") \
  X(RETENTION_D7_1, "Retention_D7_1") \
  X(RETENTION_D7_2, "Retention_D7_2") \
  X(RETENTION_D14_1, "Retention_D14_1") \
  X(RETENTION_D14_2, "Retention_D14_2") \
  X(RETENTION_D21_1, "Retention_D21_1") \
  X(RETENTION_D21_2, "Retention_D21_2") \
  X(RETENTION_D30_1, "Retention_D30_1") \
  X(RETENTION_D30_2, "Retention_D30_2") \
  X(MAP_LEVEL_REWARD, "map_level_reward") \
  /* stage: hud, pause and tutorial */ \
  X(MUSIC, "MUSIC") \
  X(SOUND, "SOUND") \
  X(GOT_IT, "GOT_IT") \
  \
  /* stage: result screen */ \
  \
  /* world: zombies and obstacles */ \
  X(TESTING_PILLARS, "TESTING_PILLARS") \
  X(TESTING_WIND, "TESTING_WIND") \
  \
  /* world: survivors */ \
  \
  X(SURVIVORS_IN_DANGER, "SURVIVORS_IN_DANGER") \
  X(ON_MY_WAY, "ON_MY_WAY") \
  \
  /* menu: shell, top bar, fuel, settings */ \
  \
  /* menu: garage and upgrades */ \
  \
  /* menu: map */ \
  \
  /* progression: quests */ \
  \
  /* progression: passes */ \
  \
  /* progression: chests and collection */ \
  \
  /* store: shop and dialogs */ \
  X(PURCHASE_CANCELLED, "PURCHASE_CANCELLED") \
  X(PURCHASE_DECLINED, "PURCHASE_DECLINED") \
  X(PURCHASE_STILL_WAITING, "PURCHASE_STILL_WAITING") \
  \
  /* store: offers */ \
  X(OFFER_ENDED, "OFFER_ENDED") \
  \
  /* store: ads */ \
  \
  /* store: boxes and cross-promotion */ \
  X(PROMO_GLACIER_FERRY, "PROMO_GLACIER_FERRY") \
  X(PROMO_GLACIER_FERRY_PITCH, "PROMO_GLACIER_FERRY_PITCH") \
  X(PROMO_LANTERN_MOTH, "PROMO_LANTERN_MOTH") \
  X(PROMO_LANTERN_MOTH_PITCH, "PROMO_LANTERN_MOTH_PITCH") \
  X(PROMO_PEBBLE_GOLF_ISLES, "PROMO_PEBBLE_GOLF_ISLES") \
  X(PROMO_PEBBLE_GOLF_ISLES_PITCH, "PROMO_PEBBLE_GOLF_ISLES_PITCH") \
  \
  /* end */
// clang-format on

/// The ids of the text table (see `TextManager` for the texts themselves).
class LString {
 public:
// Being static inline, each constant is one object with one address however many source files
// include this header, and the pointers from All() rely on that. X(PLAY, "PLAY1") becomes a
// std::string named PLAY that holds "PLAY1". Field names must be unique and valid identifiers or
// the class does not compile; this rules out a leading digit, so the id "8_FREE_UPGRADES" belongs
// to the field FREE_UPGRADES_8. Ids are not checked for repeats: QUEST_ZOMBIES_1 and
// QUEST_ONBOARDING_1 both hold "Kill (x) zombies" and therefore show the same text.
#define HH_LSTRING_DECLARE(field, id) static inline const std::string field = id;
  // No semicolon follows because each expansion brings its own, just as the one in lstring.cpp
  // brings its own comma. The list is a single logical line: each line of it but the last must end
  // in a backslash, the blank ones included, and notes inside it must use the block form, since a
  // line comment would swallow all pairs after it. Expansion follows the list, so moving a pair
  // changes its index in All(). The "(x)" in an id is an ordinary part of the key and is not
  // filled in before the lookup.
  HH_LSTRING_FIELDS(HH_LSTRING_DECLARE)
#undef HH_LSTRING_DECLARE

  /// Every field's id in declaration order (an id may stand more than once).
  static std::span<const std::string* const> All();
};
