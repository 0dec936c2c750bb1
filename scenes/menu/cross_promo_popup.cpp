/*
 * Builds the popup that shows one promoted game at a time and the garage envelope that opens it.
 * Each catalogue entry becomes a hidden page on the same panel, and CrossPromoController receives
 * the pages, the panel, the dimmer and the button label, while the arrows, close and get-it-now
 * buttons only call its methods. The envelope needs that controller, so the popup has to be built
 * first.
 */
#include "scenes/menu/cross_promo_popup.h"

#include <string>

#include "art/boxes/box_art.h"
#include "art/palette.h"
#include "art/ui_parts.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "scenes/ui_build.h"
#include "store/offers/cross_promo_catalogue.h"
#include "store/offers/cross_promo_controller.h"

namespace scenes::menu {
namespace {

using engine::Color;
using namespace engine::ui;
using art::ui_parts::Element;
using art::ui_parts::Filling;
using art::ui_parts::FittedLabel;
namespace pal = art::palette;

// The picture keeps its proportions inside the given box and lets taps through to whatever lies
// behind it, such as the envelope's button.
Image& Artwork(RectTransform& rt, const std::string& name) {
  Image& img = rt.gameObject().AddComponent<Image>();
  img.sprite = art::boxes::Get(name);
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

Button& Clickable(RectTransform& rt, const std::string& sprite) {
  // The picture has to take raycasts, or the button on it would receive no clicks.
  art::ui_parts::Picture(rt, sprite).raycastTarget = true;
  return rt.gameObject().AddComponent<Button>();
}

// The pages all fill the panel and lie on top of each other, so each starts switched off. The
// labels are left empty, with the name and pitch ids stored beside them for the controller. Pages
// are added in catalogue order.
void BuildEntry(RectTransform& panel, const CrossPromoEntry& e, CrossPromoController& promo) {
  RectTransform& root = Filling("Promo_" + e.id, panel);
  auto& data = root.gameObject().AddComponent<CrossPromoData>();
  data._go = &root.gameObject();
  data._link = e.link;
  data.nameId = e.name;
  data.pitchId = e.pitch;
  Artwork(Element("Artwork", root, {0.5f, 0.5f}, {0, 130}, {720, 450}), e.artwork);
  data.nameText = FittedLabel(Element("Name", root, {0.5f, 0.5f}, {0, -150}, {860, 80}), "", 58, pal::white);
  data.pitchText = FittedLabel(Element("Pitch", root, {0.5f, 0.5f}, {0, -215}, {900, 56}), "", 38, pal::cream);
  // Keeps the pitch on one line, as its box is only 56 high.
  data.pitchText->enableWordWrapping = false;
  root.gameObject().SetActive(false);
  promo._crossPromoDatas.push_back(data);
}

}  // namespace

CrossPromoController& BuildCrossPromoPopup(RectTransform& canvas) {
  RectTransform& root = Filling("CrossPromo", canvas);
  auto& promo = root.gameObject().AddComponent<CrossPromoController>();
  promo._fader = ui_build::HiddenDimmer(root);

  RectTransform& panel = Element("Panel", root, {0.5f, 0.5f}, {0, 0}, {1100, 820});
  art::ui_parts::Picture(panel, "panel_dark", Color::white(), true).raycastTarget = true;
  promo._panel = &panel.gameObject();
  for (const CrossPromoEntry& e : CrossPromoCatalogue::Shared()) BuildEntry(panel, e, promo);

  Clickable(Element("Left", panel, {0, 0.5f}, {80, 130}, {110, 110}), "icon_arrow_left")
      .onClick.AddListener(promo, [&promo] { promo.GoLeft(); });
  Clickable(Element("Right", panel, {1, 0.5f}, {-80, 130}, {110, 110}), "icon_arrow_right")
      .onClick.AddListener(promo, [&promo] { promo.GoRight(); });
  Clickable(Element("Close", panel, {1, 1}, {-50, -50}, {90, 90}), "icon_close").onClick.AddListener(promo, [&promo] {
    promo.HidePopup();
  });
  RectTransform& getIt = Element("GetItNow", panel, {0.5f, 0}, {0, 90}, {460, 112});
  art::ui_parts::Picture(getIt, "button_green", Color::white(), true).raycastTarget = true;
  promo._getItNowButton = FittedLabel(Element("Text", getIt, {0.5f, 0.5f}, {0, 4}, {400, 90}), "", 52, pal::white);
  getIt.gameObject().AddComponent<Button>().onClick.AddListener(promo, [&promo] { promo.OpenStoreLink(); });
  // Only the panel is switched off; the root, which carries the controller, stays active.
  panel.gameObject().SetActive(false);
  return promo;
}

void BuildGarageEnvelope(RectTransform& parent, engine::Vec2 position, CrossPromoController& promo) {
  RectTransform& button = Element("CrossPromoEnvelope", parent, {0.5f, 0.5f}, position, {184, 140});
  Image& hit = button.gameObject().AddComponent<Image>();
  // Fully transparent, yet still a raycast target: this image gives the button its 184 by 140 tap
  // area, because neither envelope picture takes taps.
  hit.color = Color{0, 0, 0, 0};
  hit.raycastTarget = true;
  Button& b = button.gameObject().AddComponent<Button>();
  b.onClick.AddListener(promo, [&promo] { promo.ShowPopup(); });
  RectTransform& plain = Filling("Envelope", button);
  Artwork(plain, "envelope");
  RectTransform& marked = Filling("EnvelopeNew", button);
  Artwork(marked, "envelope_new");
  // Both pictures fill the same rectangle and are left active here, so choosing between them is up
  // to the controller that receives them.
  promo._garageButton = &button.gameObject();
  promo._garageEnvelopeNormal = &plain.gameObject();
  promo._garageEnvelopeNotif = &marked.gameObject();
  promo.envelopeButton = b;
}

}  // namespace scenes::menu
