// The Play panel hanging on two chains: the stage, its best-distance bar, the
// Play button with the survivors' badge, and what a start costs in fuel.
#include "art/menu/menu_art.h"
#include "art/palette.h"
#include "art/sprites.h"
#include "art/ui_parts.h"
#include "core/text/text_manager.h"
#include "engine/core/game_object.h"
#include "scenes/menu/menu_build.h"
#include "world/survivors/survivors_manager.h"

namespace scenes::menu_build {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;
namespace pal = art::palette;

// The chains fill the top 160 and the board the next 500, which leaves 40 free at the bottom of
// the 700.
constexpr Vec2 kPanelSize{620, 700};

// The badge reads the same stored state and wait the stage does.
void SetSurvivorsHooks(SurvivorsHooks& hooks) {
  using State = SurvivorsManager::SurvivorsState;
  // The state crosses the hook as a plain int and is cast back in setState; that cast checks
  // nothing, so callers must pass a number that is a valid State.
  hooks.getState = [](int level, int section) {
    return static_cast<int>(SurvivorsManager::GetSurvivorsState(level, section));
  };
  // The bare count is passed on without conversion, so its unit is whatever duration type
  // GetSurvivorsRemainingTime returns.
  hooks.remainingSeconds = [](int level, int section) {
    return SurvivorsManager::GetSurvivorsRemainingTime(level, section).count();
  };
  hooks.setState = [](int level, int section, int state) {
    SurvivorsManager::SetSurvivorsState(level, section, static_cast<State>(state));
  };
  hooks.hasSeenPopup = [] { return SurvivorsManager::HasSeenPopup(); };
}

// Hangs a hidden badge on the top right corner of the Play button and gives the menu a handle for
// the badge, its timer and its checkmark. Timer and checkmark share the same centre and both start
// active inside the hidden badge, so whoever shows the badge has to pick one of them.
void SurvivorsBadge(MenuBuild& b, RectTransform& play) {
  auto& badge = At("Survivors", play, {1, 1}, {-40, 6}, {210, 66});
  MenuPicture(badge, "pill", true);
  art::ui_parts::Picture(At("Icon", badge, {0, 0.5f}, {14, 4}, {78, 78}), "").sprite =
      art::menu::Sprite("icon_survivor");
  auto& timer = FittedLabel(At("Timer", badge, {0.5f, 0.5f}, {28, 0}, {130, 52}), "-- : --", 36);
  auto& check = At("Checkmark", badge, {0.5f, 0.5f}, {28, 2}, {58, 58});
  MenuPicture(check, "icon_check");
  badge.gameObject().SetActive(false);
  b.menu.playBtnSurvivorsSection = &badge.gameObject();
  b.menu.playBtnSurvivors_Checkmark = &check.gameObject();
  b.menu.playBtnSurvivors_Text = timer;
  SetSurvivorsHooks(b.menu.survivors);
}

}  // namespace

// Fills fields of three controllers (menu, texts and fuel) while it builds from the top down. The
// stage and cost texts stay empty here.
void BuildPlayPanel(MenuBuild& b) {
  auto& panel = At("PlayPanel", b.barCanvas, {1, 1}, {-430, 0}, kPanelSize);
  // With the pivot on the middle of the top edge the panel hangs from its anchor, and any scaling
  // or turning acts about that point. The position is written again afterwards so that it holds
  // for the new pivot.
  panel.pivot = {0.5f, 1};
  panel.anchoredPosition({-430, 0});
  b.menu.playBtnBg = panel;

  for (float x : {-200.f, 200.f}) MenuPicture(At("Chain", panel, {0.5f, 1}, {x, -80}, {32, 160}), "chain");
  // The centre lies 160 for the chains plus half the board's 500 below the top, so the board's
  // upper edge meets the chains' lower ends.
  auto& board = At("Board", panel, {0.5f, 1}, {0, -160 - 250}, {kPanelSize.x, 500});
  MenuPicture(board, "hanging_board", true);

  auto& stage = FittedLabel(At("StageText", board, {0.5f, 1}, {0, -74}, {520, 76}), "", 58);
  b.menu.stageText = stage;

  auto& barBack = At("StageBar", board, {0.5f, 1}, {0, -148}, {440, 44});
  MenuPicture(barBack, "stage_bar_bg");
  auto& fill = MenuPicture(art::ui_parts::Filling("Fill", barBack), "stage_bar_yellow");
  // As a filled image the bar is cut by fillAmount, from 0 for empty to 1 for full, instead of
  // being resized.
  fill.type = engine::ui::ImageType::Filled;
  fill.fillMethod = engine::ui::FillMethod::Horizontal;
  fill.fillOrigin = 0;
  fill.fillAmount = 0;
  b.menu.stageProgressProgressBar = fill;
  b.menu.stageProgressProgressBarSprite_Green = art::menu::Sprite("stage_bar_green");
  // Taken from the image itself, so switching back from green restores exactly the picture the bar
  // started with.
  b.menu.stageProgressProgressBarSprite_Yellow = fill.sprite;

  auto& play = At("PlayButton", board, {0.5f, 0.5f}, {0, -40}, {430, 150});
  MenuPicture(play, "button_play", true);
  auto& playText = FittedLabel(Centred("Label", play, {0, 6}, {380, 100}), TextManager::playText, 74);
  b.texts.playText = playText;
  b.menu.playBtn = MakeButton(play, OnMenu(b.menu, &MenuController::PlayButtonPressed));
  // Made before the badge, so the badge comes later among the button's children and is drawn above
  // the mask.
  auto& mask = art::ui_parts::Filling("InverseMask", play);
  mask.gameObject().SetActive(false);
  b.menu.playBtnInverseMask = &mask.gameObject();
  SurvivorsBadge(b, play);

  auto& cost = FittedLabel(At("FuelCost", board, {0.5f, 0}, {0, 70}, {540, 62}), "", 40);
  // Rich text makes tags in the cost string act as formatting instead of showing as letters.
  cost.richText = true;
  b.fuel.fuelCostText = cost;
  b.fuel.costColorAffordable = pal::grassLight;
  b.fuel.costColorUnaffordable = engine::Color::FromRGB(0xff6a5a);
}

}  // namespace scenes::menu_build
