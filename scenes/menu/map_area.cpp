// The stage map of the menu: a strip of sixteen level cards (the level's
// landscape, its car, its stage plate and three checkpoint spots), the road
// through every checkpoint and its filled part, the marker on the current
// stage, the button back to the garage, the chest onboarding's dimmer and hand
// and the tutorial's swiping hand. It sets the menu's map hooks, the garage's
// and the steel pass's calls into the map, and the garage floor's landing calls.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "art/map/map_art.h"
#include "art/menu/menu_art.h"
#include "art/palette.h"
#include "art/ui_parts.h"
#include "core/data/car_data.h"
#include "core/ui/top_bar.h"
#include "engine/core/game_object.h"
#include "engine/ui/physics/ui_physics_world.h"
#include "engine/ui/physics/ui_rigidbody2d.h"
#include "engine/ui/ui_dissolve.h"
#include "menu/garage/car_picture_builder.h"
#include "menu/garage/upgrade_window.h"
#include "menu/map/map_controller.h"
#include "progression/chests/chests_ui_controller.h"
#include "progression/chests/map_chest_panel.h"
#include "progression/passes/steel_pass_manager.h"
#include "scenes/menu/chest_panels.h"
#include "scenes/menu/menu_build.h"
#include "scenes/menu/steel_pass_build.h"
#include "scenes/ui_build.h"

namespace scenes::menu_build {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;
namespace pal = art::palette;

constexpr float kCardHeight = 860;
constexpr float kViewY = -10;
/// A car on its card: pictures are 100 px a metre, drawn at this share, never wider than kMaxCarWidth.
constexpr float kCarScale = 0.62f;
constexpr float kMaxCarWidth = 400;

// These pictures let presses through, so a drag that starts on a card's landscape reaches the
// scroll view behind it.
engine::ui::Image& MapPicture(RectTransform& rt, const std::string& sprite) {
  auto& img = art::ui_parts::Picture(rt, "");
  img.sprite = art::map::Sprite(sprite);
  img.raycastTarget = false;
  return img;
}

// Where a level's three checkpoints sit on its card: left to right, on a gentle wave.
Vec2 MarkerSpot(int level, int section) {
  // The section counts from 0 here. For level 1 the phases 1.7, 3.8 and 5.9 put the spots near
  // (-200, -36), (0, -91) and (200, -83); the height stays between -104 and -36.
  const float phase = static_cast<float>(level) * 1.7f + static_cast<float>(section) * 2.1f;
  return {-200.f + 200.f * static_cast<float>(section), -70.f + 34.f * std::sin(phase)};
}

// A locked car sits under a tarp with a padlock on it; the unlock drops the lock's
// pieces (bodies of the map's physics) and dissolves the tarp.
void LockAndTarp(CarUIObject& car, RectTransform& top, float carWidth) {
  // Card caps the width it passes at 400, so w runs from 300 to 460: 400 gives 460, while 200
  // would give 230 and is raised to 300, as is 0 for a car without a body.
  const float w = std::clamp(carWidth * 1.15f, 300.f, 520.f);
  auto& sheet = At("Tarp", top, {0.5f, 0}, {0, 48 + w * 0.22f}, {w, w * 0.44f});
  auto& sheetImg = MapPicture(sheet, "map_tarp");
  car.sheetImg = sheetImg;
  car.sheetTransitionEffect = sheet.gameObject().AddComponent<engine::ui::UiDissolve>();
  car.psStart = At("TarpStart", top, {0.5f, 0}, {-w / 2, 100}, {4, 4});
  car.psEnd = At("TarpEnd", top, {0.5f, 0}, {w / 2, 100}, {4, 4});
  auto& lock = At("Lock", top, {0.5f, 0}, {0, 60 + w * 0.38f}, {100, 130});
  car.lockParentCG = lock.gameObject().AddComponent<engine::ui::CanvasGroup>();
  auto& beam = Centred("LockBeam", lock, {0, 34}, {80, 50});
  MapPicture(beam, "lock_beam");
  auto& base = Centred("LockBase", lock, {0, -14}, {100, 88});
  MapPicture(base, "lock_base");
  for (RectTransform* piece : {&beam, &base}) {
    auto& rb = piece->gameObject().AddComponent<engine::ui::UiRigidbody2D>();
    // Switched off until the unlock; otherwise the canvas's physics world would move the pieces as
    // soon as the map is built.
    rb.simulated(false);
    (piece == &beam ? car.lockBeam : car.lockBase) = rb;
  }
}

// Levels count from 1, but the car and the steel pass panel take the index level - 1. Everything
// hangs from the card, so it scrolls along, and ui collects the references the controller works
// with.
MapCardUIObject& Card(MenuBuild& b, RectTransform& list, int level, SteelPassManager* pass) {
  auto& card = engine::ui::CreateUIObject("Card" + std::to_string(level), list, {640, kCardHeight});
  auto& ui = card.gameObject().AddComponent<MapCardUIObject>();
  ui.levelID = level;
  auto& top = At("TopPart", card, {0.5f, 0.5f}, {0, 190}, {600, 340});
  MapPicture(top, "map_card_" + std::to_string(level));
  ui.topPartRT = top;
  auto& holder = At("Car", top, {0.5f, 0}, {0, 58}, {10, 10});
  CarUIObject& car = garage::BuildCarPicture(holder, level - 1, true);
  const float width = car.carBody ? car.carBody->rectTransform().size().x * kCarScale : 0;
  // A body 600 wide is drawn at 372 and keeps 0.62; one 800 wide would take 496, so its scale
  // drops to 0.62 * 400 / 496 = 0.5. Without a body the width is 0 and the comparison fails, which
  // avoids dividing by zero.
  const float scale = width > kMaxCarWidth ? kCarScale * kMaxCarWidth / width : kCarScale;
  holder.localScale({scale, scale});
  ui.carUIObject = car;
  LockAndTarp(car, top, std::min(width, kMaxCarWidth));

  auto& plate = At("StagePlate", card, {0.5f, 0.5f}, {0, 390}, {300, 58});
  MenuPicture(plate, "pill", true);
  b.texts.mapStageTexts.emplace_back(&FittedLabel(Centred("Label", plate, {0, 1}, {270, 46}), "", 36));
  // The card's ground: the bottom line follows this element's height.
  At("Ground", card, {0.5f, 0.5f}, {0, -170}, {600, 10});
  for (int s = 0; s < 3; ++s) {
    ui.checkpointMarkers[static_cast<size_t>(s)] =
        &At("Checkpoint" + std::to_string(s + 1), card, {0.5f, 0.5f}, MarkerSpot(level, s), {90, 90});
  }
  // Without the steel pass's manager the card has no panel. Panels are appended in level order, so
  // their order follows the car indices.
  if (pass) {
    auto& panel = scenes::menu::BuildSteelPassPanel(card, level - 1, {0, -352});
    panel.transform().localScale({0.8f, 0.8f});
    pass->steelPassUIObjects.emplace_back(&panel);
  }
  return ui;
}

// The controller gets this function in place of a prefab: a call makes one new checkpoint under
// the given parent, without a picture chosen yet.
CheckpointUIObject& Checkpoint(RectTransform& parent) {
  auto& rt = engine::ui::CreateUIObject("Checkpoint", parent, {96, 96});
  auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
  auto& button = rt.gameObject().AddComponent<engine::ui::Button>();
  auto& cp = rt.gameObject().AddComponent<CheckpointUIObject>();
  cp.checkpointImg = img;
  cp.checkpointButton = button;
  cp.rectTransform = rt;
  for (const char* name :
       {"checkpoint_1", "checkpoint_2", "checkpoint_3", "checkpoint_locked", "checkpoint_locked_3"}) {
    // Code that picks a sprite by index depends on this order: 0 to 2 are the numbered pictures, 3
    // and 4 the locked ones.
    cp.checkpointSprites.push_back(art::map::Sprite(name));
  }
  return cp;
}

// A layer over the cards that scrolls with them and takes no part in their row.
RectTransform& Overlay(const std::string& name, RectTransform& list) {
  auto& rt = art::ui_parts::Filling(name, list);
  // Without this flag the list's layout group would place the layer as one more card and widen the
  // row.
  rt.gameObject().AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
  return rt;
}

// The road is drawn twice: whole, and again in the fill colour inside a mask. Widening the mask
// shows progress, so both lines need the same points and the same thickness.
void Road(MapController& mc, RectTransform& points) {
  auto& road = engine::ui::CreateUIObject("Road", points, {10, 10});
  auto& line = road.gameObject().AddComponent<engine::ui::UiPolyline>();
  line.color = art::map::kRoad;
  line.lineThickness = 30;
  mc.roadLR = line;
  auto& left = At("LeftSidePoint", points, {0, 0.5f}, {0, 0}, {4, 4});
  mc.leftSidePoint = left;
  auto& fill = At("RoadFill", points, {0, 0.5f}, {0, 0}, {0, kCardHeight});
  // With its pivot on the left edge the mask grows to the right; it starts 0 wide, so no filled
  // road shows at first.
  fill.pivot = {0, 0.5f};
  fill.anchoredPosition({0, 0});
  fill.gameObject().AddComponent<engine::ui::RectMask>();
  mc.roadFill = fill;
  auto& copy = engine::ui::CreateUIObject("Filled", fill, {10, 10});
  auto& filled = copy.gameObject().AddComponent<engine::ui::UiPolyline>();
  filled.color = art::map::kRoadFill;
  filled.lineThickness = line.lineThickness;
  mc.roadFillLR = filled;
}

// Created after the road, so it is drawn over it; the glow comes before the ring to lie behind it
// and, at 200 against 150, reaches 25 beyond it on either side.
void Marker(MapController& mc, RectTransform& points) {
  auto& marker = engine::ui::CreateUIObject("ActualCheckpointMarker", points, {150, 150});
  auto& glowRt = Centred("Glow", marker, {0, 0}, {200, 200});
  auto& glow = MapPicture(glowRt, "map_marker_glow");
  glow.color = pal::gold.WithAlpha(0.5f);
  MapPicture(Centred("Ring", marker, {0, 0}, {150, 150}), "map_marker");
  mc.actualCheckpointMarker = marker;
  mc.actualCheckpointGlowImg = glow;
}

void GarageButton(MenuBuild& b, MapController& mc, RectTransform& root) {
  auto& rt = At("MapGarageButton", root, {1, 0}, {-130, 130}, {150, 150});
  MenuPicture(rt, "round_blue");
  MapPicture(Centred("Icon", rt, {0, 4}, {96, 96}), "icon_garage");
  mc.mapGarageBtn = &MakeButton(rt, OnMenu(b.menu, &MenuController::MapOut));
  auto& plate = At("Name", rt, {0.5f, 0}, {0, 6}, {230, 50});
  MenuPicture(plate, "pill", true);
  b.texts.mapGarageText = FittedLabel(Centred("Label", plate, {0, 1}, {196, 40}), "", 32);
}

// The dimmer catches presses even at alpha 0, so it starts inactive; left active it would block
// the cards and the garage button unseen. The hand comes after it to be drawn on top.
void Onboarding(MapController& mc, RectTransform& root) {
  auto& fader = Centred("ChestOnboardingFader", root, {0, 0}, {4200, 1800});
  auto& dim = art::ui_parts::Picture(fader, "", pal::ink.WithAlpha(0));
  dim.raycastTarget = true;
  fader.gameObject().SetActive(false);
  mc.chestOnboardingFader = dim;
  auto& hand = Centred("ChestOnboardingHand", root, {0, -300}, {110, 118});
  mc.chestOnboardingHand = MapPicture(hand, "map_hand");
  hand.localRotation(20);
  hand.gameObject().SetActive(false);
}

// The swiping hand of the first visit: it drags across the cards and fades, again and again.
void Tutorial(MapController& mc, RectTransform& root) {
  auto& tutorial = art::ui_parts::Filling("MapTutorial", root);
  auto& group = tutorial.gameObject().AddComponent<engine::ui::CanvasGroup>();
  // The tutorial covers the whole map, so it must let presses through for the player to swipe the
  // cards beneath it.
  group.blocksRaycasts = false;
  group.interactable = false;
  auto& hand = Centred("Hand", tutorial, {260, -120}, {140, 150});
  MapPicture(hand, "map_hand").color = engine::Color::white().WithAlpha(0);
  auto& anim = tutorial.gameObject().AddComponent<engine::render::ClipAnimator>();
  engine::render::AnimationClip clip;
  clip.name = "MapTutorial";
  clip.loop = true;
  auto& track = clip.Track("Hand");
  // The hand fades in at 260 until 0.3, moves 520 to the left until 1.3, is gone by 1.6 and rests
  // until 1.8. The alpha is 0 at both ends of the clip, which hides the loop's jump back to 260.
  track.position = {{0, {260, -120}}, {0.3f, {260, -120}}, {1.3f, {-260, -120}}, {1.8f, {-260, -120}}};
  const engine::Color on = engine::Color::white(), off = on.WithAlpha(0);
  track.color = {{0, off}, {0.3f, on}, {1.3f, on}, {1.6f, off}, {1.8f, off}};
  anim.AddClip(std::move(clip));
  anim.colorTarget = [](engine::GameObject& go, engine::Color c) {
    if (auto* img = go.GetComponent<engine::ui::Image>()) img->color = c;
  };
  tutorial.gameObject().SetActive(false);
  mc.mapTutorial = group;
  mc.mapTutorialAnimation = anim;
  mc.mapTutorialHand = hand;
}

// These functions run long after the build, so they capture Refs instead of b or plain references.
// Once the controller is gone, the queries answer false or 0.
void WireMenu(MenuBuild& b, MapController& mc) {
  engine::Ref<MapController> m = mc;
  engine::Ref<MenuController> menu = b.menu;
  MapHooks& h = b.menu.map;
  h.init = [m](std::function<void()> ready) {
    if (!m) return;
    // Subscribing comes before Init so that an event raised during Init already finds the
    // callback. Without a map, ready is not called.
    MapController::OnMapInit.Subscribe(*m, [ready] { ready(); });
    m->Init();
  };
  // Looked up once, at build time, so the upgrade cards must already be on the window canvas; if
  // the row isn't found, showing the map leaves it alone.
  engine::Ref<engine::GameObject> row = b.windowCanvas.gameObject().Find("UpgradeRow");
  h.showMap = [m, menu, row](bool shown) {
    if (!m) return;
    m->ShowMap(shown);
    // The garage's upgrade cards sit on the windows' canvas, above the map.
    if (row) row->SetActive(!shown);
    // The top bar shows over the map while it is open; leaving the map brings it home.
    if (shown && menu && menu->topbar && m->topbarContainer) {
      menu->topbar->MoveUnder(*m->topbarContainer);
      menu->topbar->ToggleBackground(true);
    }
  };
  h.isShown = [m] { return m && m->IsShown(); };
  h.setMapBeforeAnimation = [m] {
    if (m) m->SetMapBeforeAnimation();
  };
  h.animateMap = [m] {
    if (m) m->AnimateMap(0.5f);
  };
  // The caller's action must not get lost: without a map it runs at once instead of going through
  // the onboarding.
  h.startChestOnboardingOrInvokeAction = [m](std::function<void()> action) {
    if (m) {
      m->StartChestOnboardingOrInvokeAction(std::move(action));
    } else if (action) {
      action();
    }
  };
  h.isAnyChestPanelClaimable = [m] { return m && m->IsAnyChestPanelClaimable(); };
  h.claimableChestCount = [m] { return m ? m->GetClaimableChestCount() : 0; };
  h.resetMap = [m] {
    if (m) m->ResetMap();
  };
  h.mapIn = OnMenu(b.menu, &MenuController::MapIn);
  h.mapOut = OnMenu(b.menu, &MenuController::MapOut);
  h.tutorialInProgress = [m] { return m && m->mapTutorialStarted && m->mapTutorialInProgress; };
  h.busy = [m] { return m && m->Busy(); };
  h.prepareForCarDrop = OnMenu(b.menu, &MenuController::PrepareForCarDrop);
  h.dropCar = OnMenu(b.menu, &MenuController::DropCar);
}

// Objects the scene search doesn't find are left unwired, so BuildMap has to come after the
// upgrade window, the garage floor and the steel pass's manager.
void WireOthers(MenuBuild& b, MapController& mc) {
  engine::Ref<MapController> m = mc;
  if (auto* window = b.scene.FindObjectOfType<UpgradeWindow>(true)) {
    window->setMapCarUIObject = [m](int car) {
      if (m) m->SetMapCarUIObject(car);
    };
  }
  SteelPassManager::hooks.isUnlockAnimationPlaying = [] { return MapController::isUnlockAnimationPlaying; };
  SteelPassManager::hooks.mapCardX = [m](int carID) -> std::optional<float> {
    MapCardUIObject* card = m ? m->GetMapCardUIObject(carID) : nullptr;
    if (!card) return std::nullopt;
    return card->rect().anchoredPosition().x;
  };
  SteelPassManager::hooks.animatePurchasedUpgrades = [m](int carID, const PurchaseMap& added) {
    if (CarUIObject* car = m ? m->GetMapCarUIObject(carID) : nullptr) car->AnimatePurchasedUpgrades(added, carID);
  };
  // Registered during the build, ahead of the ready callback that the menu's init hook adds. The
  // manager is looked up when the event fires.
  MapController::OnMapInit.Subscribe(mc, [] {
    if (SteelPassManager::I) SteelPassManager::I->SetActivateButtonPosition();
  });
  // The garage floor reports the dropped car's landing.
  engine::Ref<MenuController> menu = b.menu;
  if (auto* ground = b.scene.FindObjectOfType<GarageCarGround>(true)) {
    ground->fallen.Subscribe(*ground, [menu] {
      if (menu) menu->OnCarFallen();
    });
  }
  if (auto* zone = b.scene.FindObjectOfType<GarageCarGroundPreFall>(true)) {
    zone->entered.Subscribe(*zone, [menu] {
      if (menu) menu->BeforeCarFallen();
    });
  }
}

// A section's chest panel in a slot of the map's panel size, scaled to its
// width and hung below the checkpoint.
MapChestPanelParts ChestPanel(RectTransform& marker, int level, int section) {
  auto& slot = engine::ui::CreateUIObject(fmt::format("ChestSlot{}_{}", level, section), marker, {180, 49});
  MapChestPanel& panel = BuildChestPanel(slot, level, section);
  auto& rt = *panel.gameObject().GetComponent<RectTransform>();
  // Fitted by width, with proportions kept: a panel built 360 wide gets 0.5 in sections 1 and 2
  // and about 0.58 in section 3. The built width must not be 0.
  const float scale = (section == 3 ? 209.f : 180.f) / rt.size().x;
  rt.localScale({scale, scale});
  rt.anchoredPosition({0, -112});
  RectTransform* button = panel.claimBtn ? &panel.claimBtn->rectTransform() : nullptr;
  return {&slot.gameObject(), panel.progressText, panel.claimObjects, button};
}

// The chest panels reach the map through their hooks.
void WireChests(MapController& mc) {
  engine::Ref<MapController> m = mc;
  // Calls go both ways: MapController::hooks lets the map build and refresh chest panels,
  // MapChestPanel::hooks lets a panel reach the map. Both sets are static, so a later menu build
  // replaces these functions.
  MapController::hooks.buildChestPanel = ChestPanel;
  MapController::hooks.updateChestsUI = [] {
    if (ChestsUIController::I) ChestsUIController::I->UpdateUI();
  };
  MapController::hooks.updateGarageText = [] {
    if (ChestsUIController::I) ChestsUIController::I->UpdateGarageText();
  };
  // Counted afresh from the panels' states, so there is no counter to keep in step; a missing
  // controller or panel adds nothing.
  MapController::hooks.claimableChestCount = [] {
    int count = 0;
    for (int level = 1; level <= static_cast<int>(CarData::kCarCount); ++level) {
      for (int section = 1; section <= 3; ++section) {
        MapChestPanel* p = ChestsUIController::I ? ChestsUIController::I->FindPanel(level, section) : nullptr;
        if (p && p->state == MapChestPanel::State::Claim) ++count;
      }
    }
    return count;
  };
  auto& h = MapChestPanel::hooks;
  h.chestPanelClaimable = [m](int level, int section) {
    if (m) m->ChestPanelClaimable(level, section);
  };
  h.setChestText = [m](int card, int section, const std::string& text) {
    if (MapCardUIObject* c = m ? m->GetMapCardUIObject(card) : nullptr) c->SetChestText(section, text);
  };
  h.mapCardsCount = [m] { return m ? static_cast<int>(m->mapCardUIObjects.size()) : 0; };
  h.chestOnboardingHand = [m]() -> engine::ui::Image* { return m ? m->chestOnboardingHand.get() : nullptr; };
  h.topbarContainer = [m]() -> RectTransform* { return m ? m->topbarContainer.get() : nullptr; };
  // The animators are read through m at the time of the call, because BuildMap fills them in after
  // this wiring.
  h.animator = [m](ChestRewardsData::RewardType type) -> CoinAnimator* {
    if (!m) return nullptr;
    switch (type) {
      case ChestRewardsData::RewardType::COINS:
        return m->coinAnimator.get();
      case ChestRewardsData::RewardType::GEMS:
        return m->gemAnimator.get();
      default:
        return m->fuelAnimator.get();
    }
  };
  h.garageButtonInteractable = [m](bool on) {
    if (m && m->mapGarageBtn) m->mapGarageBtn->interactable(on);
  };
  h.chestOnboardingRewardClaimed = [m] {
    if (m) m->ClaimChestOnboardingReward();
  };
}

}  // namespace

// Later siblings are drawn over earlier ones, so the building order is the drawing order: cards,
// bottom line, road, marker and chest layer in the list; then top bar container, garage button,
// onboarding, tutorial and currency flights on the root.
void BuildMap(MenuBuild& b) {
  // Order 20 lies over the garage's canvas (0) and the bars' (10) but under the windows' (30),
  // which is why the top bar has to move into the map to be seen there.
  auto& canvasRt = ui_build::MakeCanvas(b.scene, "MapCanvas", 20);
  b.menu.mapCanvasScaler = canvasRt.gameObject().GetComponent<engine::ui::Canvas>();
  auto& mc = b.scene.CreateGameObject("MapController").AddComponent<MapController>();
  mc.canvas = canvasRt;
  // The padlocks fall in a world of their own.
  canvasRt.gameObject().AddComponent<engine::ui::UiPhysicsWorld>();
  auto& root = art::ui_parts::Filling("Map", canvasRt);
  mc.map = &root.gameObject();
  mc.cg = root.gameObject().AddComponent<engine::ui::CanvasGroup>();
  // The opaque background also stops presses that would otherwise reach the lower canvases.
  art::ui_parts::Picture(root, "", engine::Color::FromRGB(0x2b3560)).raycastTarget = true;

  auto& view = Centred("MapCardsScrollRect", root, {0, kViewY}, {1920, kCardHeight});
  // An invisible picture gives drags something to hit, since the cards' own pictures let presses
  // through.
  art::ui_parts::Picture(view, "", engine::Color::white().WithAlpha(0)).raycastTarget = true;
  view.gameObject().AddComponent<engine::ui::RectMask>();
  auto& scroll = view.gameObject().AddComponent<engine::ui::ScrollRect>();
  scroll.vertical = false;
  scroll.scrollSensitivity = 160;
  auto& list = engine::ui::CreateUIObject("CardList", view, {0, 0});
  list.anchorMin = {0, 0};
  list.anchorMax = {0, 1};
  // The list starts 0 wide at the view's left edge; the size fitter widens it to fit the row, and
  // the left pivot makes it grow to the right.
  list.pivot = {0, 0.5f};
  list.sizeDelta = {0, 0};
  list.anchoredPosition({0, 0});
  scroll.content = list;
  auto& hlg = list.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
  hlg.childControlWidth = true;
  hlg.childAlignment = engine::ui::TextAnchor::MiddleLeft;
  auto& csf = list.gameObject().AddComponent<engine::ui::ContentSizeFitter>();
  csf.horizontalFit = engine::ui::FitMode::PreferredSize;
  mc.mapCardsScrollRect = scroll;
  mc.cardListHLG = hlg;
  mc.cardListCSF = csf;

  auto* pass = b.scene.FindObjectOfType<SteelPassManager>(true);
  for (int level = 1; level <= static_cast<int>(CarData::kCarCount); ++level) {
    mc.mapCardUIObjects.emplace_back(&Card(b, list, level, pass));
  }
  auto& line = At("BottomLine", list, {0.5f, 0.5f}, {0, 0}, {0, 10});
  // With anchors at both ends, the size's x of 0 means the list's full width, so the line follows
  // the row as it grows.
  line.anchorMin = {0, 0.5f};
  line.anchorMax = {1, 0.5f};
  line.gameObject().AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
  art::ui_parts::Picture(line, "", pal::ink.WithAlpha(0.5f)).raycastTarget = false;
  mc.bottomLine = line;
  auto& points = Overlay("CheckpointsParent", list);
  mc.checkpointsParent = points;
  mc.checkpointUIObjectPrefab = Checkpoint;
  Road(mc, points);
  Marker(mc, points);
  mc.chestPanelParent = Overlay("ChestPanels", list);
  if (pass) {
    auto& button = scenes::menu::BuildActivateButton(list, *pass, {0, -150});
    button.gameObject().AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
  }

  auto& topbar = art::ui_parts::Filling("TopbarContainer", root);
  mc.topbarContainer = topbar;
  GarageButton(b, mc, root);
  Onboarding(mc, root);
  Tutorial(mc, root);
  WireMenu(b, mc);
  WireOthers(b, mc);
  WireChests(mc);
  ui_build::BuildCurrencyFlights(art::ui_parts::Filling("Flights", root), mc.coinAnimator, mc.gemAnimator,
                                 mc.fuelAnimator);
}

}  // namespace scenes::menu_build
