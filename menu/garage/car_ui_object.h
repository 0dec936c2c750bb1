#pragma once

#include <functional>
#include <vector>

#include "core/data/car_data.h"
#include "core/data/game_data_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/sequence.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/physics/ui_rigidbody2d.h"
#include "engine/ui/ui_dissolve.h"
#include "engine/ui/ui_particles.h"
#include "menu/garage/garage_car_body.h"
#include "menu/garage/upgrade_window.h"

/// A picture of one car with the parts bought for it, in the garage (one per
/// car, the selected one shown, its wheels jointed so it can be dropped in)
/// or on a map card (under a lock and a tarp while the car is locked). After
/// purchases the new parts drop on, the body lifts off its wheels and settles.
class CarUIObject : public engine::Component {
 public:
  static constexpr int kArmyTruck = 12;

  int carId = 0;
  const CarData* carData = nullptr;
  engine::Ref<GarageCarBody> carBody;
  engine::Vec2 moveAnimationDistance{0, 70};
  float animationTime = 0.5f;
  float upgradeAnimationTime = 0.2f;
  /// With level-0 tyres the body rests at this minus the body's wheels offset.
  float carBodyOriginalY = 0;
  engine::render::SpritePtr upgradedHookSprite;
  std::vector<engine::render::SpritePtr> wheelSprites, frontWheelSprites, wheelShadows;
  bool hasWheelShadows = false;
  bool isOnMap = false;
  bool automaticWheelAnchors = true;
  bool isBike = false;
  int bikeWheelSiblingIndex = 1;
  /// How far above its resting y a part starts its drop (the car canvas's height).
  float dropHeight = 1080;
  // The map card's lock and tarp.
  engine::Ref<engine::ui::CanvasGroup> lockParentCG;
  engine::Ref<engine::ui::UiRigidbody2D> lockBase, lockBeam;
  engine::Ref<engine::ui::Image> sheetImg;
  engine::Ref<engine::ui::UiDissolve> sheetTransitionEffect;
  engine::Ref<engine::ui::UiParticles> sheetParticles;
  engine::Ref<engine::ui::RectTransform> psStart, psEnd;
  float dissolveDuration = 5;

  float finalCarBodyY = 0;
  std::vector<engine::Ref<engine::ui::UiRigidbody2D>> rbsEnabledOnDrop;

  void OnDestroy() override;

  void Set();
  void SetUgrades();
  void ToggleRigidbodies(bool on);
  void LockCar();
  void UnlockAnimation(std::function<void()> onComplete = nullptr);
  void AnimatePurchasedUpgrades(const PurchasedUpgrades& purchases, int carID);

  void SetWheelsUpgrade(int level);
  /// The lowest point of a wheel at a tyre level, in the body's units.
  float CalculateBottomOfWheels(int wheelIndex, int level) const;
  void UpdateFinalCarBodyY();
  /// The parts' drops that one opening's purchases give, by part name (tests read it).
  static std::vector<std::string> DroppedParts(const PurchasedUpgrades& purchases, const std::vector<int>& levels,
                                               bool hasSecondGun);

 private:
  int Level(GameDataManager::CarUpgrade kind) const;
  const CarWheelsData* WheelsData(int level) const;
  engine::render::SpritePtr WheelSprite(size_t wheel, int level) const;
  void ShowWheelSprites(int level);
  void PutWheelsBack();
  engine::tween::Sequence& GetCarDownAnimation();
  engine::tween::Tween& GetPartAnimation(engine::ui::RectTransform& part);
  engine::tween::Tween& GetTireAnimation(float delay);
};
