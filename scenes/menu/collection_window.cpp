/*
 * Puts the collection button in the garage and builds, on request, a window with a scrolling grid
 * of survivor and zombie cards. The button calls the garage's ShowWindow, and the garage's
 * buildWindow hook starts BuildCollectionWindow as a routine on that same component. The routine
 * works in steps with a frame between them, checks its Refs after each wait, and reports through
 * `done` with either the finished window or null. Heights run downward from the content's top:
 * each block starts from the y the one before it returned, and the last y sets the scroll length.
 */
#include "scenes/menu/collection_window.h"

#include <algorithm>

#include "art/menu/menu_art.h"
#include "art/palette.h"
#include "art/rigs/rig_set.h"
#include "art/sprites.h"
#include "art/ui_parts.h"
#include "core/text/text_manager.h"
#include "core/ui/ui_animation.h"
#include "core/util/resources.h"
#include "engine/anim/rig_file.h"
#include "engine/core/game_object.h"
#include "scenes/menu/menu_build.h"

namespace scenes::menu_build {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;
using Type = CollectionCardData::CollectionCardType;
namespace pal = art::palette;

constexpr Vec2 kCardSize{150, 190};
constexpr int kCardsPerRow = 10;
// A card's 150 width plus a gap of 16. Ten cards have their centres from 100 to 1594, so a row
// covers 25 to 1669 of the content's 1700.
constexpr float kCardStep = 166;
constexpr const char* kSurvivorRig = "rigs/survivor.rig.json";

BackKeyWindow& Slot(MenuController& m, MenuWindow w) { return m.windows[static_cast<size_t>(w)]; }

/// The rig and animation a card's figure plays: zombies by kind, survivors by
/// their own rig when one ships.
struct Figure {
  const char* rig;
  const char* animation;
};

// A survivor's skinName serves as the animation name, and the returned pointer aims into `card`,
// so the Figure must not outlive the card data. Zombie kinds other than 1, 2 and 3 fall back to
// the small rig.
Figure FigureOf(const CollectionCardData& card) {
  if (card.type == Type::Survivor) return {kSurvivorRig, card.skinName.c_str()};
  switch (card.zombieType) {
    case 1:
      return {art::rigs::kBigZombieRig, "1 Basic/idle"};
    case 2:
      return {art::rigs::kLargeZombieRig, "Basic/Run 3"};
    case 3:
      return {art::rigs::kBossZombieRig, "Basic/idle"};
    default:
      return {art::rigs::kSmallZombieRig, "Basic/idle"};
  }
}

NotifIcon& Badge(RectTransform& parent, Vec2 at, float size) {
  auto& badge = At("Badge", parent, {1, 1}, at, {size, size});
  MenuPicture(badge, "badge_red");
  auto& icon = badge.gameObject().AddComponent<NotifIcon>();
  // The count scales with the badge: a size of 56 gives a 42 by 39.2 text box and a font size of
  // 30.8.
  icon.text = FittedLabel(Centred("Count", badge, {0, 1}, {size * 0.75f, size * 0.7f}), "", size * 0.55f);
  badge.gameObject().SetActive(false);
  return icon;
}

CollectionCard& Card(RectTransform& parent, const CollectionCardData& data, Vec2 at) {
  auto& rt = At("Card", parent, {0, 1}, at, kCardSize);
  auto& card = rt.gameObject().AddComponent<CollectionCard>();
  card.type = data.type;
  card.skinName = data.skinName;
  card.zombieType = data.zombieType;
  const bool counted = card.Amount() > 0;
  MenuPicture(rt, counted ? "card_frame" : "card_frame_locked", true);
  auto& figureRt = At("Figure", rt, {0.5f, 1}, {0, -76}, {120, 120});
  const Figure f = FigureOf(data);
  // Where no survivors' rig ships, their cards show the survivors' sign instead of a figure.
  static const bool survivorRig = Resources::Find(kSurvivorRig).has_value();
  // The condition groups as (zombie or survivorRig): zombies try their rig regardless, survivors
  // only when the file was found. A null rig, whether skipped or not loaded, leads to the sign
  // below.
  auto rig = data.type == Type::Zombie || survivorRig ? engine::anim::LoadRig(f.rig) : nullptr;
  if (rig) {
    auto& figure = figureRt.gameObject().AddComponent<engine::anim::SkeletonGraphic>();
    figure.raycastTarget = false;
    figure.skeletonData = rig;
    // Only zombies use skinName as a skin; a survivor's has already gone into the animation name
    // through FigureOf.
    figure.skinName = data.type == Type::Zombie ? data.skinName : "";
    figure.animationName = f.animation;
    figure.Initialize();
    card.skeletonGraphic = figure;
  } else {
    // Without a rig of its own a survivor shows the survivors' sign, greyed like a figure would be.
    art::ui_parts::Picture(figureRt, "").sprite = art::menu::Sprite("icon_survivor");
    figureRt.gameObject().GetComponent<engine::ui::Image>()->color =
        counted ? engine::Color::white() : engine::Color{0.55f, 0.55f, 0.55f, 1};
  }
  card.amountText = FittedLabel(At("Amount", rt, {0.5f, 0}, {0, 30}, {120, 44}), "", 34);
  card.notifIcon = Badge(rt, {-8, -8}, 48);
  return card;
}

/// A heading with its counter and blinking arrow; returns the counter.
engine::ui::Text& Heading(RectTransform& content, float y, engine::Ref<engine::ui::Text>& title, bool firstArrow) {
  auto& row = At("Heading", content, {0, 1}, {820, y}, {1640, 70});
  title = FittedLabel(At("Title", row, {0, 0.5f}, {420, 0}, {840, 64}), "", 48, pal::white,
                      engine::ui::TextAlignment::Left);
  auto& counter = FittedLabel(At("Counter", row, {1, 0.5f}, {-120, 0}, {220, 64}), "", 48, pal::gold,
                              engine::ui::TextAlignment::Right);
  auto& arrowRt = At("Arrow", row, {1, 0}, {-65, 72}, {48, 50});
  arrowRt.pivot = {0.5f, 0};  // it stands on its place, over the counter
  // Measured from the row's bottom edge, so in a 70-high row the arrow's foot stands 2 units above
  // the top.
  arrowRt.anchoredPosition({-65, 72});
  auto& arrow = arrowRt.gameObject().AddComponent<CollectionDisplayArrow>();
  arrow.isFirst = firstArrow;
  arrow.graphic = MenuPicture(arrowRt, "arrow_down");
  return counter;
}

// Places the cards row by row below `top` and returns the y under the last row, its 16 gap
// included; an empty list returns `top` unchanged. With 23 cards, the one at index 12 falls in
// column 2 of row 1, centred at x 432 and top - 301, and the three rows return top - 618.
float Cards(RectTransform& content, CollectionStandalone& window, const std::vector<CollectionCardData>& list,
            float top) {
  for (size_t i = 0; i < list.size(); ++i) {
    const int col = static_cast<int>(i) % kCardsPerRow, row = static_cast<int>(i) / kCardsPerRow;
    Vec2 at{100 + col * kCardStep, top - row * (kCardSize.y + 16) - kCardSize.y / 2};
    window.cards.push_back(&Card(content, list[i], at));
  }
  const int rows = (static_cast<int>(list.size()) + kCardsPerRow - 1) / kCardsPerRow;
  return top - rows * (kCardSize.y + 16);
}

CollectionStandalone& Frame(RectTransform& canvas, RectTransform*& content) {
  auto& host = art::ui_parts::Filling("Collection", canvas);
  // Off while it is built: the window starts (and counts its cards) once they all stand.
  host.gameObject().SetActive(false);
  auto& window = host.gameObject().AddComponent<CollectionStandalone>();
  auto& panel = Centred("Window", host, {0, 0}, {1800, 1000});
  art::ui_parts::Picture(panel, "panel_dark", engine::Color::white(), true).raycastTarget = true;
  window.window = panel;
  window.topbarContainer = At("TopbarContainer", host, {0.5f, 1}, {0, -60}, {1920, 120});
  auto& back = At("Back", panel, {0, 1}, {70, -60}, {100, 100});
  art::ui_parts::Picture(back, "icon_arrow_left").raycastTarget = true;
  engine::Ref<CollectionStandalone> self = &window;
  back.gameObject().AddComponent<engine::ui::Button>().onClick.AddListener(window, [self] {
    if (self) self->HideWindow();
  });
  window.backBtnCG = back.gameObject().AddComponent<engine::ui::CanvasGroup>();
  auto& view = At("View", panel, {0.5f, 0.5f}, {0, -50}, {1700, 860});
  view.gameObject().AddComponent<engine::ui::RectMask>();
  auto& c = At("Content", view, {0.5f, 1}, {0, 0}, {1700, 860});
  // Hung from its top edge, so the height set at the end of the build extends the list downward
  // and the first heading keeps its place.
  c.pivot = {0.5f, 1};
  c.anchoredPosition({0, 0});
  auto& scroll = view.gameObject().AddComponent<engine::ui::ScrollRect>();
  scroll.content = c;
  scroll.horizontal = false;
  content = &c;
  return window;
}

}  // namespace

// Both parameters are taken by value, so the coroutine holds its own copies across the waits;
// references could dangle by then. Each way out of the routine calls `done` once, with null if the
// canvas, window, content or manager has gone.
engine::Routine BuildCollectionWindow(engine::Ref<RectTransform> canvas, CollectionGarage::Built done) {
  if (!canvas || !CollectionManager::I) {
    done(nullptr);
    co_return;
  }
  RectTransform* content = nullptr;
  engine::Ref<CollectionStandalone> window = &Frame(*canvas, content);
  // The raw `content` pointer is used only before the first wait; after it, the Ref shows whether
  // the object still exists.
  engine::Ref<RectTransform> contentRef = content;
  window->window->gameObject().SetActive(false);
  auto& surv = Heading(*content, -100, window->txtSurvivorsSavedText, true);
  window->displayAmountTextSurvivors = surv;
  // The rigs are read in this frame, so the cards' frames only pose them.
  for (const char* rig :
       {art::rigs::kSmallZombieRig, art::rigs::kBigZombieRig, art::rigs::kLargeZombieRig, art::rigs::kBossZombieRig}) {
    engine::anim::LoadRig(rig);
  }
  co_await engine::NextFrame{};
  if (!window || !contentRef || !CollectionManager::I) {
    done(nullptr);
    co_return;
  }
  float y = Cards(*contentRef, *window, CollectionManager::I->data_Survivors, -150);
  co_await engine::NextFrame{};
  if (!window || !contentRef || !CollectionManager::I) {
    done(nullptr);
    co_return;
  }
  auto& zombies = Heading(*contentRef, y - 90, window->txtZombiesKilledText, false);
  window->displayAmountTextZombies = zombies;
  y = Cards(*contentRef, *window, CollectionManager::I->data_Zombies, y - 140);
  // y is negative below the content's top, so -y is the height used, plus a margin of 20. With 23
  // survivors and 30 zombies, the survivors end at -768, the zombies' cards start at -908 and end
  // at -1526, and the content becomes 1546 high.
  contentRef->sizeDelta = {contentRef->sizeDelta.x, -y + 20};
  // Switches on the host alone; this routine leaves the inner panel off, as set in the first step.
  window->gameObject().SetActive(true);
  done(window.get());
}

void BuildCollectionButton(MenuBuild& b) {
  auto& host = b.scene.CreateGameObject("CollectionGarage");
  auto& garage = host.AddComponent<CollectionGarage>();
  auto& chains = At("CollectionChains", b.barCanvas, {0, 1}, {450, -90}, {32, 180});
  MenuPicture(chains, "chain");
  auto& button = At("CollectionButton", b.barCanvas, {0, 1}, {450, -250}, {150, 150});
  engine::Ref<CollectionGarage> self = &garage;
  MenuPicture(button, "collection_button");
  MakeButton(button, [self] {
    if (self) self->ShowWindow();
  });
  auto& label = At("Label", button, {0.5f, 0}, {0, -6}, {220, 50});
  MenuPicture(label, "pill", true);
  b.labels.Add(FittedLabel(art::ui_parts::Filling("Text", label), TextManager::COLLECTION, 30),
               TextManager::COLLECTION);
  garage.notifIcon = Badge(button, {-10, -10}, 56);
  garage.collectionPanel = &button.gameObject();
  garage.collectionChains = &chains.gameObject();
  engine::Ref<RectTransform> canvas = &b.windowCanvas;
  // Captures Refs instead of `b`, since it runs on a later press, after this function has
  // returned.
  garage.buildWindow = [self, canvas](CollectionGarage::Built done) {
    if (!self) return done(nullptr);
    self->StartRoutine(BuildCollectionWindow(canvas, std::move(done)));
  };
  Slot(b.menu, MenuWindow::Collection) = {
      [] { return CollectionStandalone::I && CollectionStandalone::I->windowOpened; },
      [] {
        return CollectionStandalone::I && CollectionStandalone::I->window &&
               UIAnimation::IsMoving(*CollectionStandalone::I->window);
      },
      [self] {
        if (self) self->HideWindow();
      }};
}

}  // namespace scenes::menu_build
