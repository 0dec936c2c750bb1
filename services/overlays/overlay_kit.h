#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_elements.h"
#include "services/overlays/overlay_style.h"

// Building blocks of the full-screen pictures the local stand-ins show in place
// of an outside service's own screens (an ad, a store's payment sheet).
namespace services::overlays {

enum class Mode {
  /// Overlays when the game draws to a window; the scripted outcome headless.
  Auto,
  /// Overlays also headless (tests, screenshots).
  Always,
  /// Never an overlay: the scripted outcome also in a window.
  Never,
};

void SetMode(Mode mode);
Mode mode();
/// Whether a stand-in asks the player now, through an overlay, instead of
/// answering as scripted.
bool Enabled();

/// Sorting orders above any of the game's canvases; the ad covers a dialog.
inline constexpr int kDialogSortingOrder = 30000;
inline constexpr int kAdSortingOrder = 31000;

/// A root canvas that survives scene loads, holding a canvas group (for fades
/// and for letting the pointer through once the overlay is on its way out) and
/// a full-screen image of `backdrop` that keeps the pointer from the game below.
engine::ui::RectTransform& MakeOverlayCanvas(const std::string& name, int sortingOrder, engine::Color backdrop);

using engine::ui::Element;
using engine::ui::Filling;
using engine::ui::Label;
/// An image of the installed style's picture `sprite` ("" for a plain colour).
inline engine::ui::Image& Picture(engine::ui::RectTransform& rt, const std::string& sprite,
                                  engine::Color color = engine::Color::white(), bool sliced = false) {
  return style().Picture(rt, sprite, color, sliced);
}
/// The installed style's colours.
inline const Style::Colours& Colours() { return style().colours(); }
/// A plain colour that lets the pointer through.
inline engine::ui::Image& Flat(engine::ui::RectTransform& rt, engine::Color color) { return Picture(rt, "", color); }
/// Ends an overlay: the pointer reaches the game below at once while `group`
/// fades out in `seconds`, then the object goes; without a group it goes at once.
void FadeOutAndDestroy(engine::GameObject& overlay, engine::ui::CanvasGroup* group, float seconds);
/// A kit button (`sprite`, nine-sliced) with a centred label.
engine::ui::Button& LabelButton(const char* name, engine::ui::RectTransform& parent, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size, const char* sprite, std::string text,
                                engine::Color textColor);

}  // namespace services::overlays
