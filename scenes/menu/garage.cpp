// The garage: the lit room, the stand, the floor the car lands on and the
// pictures of the cars (each built the first time its car is shown).
#include <algorithm>
#include <cmath>

#include "art/garage/garage_art.h"
#include "art/menu/menu_art.h"
#include "art/ui_parts.h"
#include "core/data/car_data.h"
#include "core/data/game_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/physics/ui_collider2d.h"
#include "engine/ui/physics/ui_physics_world.h"
#include "menu/garage/car_picture_builder.h"
#include "menu/garage/garage_decorations.h"
#include "scenes/menu/menu_build.h"

namespace scenes::menu_build {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;

/// Canvas units per pixel of a car picture (pictures are 100 px a metre).
constexpr float kCarScale = 1.3f;
constexpr Vec2 kStandAt{-160, -150};
constexpr float kStandTop = kStandAt.y + 14;
/// The widest a car may stand, clear of the Play panel (canvas units).
constexpr float kMaxCarWidth = 640;

// The floor the dropped car lands on and the zone just above it.
void Floor(MenuBuild& b) {
  auto& floor = Centred("CarGround", b.carCanvas, {kStandAt.x, kStandTop - 50}, {1600, 100});
  floor.gameObject().AddComponent<engine::ui::UiBoxCollider2D>();
  floor.gameObject().AddComponent<GarageCarGround>();
  auto& zone = Centred("CarGroundPreFall", b.carCanvas, {kStandAt.x, kStandTop + 60}, {1600, 120});
  zone.gameObject().AddComponent<engine::ui::UiBoxCollider2D>().isTrigger(true);
  zone.gameObject().AddComponent<GarageCarGroundPreFall>();
}

// Holders for the pictures of every car, on the stand's top, one shown at a time.
void CarHolders(MenuBuild& b) {
  auto& cars = Centred("Cars", b.carCanvas, {kStandAt.x, kStandTop}, {10, 10});
  cars.localScale({kCarScale, kCarScale});
  std::vector<engine::Ref<CarUIObject>> built(CarData::kCarCount);
  for (int id = 0; id < static_cast<int>(CarData::kCarCount); ++id) {
    auto& holder = Centred("CarHolder" + std::to_string(id), cars, {0, 0}, {10, 10});
    holder.gameObject().SetActive(false);
    b.menu.carUIObjects.emplace_back(&holder);
  }
  engine::Ref<MenuController> menu = b.menu;
  auto pictureOf = [menu, built](int carID) mutable -> CarUIObject* {
    if (!menu || carID < 0 || carID >= static_cast<int>(built.size())) return nullptr;
    auto& slot = built[static_cast<size_t>(carID)];
    RectTransform* holder = menu->carUIObjects[static_cast<size_t>(carID)].get();
    if (!slot && holder) {
      slot = &garage::BuildCarPicture(*holder, carID, false);
      slot->dropHeight = menu->carCanvasRT ? menu->carCanvasRT->size().y : 1080;
      // The long trucks stand a little smaller, so they stay clear of the Play panel.
      const float width = slot->carBody ? slot->carBody->rectTransform().size().x * kCarScale : 0;
      if (width > kMaxCarWidth) holder->localScale({kMaxCarWidth / width, kMaxCarWidth / width});
    }
    return slot.get();
  };
  auto shared = std::make_shared<decltype(pictureOf)>(std::move(pictureOf));
  b.menu.garage.setCar = [shared](int carID) {
    if (CarUIObject* picture = (*shared)(carID)) picture->Set();
  };
}

engine::ui::Image& Dressing(RectTransform& parent, const std::string& name, const std::string& sprite, Vec2 at,
                            Vec2 size, engine::Color tint = engine::Color::white()) {
  auto& img = art::ui_parts::Picture(Centred(name, parent, at, size), "", tint);
  img.sprite = art::garage::Sprite(sprite);
  return img;
}

// A string of lights along the top of the back wall, switched on remotely.
void ChristmasLights(MenuBuild& b) {
  auto& lights = art::ui_parts::Filling("ChristmasLights", b.carCanvas);
  static constexpr engine::Color kColours[] = {engine::Color::FromRGB(0xff4a3a), engine::Color::FromRGB(0x5ee05a),
                                               engine::Color::FromRGB(0x4aa8ff), engine::Color::FromRGB(0xffd84a)};
  std::vector<engine::Ref<LightBulb>> bulbs;
  constexpr int kBulbs = 16;
  for (int i = 0; i < kBulbs; ++i) {
    const float x = -900 + 1800.f * static_cast<float>(i) / (kBulbs - 1);
    const float y = 430 - 26 * std::sin(static_cast<float>(i) * 0.8f);
    auto& bulbImg = Dressing(lights, "Bulb" + std::to_string(i), "bulb", {x, y}, {48, 48});
    const int colour = i % 4;
    auto& glow = Dressing(bulbImg.rectTransform(), "Glow", "bulb_glow", {0, -6}, {96, 96}, kColours[colour]);
    auto& bulb = bulbImg.gameObject().AddComponent<LightBulb>();
    bulb.shineImg = glow;
    bulb.color = static_cast<LightBulb::LightColor>(colour);
    bulbs.emplace_back(&bulb);
  }
  auto& controller = lights.gameObject().AddComponent<LightBulbController>();
  controller.lightBulbs = std::move(bulbs);
}

// Pumpkins on the floor and bats under the lamps, switched on remotely.
void Halloween(MenuBuild& b) {
  auto& dressing = art::ui_parts::Filling("HalloweenDecoration", b.carCanvas);
  Dressing(dressing, "PumpkinBig", "pumpkin", {430, -215}, {150, 146});
  Dressing(dressing, "PumpkinSmall", "pumpkin", {-630, -225}, {96, 93});
  Dressing(dressing, "BatLeft", "bat", {-470, 300}, {128, 64});
  Dressing(dressing, "BatRight", "bat", {260, 340}, {100, 50});
  dressing.gameObject().AddComponent<HalloweenGarageController>();
}

}  // namespace

void BuildGarage(MenuBuild& b) {
  auto& room = art::ui_parts::Filling("GarageBG", b.carCanvas);
  MenuPicture(room, "garage_room");
  b.menu.garageBG = room;
  // The cars' pictures fall and roll in a world of their own, 100 units to a metre.
  b.carCanvas.gameObject().AddComponent<engine::ui::UiPhysicsWorld>();

  auto& stand = Centred("CarStand", b.carCanvas, kStandAt + Vec2{0, -26}, {780, 104});
  MenuPicture(stand, "car_stand");
  b.menu.carGround = stand;
  b.menu.carCanvasRT = b.carCanvas;
  ChristmasLights(b);
  Halloween(b);
  Floor(b);
  CarHolders(b);

  auto& smoke = Centred("CarDropSmoke", b.carCanvas, kStandAt, {900, 240});
  art::ui_parts::Picture(smoke, "particle_dot", engine::Color{1, 1, 1, 0.8f});
  smoke.gameObject().SetActive(false);
  b.menu.carDropSmoke = &smoke.gameObject();
}

}  // namespace scenes::menu_build
