// The menu controller's swap between the garage and the stage map behind its
// fader, and the car that drops into the garage after the map unlocked it.
#include <fmt/format.h>

#include "core/audio/menu_music_controller.h"
#include "core/data/game_data_manager.h"
#include "core/ui/ui_animation.h"
#include "core/util/log.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input_system.h"
#include "engine/ui/physics/ui_rigidbody2d.h"
#include "menu/fuel/fuel_controller.h"
#include "menu/map/map_controller.h"
#include "menu/menu_controller.h"
#include "stage/run/camera_shake.h"

namespace {

constexpr float kFadeSeconds = 0.2f;
/// How high above the floor a car waits for its drop, canvas units.
constexpr float kDropHeight = 1200;

void ClickSound() {
  if (MenuMusicController::I) MenuMusicController::I->PlayClickSound();
}

// Does nothing while there is no map controller or the controller has no garage button, so both
// swaps can call it unconditionally.
void SetMapGarageButtonInteractable(bool on) {
  if (MapController::I && MapController::I->mapGarageBtn) MapController::I->mapGarageBtn->interactable(on);
}

// Null when the picture has no body or the body carries no rigidbody; DropCar then leaves out the
// push.
engine::ui::UiRigidbody2D* BodyOf(CarUIObject& car) {
  return car.carBody ? car.carBody->gameObject().GetComponent<engine::ui::UiRigidbody2D>() : nullptr;
}

}  // namespace

void MenuController::GarageMapBtnClicked() {
  if (!GameDataManager::ShowTutorial) MapIn();
}

// The map is shown when the fader has gone from alpha 0 to 1, so the change of screen happens
// behind it, and the fade-out follows. Without a fader the same two steps happen at once.
void MenuController::MapIn() {
  if (GameDataManager::ShowTutorial) return;
  ClickSound();
  if (!menuFader) {
    if (map.showMap) map.showMap(true);
    SetMapGarageButtonInteractable(true);
    return;
  }
  engine::ui::Image& fader = *menuFader;
  // The fade ends later, when the menu may be gone, so the callback holds a Ref and tests it
  // before touching a member.
  engine::Ref<MenuController> self = this;
  UIAnimation::FadeInImage(fader, fader.color, 0, 1, [self] {
    if (!self) return;
    if (self->map.showMap) self->map.showMap(true);
    SetMapGarageButtonInteractable(true);
    if (self->menuFader) UIAnimation::FadeOutImage(*self->menuFader, self->menuFader->color);
  });
}

// Fuel, play button and top bar are brought up to date and the waiting car is lifted before the
// fade starts, so the garage is already in order when the map disappears.
void MenuController::MapOut() {
  if (FuelController::I) FuelController::I->UpdateUI();
  UpdatePlayBtn();
  TopBarHome();
  const int car = GameDataManager::I ? GameDataManager::I->CarID() : -1;
  // With dropCar 3 and CarID 2 the drop is cancelled; with 3 and 3 the car is lifted, unless it
  // has fallen. Without a data manager both can be -1, and PrepareForCarDrop then finds no picture
  // to move.
  if (dropCar != car) {
    dropCar = -1;  // a drop of another car is forgotten
  } else if (!hasFallenAlready) {
    PrepareForCarDrop();
  }
  ClickSound();
  engine::Ref<MenuController> self = this;
  auto shown = [self] {
    if (!self) return;
    if (self->map.showMap) self->map.showMap(false);
    SetMapGarageButtonInteractable(false);
  };
  // Runs when the garage is in view again. The car is read anew because time has passed since
  // MapOut began; a cancelled drop left dropCar at -1, which no real car matches.
  auto out = [self] {
    if (!self) return;
    const int car = GameDataManager::I ? GameDataManager::I->CarID() : -1;
    Log::Message(fmt::format("Map closed: dropCar {}, CarID {}", dropCar, car));
    if (car != dropCar || self->hasFallenAlready) return;
    // An invisible blocker while the car falls: no press and no back key.
    if (self->menuFader) {
      self->menuFader->SetAlpha(0);
      self->menuFader->gameObject().SetActive(true);
    }
    self->dropBlock_ = engine::InputSystem::Get().Block();
    // The car is let go at 0.9 and the block ends at 1, so input is still held when the fall
    // begins. The fader and the input block have to be given back together here, or the menu would
    // stay closed to presses.
    self->Invoke(
        "DropBlockOff",
        [self] {
          if (!self) return;
          if (self->menuFader) self->menuFader->gameObject().SetActive(false);
          self->dropBlock_.Release();
        },
        1);
    self->Invoke(
        "DropCar",
        [self] {
          if (self) self->DropCar();
        },
        0.9f);
  };
  // Without a fader both steps run at once, in the order the fades would give them.
  if (!menuFader) {
    shown();
    out();
    return;
  }
  engine::ui::Image& fader = *menuFader;
  UIAnimation::FadeInImage(fader, fader.color, 0, 1, [self, shown, out] {
    shown();
    if (self && self->menuFader) UIAnimation::FadeOutImage(*self->menuFader, self->menuFader->color, 0, out);
  });
}

// Finds the picture inside the current car's entry. An index below 0, one past the end or an empty
// entry gives null, which callers must test.
CarUIObject* MenuController::GarageCarPicture() const {
  if (!GameDataManager::I) return nullptr;
  const int car = GameDataManager::I->CarID();
  if (car < 0 || car >= static_cast<int>(carUIObjects.size()) || !carUIObjects[static_cast<size_t>(car)]) {
    return nullptr;
  }
  return carUIObjects[static_cast<size_t>(car)]->gameObject().GetComponentInChildren<CarUIObject>(true);
}

void MenuController::PrepareForCarDrop() {
  canShakeCamOnFall = true;
  CarUIObject* car = GarageCarPicture();
  if (!car || !car->carBody) return;
  // Everything stays still up there until DropCar lets go.
  car->ToggleRigidbodies(false);
  auto& random = engine::Random::Global();
  // The first draw picks the side, the second the size between 10 and 40, so the car does not hang
  // upright.
  const int tilt = random.Range(0, 2) == 0 ? random.Range(10, 40) : random.Range(-40, -10);
  auto& body = car->carBody->rectTransform();
  body.localRotation(static_cast<float>(tilt));
  body.anchoredPosition({body.anchoredPosition().x, kDropHeight});
}

// The flag is set before the picture is looked up, so a second call changes nothing, even when
// there was no picture to drop.
void MenuController::DropCar() {
  if (hasFallenAlready) return;
  hasFallenAlready = true;
  dropCar = -1;
  canShakeCamOnFall = true;
  CarUIObject* car = GarageCarPicture();
  if (!car) return;
  car->ToggleRigidbodies(true);
  if (auto* rb = BodyOf(*car)) {
    rb->simulated(true);
    rb->AddForce({0, -15}, engine::ForceMode2D::Impulse);
  }
}

void MenuController::BeforeCarFallen() {
  if (carDropSmoke) carDropSmoke->SetActive(true);
}

// The first landing uses up canShakeCamOnFall, so later bounces make no sound or shake until
// PrepareForCarDrop or DropCar sets it again.
void MenuController::OnCarFallen() {
  if (!canShakeCamOnFall) return;
  canShakeCamOnFall = false;
  if (MenuMusicController::I) MenuMusicController::I->PlayCarDropSound();
  if (!garageBG) return;
  CameraShake* shaker = CameraShake::Instance.get();
  // With no shaker about, one is added to the menu's own object.
  if (!shaker) shaker = &gameObject().AddComponent<CameraShake>();
  auto& random = engine::Random::Global();
  const float duration = random.Range(0.8f, 1.3f), magnitude = random.Range(1.7f, 2.3f);
  engine::Ref<engine::GameObject> target = &garageBG->gameObject();
  StartRoutine(shaker->ShakeRotationTransform(target, garageBG->localRotation(), duration, 15, magnitude));
}
