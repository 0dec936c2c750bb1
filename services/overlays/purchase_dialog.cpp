/*
 * Asks the player to confirm or cancel a purchase and reports the answer once. Show stores the
 * callback and the texts, then Build lays out the panel and slides it in. Both buttons lead to
 * End, and over_ makes the first answer final, also against a later OnDestroy.
 */
#include "services/overlays/purchase_dialog.h"

#include "engine/core/core.h"
#include "engine/tween/tweens.h"
#include "services/overlays/overlay_kit.h"

namespace services::overlays {
namespace {

using namespace engine::ui;
using engine::Color;
using engine::Vec2;
namespace tw = engine::tween;

constexpr Vec2 kPanelSize{1100, 700};
// The panel rises by this distance when it opens and sinks by half of it when it closes.
constexpr float kSlide = 140;

}  // namespace

PurchaseDialog& PurchaseDialog::Show(const std::string& title, const std::string& priceText, Done done) {
  RectTransform& root = MakeOverlayCanvas("PurchaseDialog", kDialogSortingOrder, Color::black().WithAlpha(0.65f));
  PurchaseDialog& dialog = root.gameObject().AddComponent<PurchaseDialog>();
  // The callback and both texts must be set before Build, which reads the texts while making the
  // labels.
  dialog.done_ = std::move(done);
  dialog.title_ = title;
  dialog.priceText_ = priceText;
  dialog.Build();
  return dialog;
}

void PurchaseDialog::Build() {
  const Style::Colours& c = Colours();
  RectTransform& root = *GetComponent<RectTransform>();
  group_ = gameObject().GetComponent<CanvasGroup>();
  RectTransform& panel = Element("Panel", root, {0.5f, 0.5f}, {0, 0}, kPanelSize);
  Picture(panel, "panel", Color::white(), true);
  panel_ = panel;

  RectTransform& header = Element("Header", panel, {0.5f, 1}, {0, -90}, {900, 80});
  Label(header, "Confirm purchase", 62, c.ink, TextAlignment::Center, true);
  RectTransform& store = Element("Store", panel, {0.5f, 1}, {0, -152}, {900, 44});
  Label(store, "Local test store", 34, c.muted, TextAlignment::Center);

  RectTransform& item = Element("Item", panel, {0.5f, 0.5f}, {0, 30}, {900, 220});
  Picture(item, "panel_dark", Color::white(), true);
  RectTransform& icon = Element("Icon", item, {0, 0.5f}, {120, 0}, {150, 150});
  Picture(icon, "icon_box");
  RectTransform& name = Element("Title", item, {0, 0.5f}, {490, 34}, {560, 80});
  Text& t = Label(name, title_, 50, c.light, TextAlignment::Left, true);
  // A long title shrinks from 50 down to 28 to stay on one line, clear of the price below. The two
  // boxes are 80 high with centres 80 apart, so they just touch.
  t.enableAutoSizing = true;
  t.fontSizeMin = 28;
  t.fontSizeMax = 50;
  t.enableWordWrapping = false;
  RectTransform& price = Element("Price", item, {0, 0.5f}, {490, -46}, {560, 80});
  Label(price, priceText_, 64, c.highlight, TextAlignment::Left, true);

  RectTransform& note = Element("Note", panel, {0.5f, 0}, {0, 218}, {900, 44});
  Label(note, "No money is charged.", 32, c.muted);

  Button& cancel = LabelButton("Cancel", panel, {0.5f, 0}, {-230, 100}, {380, 120}, "button_orange", "Cancel", c.ink);
  cancel.onClick.AddListener(*this, [this] { End(false); });
  cancel_ = cancel;
  Button& confirm =
      LabelButton("Confirm", panel, {0.5f, 0}, {230, 100}, {380, 120}, "button_green", "Confirm", c.light);
  confirm.onClick.AddListener(*this, [this] { End(true); });
  confirm_ = confirm;

  if (group_) {
    group_->alpha = 0;
    tw::FadeAlpha(*group_, 1, 0.2f);
  }
  // Only the position is animated; the buttons already have their listeners and can be pressed
  // during the slide.
  panel.anchoredPosition({0, -kSlide});
  tw::MoveAnchoredY(panel, 0, 0.3f).SetEase(tw::Ease::OutBack);
}

// Setting over_ first means a second press during the fade-out, or the destruction after it,
// changes nothing.
void PurchaseDialog::End(bool confirmed) {
  if (over_) return;
  over_ = true;
  FadeOutAndDestroy(gameObject(), group_.get(), 0.15f);
  // Without a group FadeOutAndDestroy has destroyed the dialog at once, so there is nothing to
  // slide.
  if (group_ && panel_) {
    // The opening slide takes 0.3 s and may still be running; left alive, it would pull the panel
    // back to the centre. The new one lasts as long as the fade.
    tw::Kill(*panel_);
    tw::MoveAnchoredY(*panel_, -kSlide / 2, 0.15f).SetEase(tw::Ease::InQuad);
  }
  // Emptied before the call, so the answer can't be given twice.
  if (Done done = std::exchange(done_, nullptr)) done(confirmed);
}

// A dialog destroyed before an answer counts as cancelled, so the caller isn't left waiting.
void PurchaseDialog::OnDestroy() {
  if (over_) return;
  over_ = true;
  if (Done done = std::exchange(done_, nullptr)) done(false);
}

}  // namespace services::overlays
