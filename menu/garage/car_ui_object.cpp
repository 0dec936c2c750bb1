/*
 * Shows a car with its bought upgrades and animates new purchases and the unlocking of a map card.
 * `Set` applies the stored levels at once: it hides the optional parts, shows those owned, places
 * the wheels and derives the body's resting height. `AnimatePurchasedUpgrades` expects the levels
 * to include the purchases already; it drops the new parts in, then lifts the body and settles it
 * at that height. `finalCarBodyY` links the two paths, so wheel geometry must be worked out before
 * the body is moved.
 */
#include "menu/garage/car_ui_object.h"

#include <algorithm>
#include <cmath>

#include "core/audio/menu_music_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace tw = engine::tween;
using Kind = GameDataManager::CarUpgrade;
using engine::ui::RectTransform;

namespace {

RectTransform* RectOf(engine::Component* c) { return c ? c->gameObject().GetComponent<RectTransform>() : nullptr; }

// Accepts null, so cars lacking a part, such as a second gun, need no check at the call.
void Show(RectTransform* part, bool on) {
  if (part) part->gameObject().SetActive(on);
}

int LevelIn(const std::vector<int>& levels, Kind kind) {
  const auto k = static_cast<size_t>(kind);
  return k < levels.size() ? levels[k] : 0;
}

}  // namespace

void CarUIObject::OnDestroy() {
  // The lift sequence is targeted at the body's transform, so this ends it before the body goes
  // away.
  if (carBody) tw::Kill(carBody->transform());
}

int CarUIObject::Level(Kind kind) const {
  // Without a game data manager the car counts as having no upgrades.
  return GameDataManager::I ? GameDataManager::I->GetCarUpgradeLevel(carId, kind) : 0;
}

const CarWheelsData* CarUIObject::WheelsData(int level) const {
  if (!carData || level < 0 || level >= static_cast<int>(carData->carWheelsUpgradesData.size())) return nullptr;
  return &carData->carWheelsUpgradesData[static_cast<size_t>(level)];
}

// Picks the picture for a wheel at a tyre level. The last wheel in the list is the front one when
// a front set exists. Levels past the end reuse the last sprite, so level 7 with five sprites
// gives index 4; an empty set gives null.
engine::render::SpritePtr CarUIObject::WheelSprite(size_t wheel, int level) const {
  if (level < 0) level = 0;
  const bool front = carBody && wheel + 1 == carBody->wheelImgs.size() && !frontWheelSprites.empty();
  const auto& set = front ? frontWheelSprites : wheelSprites;
  if (set.empty()) return nullptr;
  return set[static_cast<size_t>(std::min<int>(level, static_cast<int>(set.size()) - 1))];
}

void CarUIObject::Set() {
  if (isOnMap) {
    const bool locked = GameDataManager::I && !GameDataManager::I->IsCarUnlocked(carId);
    if (lockParentCG) lockParentCG->gameObject().SetActive(locked);
    if (lockBase) lockBase->gameObject().SetActive(locked);
    if (lockBeam) lockBeam->gameObject().SetActive(locked);
    if (sheetImg) sheetImg->gameObject().SetActive(locked);
  }
  ToggleRigidbodies(false);
  SetUgrades();
  // Runs after `SetUgrades`, since the wheels must already be in place; these anchors replace the
  // ones `SetWheelsUpgrade` set.
  if (!isOnMap && automaticWheelAnchors && carBody) {
    for (size_t i = 0; i < carBody->wheelJoints.size() && i < carBody->wheelImgs.size(); ++i) {
      if (carBody->wheelJoints[i] && carBody->wheelImgs[i]) {
        carBody->wheelJoints[i]->anchor(carBody->wheelImgs[i]->transform().localPosition());
      }
    }
  }
}

void CarUIObject::ShowWheelSprites(int level) {
  if (!carBody) return;
  for (size_t i = 0; i < carBody->wheelImgs.size(); ++i) {
    engine::ui::Image* wheel = carBody->wheelImgs[i].get();
    if (!wheel) continue;
    wheel->sprite = WheelSprite(i, level);
    // Undoes the transparency that blank wheels are built with, and hides a wheel again if it has
    // no sprite.
    wheel->color.a = wheel->sprite ? 1.f : 0.f;
    wheel->SetNativeSize();
    if (hasWheelShadows && i < carBody->wheelShadowImgs.size() && carBody->wheelShadowImgs[i] &&
        !wheelShadows.empty()) {
      engine::ui::Image& shadow = *carBody->wheelShadowImgs[i];
      shadow.sprite =
          wheelShadows[static_cast<size_t>(std::min<int>(level, static_cast<int>(wheelShadows.size()) - 1))];
      shadow.SetNativeSize();
    }
  }
}

void CarUIObject::SetUgrades() {
  if (!carBody) return;
  GarageCarBody& body = *carBody;
  // Everything optional is hidden first, so the result depends on the current levels and not on
  // what was shown before. Armor level 2 then shows pieces 0 and 1.
  for (auto& a : body.armors) Show(a.get(), false);
  Show(body.turbo.get(), false);
  Show(body.gun.get(), false);
  Show(body.gun2.get(), false);
  const int armor = Level(Kind::Armor);
  for (int i = 0; i < armor && i < static_cast<int>(body.armors.size()); ++i)
    Show(body.armors[static_cast<size_t>(i)].get(), true);
  if (armor >= 3 && body.hook && upgradedHookSprite) body.hook->sprite = upgradedHookSprite;
  const int tyres = Level(Kind::Tire);
  // Sprites come first: they set each wheel's native size, from which `SetWheelsUpgrade` takes the
  // collider radius.
  ShowWheelSprites(tyres);
  SetWheelsUpgrade(tyres);
  Show(body.turbo.get(), Level(Kind::Turbo) > 0);
  const int weapon = Level(Kind::Weapon);
  Show(body.gun.get(), weapon > 0);
  Show(body.gun2.get(), weapon > 1);
  RectTransform& rt = body.rectTransform();
  // Uses the height `SetWheelsUpgrade` has just stored; x is left alone.
  rt.anchoredPosition({rt.anchoredPosition().x, finalCarBodyY});
  gameObject().SetActive(true);
}

// Places and scales the wheels for a tyre level, then works out where the body must rest. If the
// level has no wheel data or no collider radii, it changes nothing and `finalCarBodyY` keeps its
// last value.
void CarUIObject::SetWheelsUpgrade(int level) {
  const CarWheelsData* d = WheelsData(level);
  if (!d || d->colliderRadiuses.empty() || !carBody) return;
  GarageCarBody& body = *carBody;
  RectTransform& bodyRt = body.rectTransform();
  RectTransform& ref = body.wheelReference ? *body.wheelReference : bodyRt;
  const engine::Vec2 refScale = ref.localScale();
  const float pictureScale = carData ? carData->WheelPictureScale(level) : 1;
  for (size_t i = 0; i < body.wheelImgs.size(); ++i) {
    engine::ui::Image* img = body.wheelImgs[i].get();
    if (!img || i >= d->wheelPositions.size()) continue;
    RectTransform& wheel = img->rectTransform();
    // The wheel is placed as a child of the reference, so the data's positions are read in that
    // frame, and goes back under the body afterwards.
    wheel.transform().SetParent(&ref.transform(), true);
    const engine::Vec2 at = d->wheelPositions[i];
    // Only the army truck takes x from the data; other cars keep the x the wheel has now. For y, a
    // position of -0.4 with an offset of 5 gives -40 + 5 + 10 = -25.
    const float x = carId == kArmyTruck ? at.x * 100 : wheel.anchoredPosition().x;
    wheel.anchoredPosition({x, at.y * 100 + body.wheelsOffsetY + 10});
    const engine::Vec2 s = i < d->wheelScales.size() ? d->wheelScales[i] * pictureScale : engine::Vec2{1, 1};
    // Dividing by the reference's scale cancels it: a wanted scale of 1.2 under a reference of 0.8
    // becomes 1.5. A zero scale skips the division.
    wheel.localScale({refScale.x != 0 ? s.x / refScale.x : s.x, refScale.y != 0 ? s.y / refScale.y : s.y});
    wheel.transform().SetParent(&bodyRt.transform(), true);
    // Reparenting can change the drawing order, so a bike's wheel is put back in its fixed slot.
    if (isBike) wheel.transform().SetSiblingIndex(bikeWheelSiblingIndex);
    if (isOnMap) continue;
    if (auto* collider = wheel.gameObject().GetComponent<engine::ui::UiCircleCollider2D>()) {
      collider->radius(wheel.size().x / 2);
    }
    if (i < body.wheelJoints.size() && body.wheelJoints[i]) {
      body.wheelJoints[i]->anchor(wheel.anchoredPosition() * refScale.x);
      if (i < d->jointSuspensions.size()) {
        body.wheelJoints[i]->suspension(CarWheelsData::VectorToJointSuspension(d->jointSuspensions[i]));
      }
    }
  }
  // Keeps the first wheel's bottom on the same ground at each level. With bottoms of -60 at level
  // 0 and -70 now, an original y of 65 and an offset of 5, the body rests at 10 + 65 - 5 = 70, ten
  // higher than at level 0.
  finalCarBodyY =
      CalculateBottomOfWheels(0, 0) - CalculateBottomOfWheels(0, level) + carBodyOriginalY - body.wheelsOffsetY;
}

// Computed from the data and sprites alone, not from where the wheel is on screen, so it can be
// asked for a level that is not shown. Missing data or a bad index gives 0.
float CarUIObject::CalculateBottomOfWheels(int wheelIndex, int level) const {
  const CarWheelsData* d = WheelsData(level);
  if (!d || wheelIndex < 0 || wheelIndex >= static_cast<int>(d->wheelPositions.size())) return 0;
  const auto i = static_cast<size_t>(wheelIndex);
  // The wheel's picture at that level, as tall as it is drawn.
  const engine::render::SpritePtr sprite = WheelSprite(i, level);
  const float pictureScale = carData ? carData->WheelPictureScale(level) : 1;
  const float height = sprite ? sprite->rect.height * pictureScale : 0;
  const float scaleY = i < d->wheelScales.size() ? d->wheelScales[i].y : 1;
  const float bodyScale = carBody ? carBody->transform().localScale().x : 1;
  // Half the drawn height is taken off the wheel's centre, and each level adds 2. A wheel at -0.4,
  // 50 tall, with all scales 1, has its level 1 bottom at -40 - 25 + 2 = -63.
  return d->wheelPositions[i].y * 100 - 0.5f * height * scaleY * bodyScale + 2.f * static_cast<float>(level);
}

// Repeats the sum that ends `SetWheelsUpgrade` without touching the wheels, because the lift needs
// its target before the new tyres go on. The two formulas must stay the same.
void CarUIObject::UpdateFinalCarBodyY() {
  if (!carBody) return;
  const int level = Level(Kind::Tire);
  finalCarBodyY =
      CalculateBottomOfWheels(0, 0) - CalculateBottomOfWheels(0, level) + carBodyOriginalY - carBody->wheelsOffsetY;
}

void CarUIObject::ToggleRigidbodies(bool on) {
  // The list is rebuilt from the whole tree on each call, so it also finds wheels that an
  // animation has moved out from under the body.
  rbsEnabledOnDrop.clear();
  std::function<void(engine::Transform&)> collect = [&](engine::Transform& t) {
    if (auto* rb = t.gameObject().GetComponent<engine::ui::UiRigidbody2D>()) rbsEnabledOnDrop.emplace_back(rb);
    for (engine::Transform* child : t.children()) collect(*child);
  };
  collect(transform());
  for (auto& rb : rbsEnabledOnDrop) {
    if (rb) rb->simulated(on);
  }
}

void CarUIObject::LockCar() {
  if (!isOnMap) return;
  if (lockParentCG) {
    lockParentCG->gameObject().SetActive(true);
    // Alpha and dissolve factor return to the values `UnlockAnimation` fades from, so a card can
    // be locked again after it has run.
    lockParentCG->alpha = 1;
  }
  if (sheetImg) sheetImg->gameObject().SetActive(true);
  if (sheetTransitionEffect) sheetTransitionEffect->factor(1);
}

std::vector<std::string> CarUIObject::DroppedParts(const PurchasedUpgrades& purchases, const std::vector<int>& levels,
                                                   bool hasSecondGun) {
  std::vector<std::string> parts;
  for (const auto& [kind, count] : purchases) {
    // `levels` holds the levels after buying, so the purchase count is taken off to find the
    // start. Armor at 3 after buying 2 started at 1 and drops "armor1" and "armor2".
    const int now = LevelIn(levels, kind), before = now - count;
    switch (kind) {
      case Kind::Turbo:
        if (before == 0) parts.push_back("turbo");
        break;
      case Kind::Armor:
        for (int i = std::max(0, before); i < now; ++i) parts.push_back("armor" + std::to_string(i));
        break;
      case Kind::Weapon:
        if (before == 0) parts.push_back("gun");
        // Reaching weapon level 2 drops the second gun; buying both levels at once drops both
        // guns.
        if (hasSecondGun && before < 2 && now >= 2) parts.push_back("gun2");
        break;
      default:
        break;
    }
  }
  return parts;
}

// Takes the part's current y as its resting place, so it must be at rest when this is called. The
// part is raised and shown at once, before the tween runs: a part resting at 20 starts at 1100
// with the default height.
tw::Tween& CarUIObject::GetPartAnimation(RectTransform& part) {
  const float restY = part.anchoredPosition().y;
  part.anchoredPosition({part.anchoredPosition().x, restY + dropHeight});
  part.gameObject().SetActive(true);
  return tw::MoveAnchoredY(part, restY, upgradeAnimationTime);
}

tw::Tween& CarUIObject::GetTireAnimation(float delay) {
  engine::Ref<CarUIObject> self = this;
  return tw::DelayedCall(delay, [self] {
    if (!self) return;
    // The level is read when the call fires, and nothing happens if the car has been destroyed by
    // then.
    const int level = self->Level(Kind::Tire);
    self->SetWheelsUpgrade(level);
    self->ShowWheelSprites(level);
  });
}

void CarUIObject::PutWheelsBack() {
  if (!carBody) return;
  for (auto& wheel : carBody->wheelImgs) {
    if (!wheel) continue;
    wheel->transform().SetParent(&carBody->transform(), true);
    if (isBike) wheel->transform().SetSiblingIndex(bikeWheelSiblingIndex);
  }
}

// Needs `carBody` to be set. With the default times the body rises 70 in 0.5 seconds, then takes
// 1.5 seconds to settle with an elastic bounce.
tw::Sequence& CarUIObject::GetCarDownAnimation() {
  RectTransform& body = carBody->rectTransform();
  UpdateFinalCarBodyY();
  tw::Sequence& s = tw::NewSequence();
  s.Append(tw::MoveAnchoredY(body, body.anchoredPosition().y + moveAnimationDistance.y, animationTime));
  s.AppendCallback([] {
    if (MenuMusicController::I) MenuMusicController::I->PlayDrillSound();
  });
  auto& settle = tw::MoveAnchoredY(body, finalCarBodyY, 3 * animationTime);
  settle.SetEase(tw::Ease::OutElastic);
  s.Append(settle);
  // Without new tyres nothing else puts the wheels back under the body.
  engine::Ref<CarUIObject> self = this;
  s.AppendCallback([self] {
    if (self) self->PutWheelsBack();
  });
  // The target lets `OnDestroy` and the next purchase animation stop this sequence.
  s.SetTarget(carBody->transform());
  return s;
}

void CarUIObject::AnimatePurchasedUpgrades(const PurchasedUpgrades& purchases, int carID) {
  if (purchases.empty() || !carBody) return;
  carId = carID;
  // Physics is switched off so that only the tweens move the body and wheels.
  ToggleRigidbodies(false);
  tw::Kill(carBody->transform());
  for (auto& wheel : carBody->wheelImgs) {
    if (!wheel) continue;
    if (isBike) {
      wheel->transform().SetParent(&carBody->transform(), true);
      wheel->transform().SetSiblingIndex(bikeWheelSiblingIndex);
    } else {
      // Wheels move up to the body's parent so that they stay on the ground while the body lifts;
      // a bike's wheels stay attached and rise with it.
      wheel->transform().SetParent(carBody->transform().parent(), true);
    }
  }
  std::vector<int> levels(GameDataManager::kUpgradeCount);
  for (int k = 0; k < GameDataManager::kUpgradeCount; ++k) levels[static_cast<size_t>(k)] = Level(static_cast<Kind>(k));
  tw::Sequence& parts = tw::NewSequence();
  tw::Sequence& lift = GetCarDownAnimation();
  bool anyPart = false;
  for (const std::string& name : DroppedParts(purchases, levels, static_cast<bool>(carBody->gun2))) {
    RectTransform* part = nullptr;
    if (name == "turbo") part = carBody->turbo.get();
    if (name == "gun") part = carBody->gun.get();
    if (name == "gun2") part = carBody->gun2.get();
    if (name.rfind("armor", 0) == 0) {
      // The digits after the five letters of "armor" are the index into `armors`; a piece this car
      // lacks is skipped.
      const size_t i = static_cast<size_t>(std::stoi(name.substr(5)));
      if (i < carBody->armors.size()) part = carBody->armors[i].get();
    }
    if (!part) continue;
    parts.Join(GetPartAnimation(*part));
    anyPart = true;
  }
  for (const auto& [kind, count] : purchases) {
    // The new tyres appear when the lift reaches its top, just before the body comes down on them.
    if (kind == Kind::Tire) lift.Insert(0, GetTireAnimation(animationTime));
  }
  // The drops run together, so the lift waits for the length of one drop, 0.2 seconds by default,
  // or not at all if no part falls.
  lift.SetDelay(anyPart ? parts.Duration() : 0);
}

// Plays the unlocking on overlapping timers: the lock fades and falls at once, the tarp starts to
// go after 1.5 seconds, and the lock is switched off at 5 seconds. By default the dissolve ends at
// 1.5 + 0.5 + 5 = 7 seconds, and `onComplete` runs then. It is not called if the car is destroyed
// before the tarp stage.
void CarUIObject::UnlockAnimation(std::function<void()> onComplete) {
  if (MenuMusicController::I) MenuMusicController::I->PlayLockUnlockSound();
  if (lockParentCG) tw::FadeAlpha(*lockParentCG, 0.f, 2.5f).SetEase(tw::Ease::InExpo);
  if (lockBeam) {
    lockBeam->simulated(true);
    // A coin toss picks the side, and both ranges leave out zero, so the beam never flies straight
    // up.
    const int x = engine::Random::Global().Range(0, 2) == 0 ? engine::Random::Global().Range(2, 7)
                                                            : engine::Random::Global().Range(-7, -2);
    lockBeam->AddForce({static_cast<float>(x), 80});
    lockBeam->AddTorque(-4, engine::ForceMode2D::Impulse);
  }
  if (lockBase) {
    lockBase->simulated(true);
    lockBase->AddForce({0, 50});
    lockBase->AddTorque(1, engine::ForceMode2D::Impulse);
  }
  engine::Ref<CarUIObject> self = this;
  tw::DelayedCall(5, [self] {
    if (self && self->lockParentCG) self->lockParentCG->gameObject().SetActive(false);
  }).SetTarget(*this);
  tw::DelayedCall(1.5f, [self, onComplete] {
    if (!self) return;
    if (MenuMusicController::I) MenuMusicController::I->PlayPlachtaSound();
    RectTransform* ps = self->sheetParticles ? RectOf(self->sheetParticles.get()) : nullptr;
    if (ps && self->psStart) {
      ps->gameObject().SetActive(true);
      // Only x jumps to the start point; the particles keep their own y until the run begins to
      // move them.
      ps->transform().position({self->psStart->transform().position().x, ps->transform().position().y});
      self->sheetParticles->system().Play();
    }
    auto& run = tw::Float(0, 1, self->dissolveDuration, [self, ps](float f) {
      if (!self) return;
      // The clamped value keeps the particles between their two points and the dissolve factor
      // within 0 and 1.
      const float t = std::clamp(f, 0.f, 1.f);
      if (ps && self->psStart && self->psEnd) {
        ps->transform().position(
            engine::Vec2::Lerp(self->psStart->transform().position(), self->psEnd->transform().position(), t));
      }
      if (self->sheetTransitionEffect) self->sheetTransitionEffect->factor(1 - t);
      // Particles stop shortly before the end so the last ones can fade; the playing check avoids
      // stopping them again on each later step.
      if (f > 0.9f && self->sheetParticles && self->sheetParticles->system().isPlaying()) {
        self->sheetParticles->system().Stop();
      }
    });
    run.SetDelay(0.1f * self->dissolveDuration).SetTarget(*self);
    if (onComplete) run.OnComplete(onComplete);
  }).SetTarget(*this);
}
