// The garage: the lit room, the stand and the selected car on it.
#include <algorithm>
#include <cmath>

#include "art/cars/car_art.h"
#include "art/menu/menu_art.h"
#include "art/ui_parts.h"
#include "core/data/car_data.h"
#include "core/data/game_data_manager.h"
#include "engine/core/game_object.h"
#include "scenes/menu/menu_build.h"

namespace scenes::menu_build {
namespace {

using engine::Vec2;
using engine::ui::RectTransform;

/// Canvas units per pixel of a car picture (pictures are 100 px a metre).
constexpr float kCarScale = 1.45f;
constexpr Vec2 kStandAt{-140, -300};
constexpr float kStandTop = -300 + 14;

// A sprite as an element whose pivot sits on `origin` of the parent.
void PlaceSprite(RectTransform& parent, const std::string& name, const engine::render::SpritePtr& sprite, Vec2 origin) {
  if (!sprite) return;
  const Vec2 size = Vec2{sprite->rect.width, sprite->rect.height} * kCarScale;
  const Vec2 centre = origin + Vec2{(0.5f - sprite->pivot.x) * size.x, (0.5f - sprite->pivot.y) * size.y};
  auto& img = art::ui_parts::Picture(Centred(name, parent, centre, size), "");
  img.sprite = sprite;
}

// The still picture of a car on the stand: its body and its wheels at the bought tyre level.
void ShowCar(RectTransform& holder, int carID) {
  for (engine::Transform* child : holder.transform().children()) {
    child->gameObject().SetActive(false);
    engine::Destroy(child->gameObject());
  }
  const int cars = static_cast<int>(CarData::kCarCount);
  if (carID < 0 || carID >= cars) carID = 0;
  const int tyres =
      GameDataManager::I
          ? std::clamp(GameDataManager::I->GetCarUpgradeLevel(carID, GameDataManager::CarUpgrade::Tire), 0, 3)
          : 0;
  const auto& pics = art::cars::Pictures(carID);
  const CarData& data = CarData::Get(carID);
  const CarWheelsData* wheels = nullptr;
  for (int level = tyres; level >= 0 && !wheels; --level) {
    if (level < static_cast<int>(data.carWheelsUpgradesData.size()) &&
        !data.carWheelsUpgradesData[level].wheelPositions.empty()) {
      wheels = &data.carWheelsUpgradesData[level];
    }
  }
  const size_t count = wheels ? wheels->wheelPositions.size() : 0;
  auto wheelSprite = [&](size_t i) {
    const bool front = pics.frontWheels[0] && i + 1 == count;
    return front ? pics.frontWheels[tyres] : pics.wheels[tyres];
  };
  // The lowest wheel rests on the stand.
  float bottom = 0;
  for (size_t i = 0; i < count; ++i) {
    const auto& s = wheelSprite(i);
    const float h = s ? s->rect.height : 0;
    bottom = std::min(bottom, wheels->wheelPositions[i].y * 100 - h / 2);
  }
  const Vec2 origin{kStandAt.x, kStandTop - bottom * kCarScale};
  PlaceSprite(holder, "Body", pics.body, origin);
  for (size_t i = 0; i < count; ++i) {
    PlaceSprite(holder, "Wheel" + std::to_string(i), wheelSprite(i),
                origin + wheels->wheelPositions[i] * (100 * kCarScale));
  }
}

}  // namespace

void BuildGarage(MenuBuild& b) {
  auto& room = art::ui_parts::Filling("GarageBG", b.carCanvas);
  MenuPicture(room, "garage_room");
  b.menu.garageBG = room;

  auto& stand = Centred("CarGround", b.carCanvas, kStandAt + Vec2{0, -26}, {780, 104});
  MenuPicture(stand, "car_stand");
  b.menu.carGround = stand;
  b.menu.carCanvasRT = b.carCanvas;

  auto& car = art::ui_parts::Filling("Car", b.carCanvas);
  engine::Ref<RectTransform> holder = car;
  b.menu.garage.setCar = [holder](int carID) {
    if (holder) ShowCar(*holder, carID);
  };

  auto& smoke = Centred("CarDropSmoke", b.carCanvas, kStandAt, {900, 240});
  art::ui_parts::Picture(smoke, "particle_dot", engine::Color{1, 1, 1, 0.8f});
  smoke.gameObject().SetActive(false);
  b.menu.carDropSmoke = &smoke.gameObject();
}

}  // namespace scenes::menu_build
