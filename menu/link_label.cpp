/*
 * Looks up the link under a click and opens it; a miss is ignored, a failure logged.
 */
#include "menu/link_label.h"

#include "core/util/log.h"
#include "services/services.h"

void LinkLabel::OnPointerClick(const engine::PointerEvent& e) {
  if (!text) return;
  const std::string target = text->FindLinkAt(e.position);
  if (target.empty()) return;
  if (!services::Services::externalLinks().OpenUrl(target)) Log::Warning("Could not open the link " + target);
}
