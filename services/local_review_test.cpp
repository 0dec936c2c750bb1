/*
 * Drives the review service through a headless world. A request yields review information, a
 * launch spends it, and both answer through futures that complete as frames run. ServiceScript
 * sets the outcome of either step for the failing and the silent case.
 */
#include "services/local_review.h"

#include <gtest/gtest.h>

#include "engine/testing/log_capture.h"
#include "services/services.h"
#include "services/testing/service_test.h"

namespace services {
namespace {

using engine::testing::HeadlessWorld;
using testing::RunUntilDone;

TEST(Review, RequestThenLaunchEachOnALaterFrame) {
  HeadlessWorld world;
  engine::testing::LogCapture log;
  auto& review = Services::review();
  auto request = review.RequestReviewFlow();
  EXPECT_FALSE(request.IsDone());
  world.RunFrames(1);
  ASSERT_TRUE(request.IsDone());
  ASSERT_TRUE(request.Get().status.ok);
  auto launch = review.LaunchReviewFlow(request.Get().info);
  EXPECT_FALSE(launch.IsDone());
  world.RunFrames(1);
  ASSERT_TRUE(launch.IsDone());
  EXPECT_TRUE(launch.Get().ok);
  EXPECT_TRUE(log.Contains("[Review] Review flow launched"));

  // The same review information cannot be launched twice, nor made-up information.
  auto again = review.LaunchReviewFlow(request.Get().info);
  auto madeUp = review.LaunchReviewFlow(ReviewInfo{});
  // Only the later launch is waited for. The earlier one is read right after it, so the test also
  // relies on the two answering in order.
  ASSERT_TRUE(RunUntilDone(world, madeUp));
  EXPECT_EQ(again.Get().name, "InvalidRequest");
  EXPECT_EQ(madeUp.Get().name, "InvalidRequest");
}

TEST(Review, FailingAndSilentFlows) {
  HeadlessWorld world;
  auto& review = Services::review();
  ServiceScript::Set("review.request", Behaviour::Fail());
  auto failed = review.RequestReviewFlow();
  ASSERT_TRUE(RunUntilDone(world, failed));
  EXPECT_EQ(failed.Get().status.name, "PlayStoreNotFound");

  // Replaces the scripted failure, because the launch below needs information from a request that
  // succeeded.
  ServiceScript::Set("review.request", Behaviour::Succeed());
  ServiceScript::Set("review.launch", Behaviour::Never());
  auto request = review.RequestReviewFlow();
  ASSERT_TRUE(RunUntilDone(world, request));
  auto launch = review.LaunchReviewFlow(request.Get().info);
  // Far more frames than the single one a normal launch takes, so a late answer would show.
  world.RunFrames(600);
  EXPECT_FALSE(launch.IsDone());
}

}  // namespace
}  // namespace services
