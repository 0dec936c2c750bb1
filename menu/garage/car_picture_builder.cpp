/*
 * Assembles a car's picture as a tree of UI elements: a root, the body under it, and the body's
 * parts and wheels under the body. `CarUIObject` on the root and `GarageCarBody` on the body keep
 * references to the pieces, so later calls can reach them without searching by name. Wheels start
 * blank, and unbought parts are not hidden here; `CarUIObject::Set` does both jobs from the bought
 * levels. The sprite lists, car data and wheel images must be in place before the resting height
 * is worked out at the end.
 */
#include "menu/garage/car_picture_builder.h"

#include <algorithm>

#include "art/cars/car_art.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace garage {
namespace {

using engine::Vec2;
using engine::render::SpritePtr;
using engine::ui::RectTransform;

// An element showing `sprite` whose pivot is the sprite's own, placed `at`
// (picture pixels) from the parent's pivot.
RectTransform& Part(RectTransform& parent, const std::string& name, const SpritePtr& sprite, Vec2 at) {
  // A missing sprite still gives an element, 1 by 1, centred and fully transparent, so callers can
  // always place it and fill it later, as the wheels need.
  const Vec2 size = sprite ? Vec2{sprite->rect.width, sprite->rect.height} : Vec2{1, 1};
  RectTransform& rt = engine::ui::CreateUIObject(name, parent, size);
  rt.anchorMin = rt.anchorMax = parent.pivot;
  rt.pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  rt.anchoredPosition(at);
  auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
  img.sprite = sprite;
  img.raycastTarget = false;
  if (!sprite) img.color.a = 0;
  return rt;
}

RectTransform& Gun(RectTransform& body, const std::string& name, const art::cars::CarPictures& pics, Vec2 at) {
  RectTransform& base = Part(body, name, pics.gunBase, at);
  Part(base, "Barrel", pics.gunBarrel, {0, 0});
  return base;
}

}  // namespace

CarUIObject& BuildCarPicture(RectTransform& parent, int carId, bool onMap) {
  const CarData& data = CarData::Get(carId);
  const art::cars::CarPictures& pics = art::cars::Pictures(data);
  RectTransform& root = engine::ui::CreateUIObject("Car" + std::to_string(carId), parent, {10, 10});
  root.anchorMin = root.anchorMax = parent.pivot;
  root.anchoredPosition({0, 0});
  auto& picture = root.gameObject().AddComponent<CarUIObject>();
  picture.carId = carId;
  picture.carData = &data;
  picture.isOnMap = onMap;
  for (size_t i = 0; i < pics.wheels.size(); ++i) {
    picture.wheelSprites.push_back(pics.wheels[i]);
    // The first front sprite decides for the whole set: the list is either filled for each level
    // or left empty, and `WheelSprite` takes an empty list to mean that all wheels share one look.
    if (pics.frontWheels[0]) picture.frontWheelSprites.push_back(pics.frontWheels[i]);
  }
  picture.upgradedHookSprite = pics.hookUpgraded;

  RectTransform& bodyRt = Part(root, "Body", pics.body, {0, 0});
  auto& body = bodyRt.gameObject().AddComponent<GarageCarBody>();
  picture.carBody = body;
  body.wheelReference = bodyRt;
  // Parts behind the body first, then the body's own picture sits over them.
  body.turbo = Part(bodyRt, "Turbo", pics.turbo, {0, 0});
  body.turbo->transform().SetSiblingIndex(0);
  if (data.mounts.hook) {
    RectTransform& hook = Part(bodyRt, "Hook", pics.hook, {0, 0});
    body.hook = hook.gameObject().GetComponent<engine::ui::Image>();
  }
  for (size_t i = 0; i < pics.armor.size(); ++i) {
    body.armors.emplace_back(&Part(bodyRt, "Armor" + std::to_string(i), pics.armor[i], {0, 0}));
  }
  // Mount points are scaled by 100 into picture pixels, so a mount at 0.5 lands 50 pixels from the
  // body's pivot.
  body.gun = Gun(bodyRt, "Gun", pics, data.mounts.gun * 100);
  if (data.mounts.gun2) body.gun2 = Gun(bodyRt, "Gun2", pics, *data.mounts.gun2 * 100);

  const CarWheelsData* level0 = data.carWheelsUpgradesData.empty() ? nullptr : &data.carWheelsUpgradesData[0];
  const size_t wheels = level0 ? level0->wheelPositions.size() : 0;
  for (size_t i = 0; i < wheels; ++i) {
    RectTransform& wheel = Part(bodyRt, "Wheel" + std::to_string(i), nullptr, level0->wheelPositions[i] * 100);
    body.wheelImgs.emplace_back(wheel.gameObject().GetComponent<engine::ui::Image>());
  }
  if (!onMap) {
    auto& rb = bodyRt.gameObject().AddComponent<engine::ui::UiRigidbody2D>();
    rb.mass(std::max(data.frame.mass, 1.f));
    // The box is smaller than the picture: a body of 200 by 100 collides as 160 by 40.
    bodyRt.gameObject().AddComponent<engine::ui::UiBoxCollider2D>().size(
        {bodyRt.size().x * 0.8f, bodyRt.size().y * 0.4f});
    for (auto& wheel : body.wheelImgs) {
      auto& wrb = wheel->gameObject().AddComponent<engine::ui::UiRigidbody2D>();
      wrb.mass(std::max(data.frame.wheelMass, 0.1f));
      wheel->gameObject().AddComponent<engine::ui::UiCircleCollider2D>();
      // One joint per wheel, added in wheel order, because `wheelJoints[i]` is later paired with
      // `wheelImgs[i]`.
      auto& joint = bodyRt.gameObject().AddComponent<engine::ui::UiWheelJoint2D>();
      joint.connectedBody(&wrb);
      body.wheelJoints.emplace_back(&joint);
    }
  }
  // The first wheel's lowest point at level 0 rests on the root's origin.
  float lowest = 0;
  for (size_t i = 0; i < wheels; ++i)
    lowest = std::min(lowest, picture.CalculateBottomOfWheels(static_cast<int>(i), 0));
  // The offset is added here because the resting height subtracts it again: a lowest point of -60
  // with an offset of 5 stores 65, and level 0 then rests at 65 - 5 = 60.
  picture.carBodyOriginalY = -lowest + body.wheelsOffsetY;
  picture.ToggleRigidbodies(false);
  return picture;
}

}  // namespace garage
