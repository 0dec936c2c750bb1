/*
 * Builds the picture set shared by quest items, single quest items, and the dialog that asks for a
 * confirmation, wiring the pieces into the fields of QuestItem and QuestDialogWindow. An item
 * consists of a pressable panel, a clipped area whose content comes from BuildContent, and a badge
 * and replace symbol outside the clip. Each item keeps a pointer to the picture set it was given,
 * so that set must outlive the item. Building the dialog also installs two static hooks that reach
 * the shop and the menu, which are looked up at the moment of the call.
 */
#include "scenes/menu/quest_views.h"

#include <string>

#include "art/cars/car_silhouettes.h"
#include "art/palette.h"
#include "art/quests/quest_art.h"
#include "art/ui_parts.h"
#include "core/text/text_manager.h"
#include "core/ui/coin_animator.h"
#include "core/ui/menu_shell.h"
#include "core/ui/scene_helpers.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "progression/quests/quest_dialog_window.h"
#include "progression/quests/quest_item.h"
#include "progression/quests/quest_pass_ui_data_collection.h"
#include "scenes/ui_build.h"
#include "store/shop/store_controller.h"
#include "store/shop/store_dialog_controller.h"

namespace scenes::menu {
namespace {

using engine::Color;
using engine::Vec2;
using namespace engine::ui;
using art::ui_parts::Element;
using art::ui_parts::Filling;
namespace pal = art::palette;

// Slicing and keeping the aspect exclude each other here, since a sliced panel has to stretch to
// its rectangle. Presses pass through by default; a caller that needs them turns raycastTarget on
// through the returned image, as the dialog's window does.
Image& QuestPicture(RectTransform& rt, const char* name, bool sliced = false) {
  Image& img = rt.gameObject().AddComponent<Image>();
  img.sprite = art::quests::Get(name);
  img.raycastTarget = false;
  img.preserveAspect = !sliced;
  if (sliced) {
    img.type = ImageType::Sliced;
    img.pixelsPerUnitMultiplier = 1.4f;
  }
  return img;
}

// The text shrinks to fit, but not below half its size: a label of 32 goes down to 16 at the
// least.
Text& Fitted(RectTransform& rt, const std::string& text, float size, Color c,
             TextAlignment align = TextAlignment::Center) {
  Text& t = art::ui_parts::Label(rt, text, size, c, align, true);
  t.enableAutoSizing = true;
  t.fontSizeMin = size * 0.5f;
  t.fontSizeMax = size;
  return t;
}

// What slides when the quest is replaced: picture, car, title, bar, claim label, reward.
void BuildContent(QuestItem& item, RectTransform& clip) {
  RectTransform& content = Filling("MainContent", clip);
  item.mainContent = content;
  RectTransform& picture = Element("Picture", content, {0.5f, 0.5f}, {-146, 22}, {120, 120});
  Image& texture = picture.gameObject().AddComponent<Image>();
  texture.preserveAspect = true;
  texture.raycastTarget = false;
  item.textureImage = texture;
  // The car's upper edge is at -48.5 and the quest picture's lower edge at -38, so the two never
  // overlap; the car starts hidden and without a sprite.
  RectTransform& car = Element("Car", content, {0.5f, 0.5f}, {-146, -76}, {110, 55});
  Image& silhouette = car.gameObject().AddComponent<Image>();
  silhouette.preserveAspect = true;
  silhouette.raycastTarget = false;
  silhouette.color = pal::gold;
  item.carImage = silhouette;
  car.gameObject().SetActive(false);

  item.goalText = Fitted(Element("Goal", content, {0.5f, 0.5f}, {60, 50}, {300, 100}), "", 32, pal::white);
  RectTransform& bar = Element("ProgressBar", content, {0.5f, 0.5f}, {62, -36}, {270, 46});
  art::ui_parts::Picture(bar, "progress_bg", Color::white(), true);
  // The fill is 20 narrower and 18 lower than the bar, which leaves a frame of 10 at the sides and
  // 9 above and below.
  RectTransform& fillRt = Element("Fill", bar, {0.5f, 0.5f}, {0, 0}, {250, 28});
  Image& fill = art::ui_parts::Picture(fillRt, "white", pal::green);
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  item.progressBarFill = fill;
  item.progressBarText = Fitted(Filling("Text", bar), "", 30, pal::white);
  item.progressBar = &bar.gameObject();

  // Claim button and progress bar share one centre, so only one of them should be visible; a new
  // item starts with the bar.
  RectTransform& claim = Element("Claim", content, {0.5f, 0.5f}, {62, -36}, {230, 64});
  art::ui_parts::Picture(claim, "button_orange", Color::white(), true);
  item.claimButton = &claim.gameObject();
  item.claimText =
      Fitted(Element("ClaimText", content, {0.5f, 0.5f}, {62, -36}, {210, 56}), TextManager::claim, 36, pal::ink);
  // The claim label is a sibling of the button and not its child, so hiding one does not hide the
  // other and both must be switched together.
  claim.gameObject().SetActive(false);
  item.claimText->gameObject().SetActive(false);

  RectTransform& reward = Element("Reward", content, {0.5f, 0.5f}, {62, -92}, {200, 44});
  RectTransform& token = Element("Token", reward, {0, 0.5f}, {22, 0}, {44, 44});
  QuestPicture(token, "token");
  // The token covers 0 to 44 of the row and the number 48 to 152, so left alignment keeps the
  // number beside the token whatever its length.
  item.rewardText =
      Fitted(Element("Points", reward, {0, 0.5f}, {100, 0}, {104, 44}), "", 32, pal::gold, TextAlignment::Left);
}

}  // namespace

const QuestPassUIDataCollection& QuestItemPictures() {
  // A function-local static is filled on the first call and lives until the program ends, which is
  // why items may keep its address. Only the fields an item needs are set here.
  static const QuestPassUIDataCollection pictures = [] {
    QuestPassUIDataCollection p;
    p.questPanelNormal = art::quests::Get("item_panel");
    p.questPanelClaim = art::quests::Get("item_panel_claim");
    // The position in the list is the car's number, 0 to 15, so the order must not change.
    for (int car = 0; car < 16; ++car) p.questCarSprites.push_back(art::cars::Silhouette(car));
    return p;
  }();
  return pictures;
}

QuestItem& BuildQuestItem(RectTransform& parent, int slot, Vec2 position, const QuestPassUIDataCollection& pictures) {
  RectTransform& root = Element("QuestItem" + std::to_string(slot), parent, {0.5f, 0.5f}, position, kQuestItemSize);
  QuestItem& item = root.gameObject().AddComponent<QuestItem>();
  item.index = slot;
  // Stores the address and makes no copy: a temporary would compile as an argument but leave the
  // item with a dangling pointer.
  item.uiDataCollection = &pictures;
  Image& panel = root.gameObject().AddComponent<Image>();
  panel.sprite = pictures.questPanelNormal;
  panel.type = ImageType::Sliced;
  panel.pixelsPerUnitMultiplier = 1.4f;
  // The panel on the root catches the presses for the whole item, and the button on the same
  // object turns them into Clicked.
  panel.raycastTarget = true;
  item.panelImage = panel;
  root.gameObject().AddComponent<Button>().onClick.AddListener(item, [&item] { item.Clicked(); });

  // The content slides half a panel out of sight; the clip keeps it inside.
  RectTransform& clip = Element("Clip", root, {0.5f, 0.5f}, {0, 0}, {kQuestItemSize.x - 24, kQuestItemSize.y - 16});
  // Only the clip's children are cut. The badge and the replace symbol hang on the root because
  // the badge reaches 14 above the panel's edge.
  clip.gameObject().AddComponent<RectMask>();
  BuildContent(item, clip);
  // A sibling of the sliding content, so the countdown stays in place while the content moves.
  RectTransform& countdown = Filling("NextQuest", clip);
  item.nextQuestText = Fitted(countdown, "", 40, pal::white);
  countdown.gameObject().SetActive(false);

  RectTransform& badge = Element("NewBadge", root, {0, 1}, {70, -8}, {128, 44});
  art::ui_parts::Picture(badge, "button_orange", Color::white(), true);
  auto& notif = badge.gameObject().AddComponent<NotifIcon>();
  notif.text = Fitted(Element("Text", badge, {0.5f, 0.5f}, {0, 0}, {108, 38}), TextManager::NEW, 26, pal::ink);
  badge.gameObject().SetActive(false);
  item.notifIcon = notif;

  RectTransform& refresh = Element("Replace", root, {1, 0}, {-40, 36}, {52, 52});
  // The symbol has no button and lets presses through, so pressing it reaches the panel and ends
  // in Clicked like a press anywhere else on the item.
  QuestPicture(refresh, "replace");
  item.refreshIcon = &refresh.gameObject();
  return item;
}

// The component sits on the root, which stays active; only the window below it is switched off, so
// the dialog can still be called while closed.
QuestDialogWindow& BuildQuestDialog(RectTransform& canvas) {
  RectTransform& root = Filling("QuestDialog", canvas);
  QuestDialogWindow& dialog = root.gameObject().AddComponent<QuestDialogWindow>();
  // Made before the window so that the dimmer lies behind it.
  dialog.fader = ui_build::HiddenDimmer(root);

  // At 1350 above the centre and 560 high, the window's lower edge starts 1070 above the centre.
  RectTransform& window = Element("Window", root, {0.5f, 0.5f}, {0, 1350}, {900, 560});
  // The panel takes presses itself so that they do not fall through to whatever lies behind the
  // dialog.
  QuestPicture(window, "dialog_panel", true).raycastTarget = true;
  window.gameObject().SetActive(false);
  dialog.window = window;
  dialog.titleText = Fitted(Element("Title", window, {0.5f, 1}, {0, -62}, {700, 88}), "", 56, pal::white);
  dialog.mainText = Fitted(Element("Question", window, {0.5f, 0.5f}, {0, 30}, {760, 150}), "", 46, pal::white);
  RectTransform& close = Element("Close", window, {1, 1}, {-56, -56}, {90, 90});
  art::ui_parts::Picture(close, "icon_close").raycastTarget = true;
  close.gameObject().AddComponent<Button>().onClick.AddListener(dialog, [&dialog] { dialog.HideWindow(); });
  RectTransform& confirm = Element("Confirm", window, {0.5f, 0}, {0, 100}, {340, 112});
  art::ui_parts::Picture(confirm, "button_green", Color::white(), true).raycastTarget = true;
  dialog.btnText = Fitted(Filling("Text", confirm), "", 52, pal::white);
  confirm.gameObject().AddComponent<Button>().onClick.AddListener(dialog, [&dialog] { dialog.ConfirmClicked(); });

  // The hook is static, so it serves all dialogs and building another one replaces it. The
  // not-enough dialog is preferred, the shop's own popup is second, and with neither present
  // nothing happens.
  QuestDialogWindow::showNotEnoughGems = [] {
    if (StoreDialogController::I_NotEnough) {
      StoreDialogController::I_NotEnough->ToggleDialog(true,
                                                       StoreDialogController::GetUltraProduct(StoreCard::Type::Gems));
    } else if (StoreController::I) {
      StoreController::I->ShowNotEnoughGemsPopupAndScrollToGems();
    }
  };
  // Counting needs the menu, its gems text, the shop and its animator. If only the menu exists its
  // values are refreshed at once without a count, and without a menu the call does nothing.
  QuestDialogWindow::animateGems = [](int from, int to) {
    MenuShell* menu = MenuShell::I.get();
    StoreController* shop = StoreController::I.get();
    if (menu && menu->gemsText() && shop && shop->gemAnimator) {
      shop->gemAnimator->AnimateCoinsTextNoDelay(*menu->gemsText(), from, to);
    } else if (menu) {
      menu->UpdateTopBarValues();
    }
  };
  return dialog;
}

}  // namespace scenes::menu
