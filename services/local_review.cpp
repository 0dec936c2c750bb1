/*
 * Hands out a numbered token with each successful review request and lets a launch spend it once.
 */
#include "services/local_review.h"

#include "engine/core/log.h"

namespace services {

engine::Future<ReviewRequestResult> LocalReview::RequestReviewFlow() {
  Behaviour b = ServiceScript::Get("review.request");
  engine::Promise<ReviewRequestResult> p;
  answers_.Send(b, [this, b, p]() mutable {
    ReviewRequestResult r;
    r.status = detail::StatusOf(b, "PlayStoreNotFound");
    if (r.status.ok) {
      // A newer request replaces the open token, so an older one can no longer launch.
      r.info.token = openToken_ = nextToken_++;
      engine::LogInfo("[Review] Review flow ready");
    }
    p.Resolve(r);
  });
  return p.GetFuture();
}

engine::Future<Status> LocalReview::LaunchReviewFlow(const ReviewInfo& info) {
  Behaviour b = ServiceScript::Get("review.launch");
  engine::Promise<Status> p;
  answers_.Send(b, [this, b, p, info]() mutable {
    Status s = detail::StatusOf(b, "InternalError");
    // Zero is refused separately because openToken_ is also zero when nothing is open, and the two
    // would match.
    if (s.ok && (info.token == 0 || info.token != openToken_)) s = Status::Failure("InvalidRequest");
    if (s.ok) {
      openToken_ = 0;
      engine::LogInfo("[Review] Review flow launched (no dialog on this machine)");
    }
    p.Resolve(s);
  });
  return p.GetFuture();
}

}  // namespace services
