/*
 * Lays out, draws and hit-tests a tree of UI elements rooted at a canvas. Only a root canvas
 * registers with the render and event systems; a nested one leaves layout and drawing to the
 * canvas above it. Each draw first places the canvas on its area and runs layout, then walks the
 * tree parent before child, so later siblings cover earlier ones. Ray casts walk the same tree in
 * the same order and read the same per-rect parts, so a change to one walk usually needs a
 * matching change in the other.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"

namespace engine::ui {
namespace {

std::vector<Rect> HoleBounds(const RectTransform& rt) {
  std::vector<Rect> holes;
  for (InverseMask* h : rt.parts.holes) {
    if (h->isActiveAndEnabled()) holes.push_back(h->rectTransform().screenBounds());
  }
  return holes;
}

}  // namespace

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  // The fallback of 1 keeps log2 off zero and negative sizes and gives Place a divisor that is not
  // zero.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  float logW = std::log2(screen.x / reference.x), logH = std::log2(screen.y / reference.y);
  // Blending logs blends ratios: a 960 x 1080 screen on a 1920 x 1080 reference at match 0.5 gives
  // logs -1 and 0, so 2^-0.5, about 0.71.
  return std::exp2(logW + (logH - logW) * std::clamp(match, 0.f, 1.f));
}

void Canvas::Attach(RectTransform& rt) { rt.parts.canvas = this; }

void Canvas::Detach(RectTransform& rt) {
  if (rt.parts.canvas == this) rt.parts.canvas = nullptr;
}

void Canvas::OnEnable() {
  UIBehaviour::OnEnable();
  if (!isRootCanvas()) return;
  render::RenderSystem::Get().AddScreenDrawer(*this);
  EventSystem::Get().AddCanvas(*this);
  registered_ = true;
  UpdateLayout();
}

void Canvas::OnDisable() {
  UIBehaviour::OnDisable();
  // Tests the flag and not isRootCanvas(), since the parents may have changed after OnEnable.
  if (!registered_) return;
  registered_ = false;
  if (auto* rs = Engine::Current().FindSystem<render::RenderSystem>()) rs->RemoveScreenDrawer(*this);
  if (auto* es = Engine::Current().FindSystem<EventSystem>()) es->RemoveCanvas(*this);
}

bool Canvas::isRootCanvas() const {
  for (RectTransform* p = rectTransform().parentRect(); p; p = p->parentRect()) {
    if (p->parts.canvas) return false;
  }
  return true;
}

Canvas* Canvas::Of(const RectTransform& rt) {
  Canvas* found = nullptr;
  for (const RectTransform* r = &rt; r; r = r->parentRect()) {
    // No break here: an outer canvas overwrites an inner one, so the topmost wins.
    if (r->parts.canvas) found = r->parts.canvas;
  }
  return found;
}

Rect Canvas::Area(render::Renderer& renderer) const {
  if (const render::Camera* cam = worldCamera.get(); cam && cam->isActiveAndEnabled()) {
    Rect pr = cam->pixelRect();
    if (pr.width > 0 && pr.height > 0) return pr;
  }
  Vec2 size = renderer.outputSize();
  return {0, 0, size.x, size.y};
}

void Canvas::Place(Rect area) {
  const Vec2 pixels{area.width, area.height};
  pixelSize_ = pixels;
  scaleFactor_ = ScaleFactorFor(pixels, referenceResolution, matchWidthOrHeight);
  RectTransform& rt = rectTransform();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
  // With both anchors on one point sizeDelta is the full size: 960 x 540 pixels at factor 0.5 make
  // 1920 x 1080 units.
  rt.sizeDelta = pixels / scaleFactor_;
  transform().localRotation(0);
  transform().localScale({scaleFactor_, scaleFactor_});
  transform().position(Vec2{area.x, area.y} + pixels / 2);
  rt.anchoredPosition(transform().localPosition());
}

void Canvas::UpdateLayout() {
  if (!isRootCanvas()) {
    // Of returns the topmost canvas, which is a root, so this call recurses just once.
    if (Canvas* root = Of(rectTransform())) root->UpdateLayout();
    return;
  }
  Place(Area(render::RenderSystem::Get().renderer()));
  RunLayout(rectTransform());
}

void ForceRebuildLayout(RectTransform& rt) {
  if (Canvas* c = Canvas::Of(rt)) {
    c->UpdateLayout();
  } else {
    RunLayout(rt);
  }
}

// ---- drawing ----

void Canvas::DrawScreen(render::Renderer& renderer) {
  if (!isActiveAndEnabled() || !isRootCanvas()) return;
  Place(Area(renderer));
  RunLayout(rectTransform());
  UiDrawContext ctx(renderer, scaleFactor_);
  DrawTree(rectTransform(), ctx);
}

void Canvas::DrawTree(RectTransform& rt, UiDrawContext& ctx) {
  GameObject& go = rt.gameObject();
  if (!go.activeInHierarchy()) return;
  const RectTransform::Parts& parts = rt.parts;
  const float alphaBefore = ctx.alpha;
  if (parts.group) {
    ctx.alpha = parts.group->ignoreParentGroups ? parts.group->alpha : ctx.alpha * parts.group->alpha;
    if (ctx.alpha <= 0) {
      ctx.alpha = alphaBefore;
      return;  // nothing below can show
    }
  }
  // Each flag records a push on the context, so that the end of the walk pops exactly what was
  // pushed, in reverse order.
  bool clipped = false, cut = false, suspended = false;
  if (parts.mask) {
    ctx.PushClip(rt.screenBounds());
    clipped = true;
  }
  if (parts.cutout) {
    ctx.SuspendCutouts();  // a cut-out's own children are not cut
    suspended = true;
  }
  if (!parts.holes.empty()) {
    auto holes = HoleBounds(rt);
    ctx.PushCutouts(holes);
    cut = true;
  }
  if (parts.graphic && parts.graphic->isActiveAndEnabled()) parts.graphic->Draw(ctx);
  for (Transform* child : rt.transform().children()) {
    if (auto* crt = child->gameObject().GetComponent<RectTransform>()) DrawTree(*crt, ctx);
  }
  if (cut) ctx.PopCutouts();
  if (suspended) ctx.PopCutouts();
  if (clipped) ctx.PopClip();
  ctx.alpha = alphaBefore;
}

// ---- ray casts ----

void Canvas::Raycast(Vec2 p, std::vector<RaycastResult>& out) {
  if (!isActiveAndEnabled()) return;
  int depth = 0;
  RaycastTree(rectTransform(), p, false, depth, out);
}

void Canvas::RaycastTree(RectTransform& rt, Vec2 p, bool cut, int& depth, std::vector<RaycastResult>& out) {
  GameObject& go = rt.gameObject();
  if (!go.activeInHierarchy()) return;
  const RectTransform::Parts& parts = rt.parts;
  if (parts.group && !parts.group->blocksRaycasts) return;
  if (parts.mask && !rt.ContainsScreenPoint(p)) return;
  // cut is passed by value, so a cut-out clears it just for itself and its children; its own holes
  // can set it again below.
  if (parts.cutout) cut = false;
  if (!parts.holes.empty()) {
    for (const Rect& h : HoleBounds(rt)) cut = cut || h.Contains(p);
  }
  if (Graphic* g = parts.graphic; g && g->isActiveAndEnabled()) {
    // Counts every enabled graphic it reaches, hit or not, so depth follows draw order across the
    // canvas; out gets only the hits.
    ++depth;
    if (g->raycastTarget && !cut && g->IsRaycastHit(p)) {
      out.push_back(RaycastResult{Ref<GameObject>(go), g, this, depth, sortingOrder, p});
    }
  }
  for (Transform* child : rt.transform().children()) {
    if (auto* crt = child->gameObject().GetComponent<RectTransform>()) RaycastTree(*crt, p, cut, depth, out);
  }
}

}  // namespace engine::ui
