#pragma once

#include "services/detail/answers.h"
#include "services/review.h"

namespace services {

/// The review flow on this machine: both steps are logged and succeed unless
/// scripted otherwise; no dialog shows. A launch needs an unused request token.
class LocalReview : public Review {
 public:
  engine::Future<ReviewRequestResult> RequestReviewFlow() override;
  engine::Future<Status> LaunchReviewFlow(const ReviewInfo& info) override;

 private:
  detail::Answers answers_;
  uint64_t nextToken_ = 1;
  uint64_t openToken_ = 0;
};

}  // namespace services
