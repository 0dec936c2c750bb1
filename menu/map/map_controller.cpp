// The stage map's build, view, road, marker, scroll and stage selection.
#include "menu/map/map_controller.h"

#include <algorithm>

#include "core/audio/menu_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/util/utilities.h"
#include "engine/core/game_object.h"
#include "engine/core/static_resets.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "menu/menu_controller.h"
#include "progression/passes/steel_pass_manager.h"

[[maybe_unused]] const int kStaticsKept = engine::StaticResets::Keep(
    MapController::I, MapController::isUnlockAnimationPlaying, MapController::OnMapInit, MapController::hooks);

namespace {

namespace tw = engine::tween;
using engine::Vec2;
using engine::ui::RectTransform;

/// The fill of a finished game: the whole road.
constexpr float kFullFill = 10000;

}  // namespace

void MapController::Awake() {
  if (!I) I = this;
  // A level-up cut short in an earlier menu must not hold this one's clicks.
  isUnlockAnimationPlaying = false;
}

void MapController::OnDestroy() {
  // The glow's loops never end by themselves and are filed under the glow, not this controller, so
  // they need their own kill.
  if (actualCheckpointGlowImg) tw::Kill(*actualCheckpointGlowImg);
  tw::Kill(*this);
}

// ---- build ----

void MapController::Init() {
  isUnlockAnimationPlaying = false;
  // Stays false until SetOtherElements has placed everything, some frames later.
  built_ = false;
  for (auto& card : mapCardUIObjects) {
    if (card && card->carUIObject) card->carUIObject->Set();
  }
  float viewWidth = mapCardsScrollRect ? mapCardsScrollRect->rectTransform().size().x : 1920;
  // The visible cards share the view's width: 1920 with three visible gives 640 each. The lower
  // bound of 1 avoids a division by zero.
  const float cardWidth = viewWidth / static_cast<float>(std::max(1, itemsVisibleAtOnce));
  for (auto& card : mapCardUIObjects) {
    if (!card) continue;
    auto* element = card->gameObject().GetComponent<engine::ui::LayoutElement>();
    if (!element) {
      element = &card->gameObject().AddComponent<engine::ui::LayoutElement>();
      // Recorded so that SetOtherElements can switch it off together with the card's other layout
      // elements.
      card->layoutElements.emplace_back(element);
    }
    element->minWidth = cardWidth;
  }
  StartRoutine(SetOtherElements());
}

// Finishes the build over several frames, because checkpoints and scroll position need cards that
// are already laid out. The map stays transparent meanwhile.
engine::Routine MapController::SetOtherElements() {
  if (cg) cg->alpha = 0;
  co_await engine::EndOfFrame{};
  if (canvas) {
    // The layout is run by hand so that the positions read below are up to date.
    if (auto* c = canvas->gameObject().GetComponent<engine::ui::Canvas>()) c->UpdateLayout();
    engine::ui::RunLayout(*canvas);
  }
  if (bottomLine && !mapCardUIObjects.empty() && mapCardUIObjects[0]) {
    auto& children = mapCardUIObjects[0]->transform().children();
    // Only the height comes from the first card's third child; with fewer children the line stays
    // where it is.
    if (children.size() > 2) {
      auto* third = children[2]->gameObject().GetComponent<RectTransform>();
      if (third) bottomLine->anchoredPosition({0, third->anchoredPosition().y});
    }
  }
  CreateCheckpoints();
  co_await engine::EndOfFrame{};
  SetScrollRectPosition();
  // The checkpoints sit under another parent and were placed from the laid-out cards. If the
  // layout moved the cards after this, the two would no longer match.
  if (cardListHLG) cardListHLG->enabled(false);
  if (cardListCSF) cardListCSF->enabled(false);
  for (auto& card : mapCardUIObjects) {
    if (!card) continue;
    for (auto& element : card->layoutElements) {
      if (element) element->enabled(false);
    }
    if (card->verticalLayoutGroup) card->verticalLayoutGroup->enabled(false);
  }
  co_await engine::EndOfFrame{};
  for (auto& card : mapCardUIObjects) {
    if (card) AddChestPanels(*card);
  }
  if (hooks.updateChestsUI) hooks.updateChestsUI();
  for (auto& card : mapCardUIObjects) {
    if (card && card->topPartRT) {
      auto& t = card->topPartRT->transform();
      t.SetSiblingIndex(t.GetSiblingIndex() + 1);
    }
  }
  // The alpha returns in the same step that hides the map, so the finished build does not flash
  // up.
  if (cg) cg->alpha = 1;
  ShowMap(false);
  built_ = true;
  // The callbacks are one-shot: the list is emptied after the call, so a later Init does not
  // repeat them.
  OnMapInit.Invoke();
  OnMapInit.Clear();
  co_await engine::NextFrame{};
}

// Builds the list anew in road order, card by card and section 1 to 3. The road's points and the
// indexes from CheckpointIdx rely on that order; a missing marker adds no checkpoint and moves
// later ones down an index.
void MapController::CreateCheckpoints() {
  for (auto& cp : checkpointUIObjects) {
    if (cp) engine::Destroy(cp->gameObject());
  }
  checkpointUIObjects.clear();
  if (!checkpointsParent || !canvas || !checkpointUIObjectPrefab) return;
  for (auto& card : mapCardUIObjects) {
    if (!card) continue;
    for (int j = 0; j < 3; ++j) {
      RectTransform* marker = card->checkpointMarkers[static_cast<size_t>(j)].get();
      if (!marker) continue;
      // Marker and checkpoint have different parents, so the marker's place is converted into the
      // space of checkpointsParent.
      Vec2 at = Utilities::GetAnchoredPositionInNewTransform(*marker, *checkpointsParent, *canvas, uiCam.get());
      CheckpointUIObject& cp = checkpointUIObjectPrefab(*checkpointsParent);
      if (cp.rectTransform) cp.rectTransform->anchoredPosition(at);
      cp.levelId = card->levelID;
      cp.sectionId = j + 1;
      cp.SetUI();
      checkpointUIObjects.emplace_back(&cp);
    }
    for (auto& marker : card->checkpointMarkers) {
      if (marker) marker->gameObject().SetActive(false);
    }
  }
  if (GameDataManager::I) {
    SetActualCheckpointMarkerPosition(CheckpointIdx(GameDataManager::I->LevelID(), GameDataManager::I->SectionID()));
  }
  PlaceMarkerLast();
  SetLineRenderers();
}

// The last sibling is drawn over the others, so this is repeated after new checkpoints are
// created.
void MapController::PlaceMarkerLast() {
  if (actualCheckpointMarker) actualCheckpointMarker->transform().SetAsLastSibling();
}

// Draws the road through the checkpoints in list order, then reveals its filled copy up to the
// furthest open checkpoint, or to the end once the game is finished.
void MapController::SetLineRenderers() {
  std::vector<Vec2> points;
  for (auto& cp : checkpointUIObjects) {
    if (cp && cp->rectTransform) points.push_back(cp->rectTransform->anchoredPosition());
  }
  if (roadLR) roadLR->SetPoints(points);
  if (roadFillLR) {
    // The copy lies under the fill's clip; its points are the road's, seen from there.
    const RectTransform& copy = roadFillLR->rectTransform();
    std::vector<Vec2> local;
    for (auto& cp : checkpointUIObjects) {
      if (cp) local.push_back(copy.ScreenToLocal(cp->transform().position()));
    }
    if (roadLR) roadFillLR->lineThickness = roadLR->lineThickness;
    roadFillLR->SetPoints(local);
  }
  const bool finished = GameDataManager::I && GameDataManager::I->GameFinished();
  if (finished) {
    // The whole road, also when the strip is longer than the usual full width.
    const float end = checkpointUIObjects.empty() ? 0 : FillWidthTo(static_cast<int>(checkpointUIObjects.size()) - 1);
    // A last checkpoint at 5000 still gives 10000; one at 10500 with a thickness of 20 gives
    // 10520.
    SetFillWidth(std::max(kFullFill, end + (roadLR ? roadLR->lineThickness : 0)));
  } else {
    SetFillToLastLevel();
  }
}

// Searches from the end, so the furthest open checkpoint wins even if an earlier one is locked. 0
// also comes back when none is open or the list is empty.
int MapController::LastUnlockedIdx() const {
  for (int i = static_cast<int>(checkpointUIObjects.size()) - 1; i >= 0; --i) {
    auto& cp = checkpointUIObjects[static_cast<size_t>(i)];
    if (cp && cp->isUnlocked()) return i;
  }
  return 0;
}

// The width is the checkpoint's x as seen from leftSidePoint. A bad index or a missing object
// gives 0, an empty fill.
float MapController::FillWidthTo(int checkpointIdx) const {
  if (checkpointIdx < 0 || checkpointIdx >= static_cast<int>(checkpointUIObjects.size())) return 0;
  auto& cp = checkpointUIObjects[static_cast<size_t>(checkpointIdx)];
  if (!cp || !leftSidePoint) return 0;
  return leftSidePoint->ScreenToLocal(cp->transform().position()).x;
}

void MapController::SetFillWidth(float width) {
  if (roadFill) roadFill->sizeDelta = {width, roadFill->sizeDelta.y};
}

void MapController::SetFillToLastLevel() { SetFillWidth(FillWidthTo(LastUnlockedIdx())); }

// With ten cards of width 640 and three visible, car 5 puts card 4 first, at −2560. Car 9 stops at
// card 7, at −4480, so the strip does not run past its end. When all cards fit, the offset is 0.
float MapController::ScrollXFor(int carID, float cardWidth, int cardCount, int visible) {
  // The current car's card in the middle of three; cars 0 and 1 start the strip.
  const int furthest = std::max(0, cardCount - std::max(1, visible));
  const int first = std::clamp(carID - 1, 0, furthest);
  return -cardWidth * static_cast<float>(first);
}

void MapController::SetScrollRectPosition() {
  if (!mapCardsScrollRect || !mapCardsScrollRect->content || mapCardUIObjects.empty() || !mapCardUIObjects[0] ||
      !GameDataManager::I) {
    return;
  }
  // The first card's width stands for all, so this has to run after the layout.
  const float w = mapCardUIObjects[0]->rect().size().x;
  RectTransform& content = *mapCardsScrollRect->content;
  const float x =
      ScrollXFor(GameDataManager::I->CarID(), w, static_cast<int>(mapCardUIObjects.size()), itemsVisibleAtOnce);
  content.anchoredPosition({x, content.anchoredPosition().y});
  // Leftover scroll motion would carry the content away from the position just set.
  mapCardsScrollRect->StopMovement();
}

void MapController::AddChestPanels(MapCardUIObject& card) {
  if (!hooks.buildChestPanel) return;
  for (int i = 0; i < 3; ++i) {
    RectTransform* marker = card.checkpointMarkers[static_cast<size_t>(i)].get();
    if (!marker) continue;
    MapChestPanelParts parts = hooks.buildChestPanel(*marker, card.levelID, i + 1);
    // Stored before the panel check, so when the builder makes no panel the card drops the parts
    // it held before.
    card.mapChestPanels[static_cast<size_t>(i)] = parts;
    auto* rt = parts.panel ? parts.panel->GetComponent<RectTransform>() : nullptr;
    if (!rt) continue;
    rt->anchoredPosition({0, 0});
    // Section 3 gets the wider panel and section 1 of levels 1 and 2 the lower one: on level 2,
    // section 1 is 180 by 39 and section 3 is 209 by 49.
    const float width = i == 2 ? 209.f : 180.f;
    const float height = i == 0 && card.levelID <= 2 ? 39.f : 49.f;
    rt->sizeDelta = {width, height};
    // Moved off the marker, which CreateCheckpoints made inactive, while keeping its place on
    // screen.
    if (chestPanelParent) rt->transform().SetParent(&chestPanelParent->transform(), true);
  }
}

// ---- view ----

void MapController::GlowLoop(bool on) {
  if (!actualCheckpointGlowImg) return;
  engine::ui::Image& glow = *actualCheckpointGlowImg;
  // Running loops are killed first, or a second start would stack new ones on them.
  tw::Kill(glow);
  tw::Kill(glow.transform());
  if (on) {
    tw::Scale(glow.transform(), 1.15f, 0.5f).SetLoops(-1, tw::LoopType::Yoyo).SetId(glow);
    tw::FadeAlpha(glow, 0.9f, 0.5f).SetLoops(-1, tw::LoopType::Yoyo).SetId(glow);
  } else {
    // A killed loop stops at some value in between, so the resting look is set outright.
    glow.SetAlpha(0.5f);
    glow.transform().localScale({1.1f, 1.1f});
  }
}

void MapController::ShowMap(bool show) {
  GlowLoop(show);
  shown_ = show;
  if (map) map->SetActive(show);
  if (show) UpdateMapTutorial();
  if (SteelPassManager::I) SteelPassManager::I->SetActivateButton();
}

// The map object's own state counts; shown_ answers only when there is no such object.
bool MapController::IsShown() const { return map ? map->activeSelf() : shown_; }

void MapController::SetActualCheckpointMarkerPosition(int checkpointIdx) {
  if (!actualCheckpointMarker || checkpointIdx < 0 || checkpointIdx >= static_cast<int>(checkpointUIObjects.size())) {
    return;
  }
  auto& cp = checkpointUIObjects[static_cast<size_t>(checkpointIdx)];
  if (cp && cp->rectTransform) actualCheckpointMarker->anchoredPosition(cp->rectTransform->anchoredPosition());
}

// Refreshes the map in place after progress has changed: the checkpoints are kept, while fill,
// pictures, buttons and marker follow the game data. The strip returns to its start, not to the
// current car.
void MapController::ResetMap() {
  for (auto& card : mapCardUIObjects) {
    if (card && card->carUIObject) card->carUIObject->Set();
  }
  SetLineRenderers();
  for (auto& cp : checkpointUIObjects) {
    if (cp) cp->SetUI();
  }
  if (mapCardsScrollRect) mapCardsScrollRect->horizontalNormalizedPosition(0);
  if (GameDataManager::I) {
    SetActualCheckpointMarkerPosition(CheckpointIdx(GameDataManager::I->LevelID(), GameDataManager::I->SectionID()));
  }
}

CarUIObject* MapController::GetMapCarUIObject(int carID) const {
  MapCardUIObject* card = GetMapCardUIObject(carID);
  return card ? card->carUIObject.get() : nullptr;
}

// Cards are indexed by car id from zero, while their levelID counts from one.
MapCardUIObject* MapController::GetMapCardUIObject(int carID) const {
  if (carID < 0 || carID >= static_cast<int>(mapCardUIObjects.size())) return nullptr;
  return mapCardUIObjects[static_cast<size_t>(carID)].get();
}

void MapController::SetMapCarUIObject(int cardId) {
  if (CarUIObject* car = GetMapCarUIObject(cardId)) car->SetUgrades();
}

Vec2 MapController::GetCanvasSize() const { return canvas ? canvas->size() : Vec2{1920, 1080}; }

void MapController::ChestPanelClaimable(int levelID, int sectionID) {
  claimablePanelLevelID = levelID;
  claimablePanelSectionID = sectionID;
  if (MenuController::I) MenuController::I->UpdateMapBtn();
}

// Both fields must be set; −1 in either means that no panel is claimable.
bool MapController::IsAnyChestPanelClaimable() const {
  return claimablePanelLevelID != -1 && claimablePanelSectionID != -1;
}

int MapController::GetClaimableChestCount() const {
  return hooks.claimableChestCount ? hooks.claimableChestCount() : 0;
}

// ---- stage selection ----

void MapController::SelectStage(const CheckpointUIObject& checkpoint) {
  // A click during the unlock animation must not change the stage under it.
  if (isUnlockAnimationPlaying || !GameDataManager::I) return;
  // Asked again, because the button was set up when SetUI last ran.
  if (!checkpoint.isUnlocked()) return;
  auto& gdm = *GameDataManager::I;
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
  SteelPassManager* pass = SteelPassManager::I.get();
  // This and the next read must come before SetActualLevelID, or they would return the new level.
  if (pass) pass->lastSelectedLevelID = gdm.LevelID();
  const int before = gdm.LevelID();
  // The game data changes before the refreshes below, which show the new stage. Cars count from
  // zero and levels from one, so level 3 selects car 2.
  gdm.SetActualLevelID(checkpoint.levelId);
  gdm.SetActualSectionID(checkpoint.sectionId);
  gdm.SetCarID(checkpoint.levelId - 1);
  if (MenuController* menu = MenuController::I.get()) {
    menu->SetActualCar();
    menu->SetStageName();
    menu->updatePlayBtnSurvivorsTimerText = false;
    if (menu->garage.setUpgradeUIObjects) menu->garage.setUpgradeUIObjects();
  }
  // Another section of the same level leaves the steel-pass button alone. On a new level
  // SetActivateButton may change its visibility, so a visible button is checked again before it is
  // animated; a hidden one gets its position first and needs no movement.
  if (pass && before != gdm.LevelID()) {
    auto* button = pass->activateSteelPassGameObject.get();
    if (button && button->activeSelf()) {
      pass->SetActivateButton();
      if (button->activeSelf()) pass->Anim_MoveActivateButton();
    } else {
      pass->SetActivateButtonPosition();
      pass->SetActivateButton();
    }
  }
  // The ids are read back from the game data, so the marker stands on the stage that is stored
  // there.
  SetActualCheckpointMarkerPosition(CheckpointIdx(gdm.LevelID(), gdm.SectionID()));
  if (hooks.updateGarageText) hooks.updateGarageText();
  if (MenuController::I) MenuController::I->UpdateStageProgressBar();
}
