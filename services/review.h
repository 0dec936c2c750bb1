#pragma once

#include <cstdint>

#include "engine/core/future.h"
#include "services/status.h"

namespace services {

/// What a review request hands to the launch.
struct ReviewInfo {
  uint64_t token = 0;
};

struct ReviewRequestResult {
  Status status;
  ReviewInfo info;
};

/// The platform's in-app review flow: request it, then launch it. Whether a
/// dialog shows is the platform's choice; the launch reports only that it ended.
class Review {
 public:
  virtual ~Review() = default;
  virtual engine::Future<ReviewRequestResult> RequestReviewFlow() = 0;
  virtual engine::Future<Status> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace services
