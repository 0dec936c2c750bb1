#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

/// A picture in front of the road (a bush, a rock) that drifts across the view
/// faster than the road once it has come into view, riding along the bottom of
/// the view but never above the height it was placed at. Once it leaves the
/// view behind the car the component goes and the picture stays where it is.
class ForegroundObject : public engine::Component {
 public:
  static constexpr int kExecutionOrder = 100;
  /// x: how much faster than the road it crosses the view; y: how it follows the camera down.
  engine::Vec2 scrollSpeed{1.2f, 0.3f};
  /// Each speed gets a random addition within ± these when it is made.
  engine::Vec2 scrollSpeedRandomAddition{0.1f, 0.1f};
  /// Height above the bottom of the view, plus a random 0 … positionYOffsetRandomAddition.
  float positionYOffset = 0;
  float positionYOffsetRandomAddition = 0.1f;
  float lastCamY = 0;
  float onBecomeVisibleCarPosX = 0;
  engine::Vec2 startPos;
  bool visible = false;
  /// The camera follower's position, smoothed.
  engine::Vec2 xx;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};
