#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "world/zombies/zombie_new.h"

class LevitateOnY;
class ZombieBalloonNew;

/// Steps forward footfall by footfall, runs or stands.
class SmallZombieNew : public ZombieNew {
 public:
  bool setRandomAnimation = true;
  std::vector<std::string> ANIMATION_NAMES = {"Run", "walk", "idle"};
  void Start() override;

 protected:
  void OnZombieFalling() override;
  /// Advances only between a foot's landing ("nohadole") and its lift ("nohahore").
  engine::Routine SmallWalk();
};

class BigZombieNew : public ZombieNew {
 public:
  std::vector<std::string> FALL_ANIMATION_NAMES = {"fall", "fall_2"};
  void Start() override;

 protected:
  void OnZombieFalling() override;
};

class LargeZombieNew : public ZombieNew {
 public:
  std::vector<std::string> ANIMATION_NAMES = {"Run 3", "Run 4"};
  std::vector<std::string> FALL_ANIMATION_NAMES = {"fall"};
  void Start() override;

 protected:
  void OnZombieFalling() override;
};

/// Stands its ground; grinding it with the car takes weight off its legs.
class BossZombieNew : public ZombieNew {
 public:
  std::vector<engine::Ref<engine::Rigidbody2D>> legs;
  float minLegMass = 15;
  float legMassSubtractor = 20;
  void Start() override;

 protected:
  void OnCarContinuousCollision() override;
};

/// Floats under a balloon, bobbing; drops onto the car now and then.
class FlyingZombieNew : public ZombieNew {
 public:
  engine::Ref<ZombieBalloonNew> zombieBalloon;
  engine::Ref<LevitateOnY> levitateOnY;
  void Awake() override;
  void Start() override;
  void ReportFall() override;
  /// What the balloon's pop means for its zombie.
  void ReportBalloonDestroyed() { HitZombie(); }

 protected:
  void OnInit() override;
  void OnDeinit() override;
  void HitZombie() override;
  void OnZombieFalling() override;

 private:
  void LetBalloonGo();
};

/// Waits above the road and usually drops when the car passes beneath.
class HangingZombieNew : public ZombieNew {
 public:
  void Awake() override;
  void Start() override;
  void ReportFall() override;

 protected:
  void OnZombieFalling() override;
};
