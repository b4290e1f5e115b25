#pragma once
// The objects of the game scene that its builders make and the components' fields refer
// to. Each builder fills its share; buildGameScene then wires the components to them.
#include <array>
#include <string>
#include <vector>

#include "game/garage/ChoseCar.h"

namespace g51 {

class Button;
struct CarCatalog;
class SceneObject;
class Slider;
class Text;
class Toggle;

struct GameSceneParts {
  /// What the cars are built from (the app's GameContent), set before any builder runs.
  const CarCatalog* cars = nullptr;
  /// Carries the garage controller, the restart, the vehicle menu, the screen switch and
  /// the adverts: the target of every button's bound call.
  SceneObject* manager = nullptr;
  SceneObject* canvas = nullptr;

  // Garage
  SceneObject* idleCam = nullptr;
  std::array<SceneObject*, 4> allCars{};       ///< showcase cars by car index
  std::array<SceneObject*, 4> selectCar{};     ///< per-car panels
  std::array<SceneObject*, 4> selectButt{};
  std::array<SceneObject*, 4> selectedButt{};
  std::array<SceneObject*, 4> buyButt{};
  std::array<Text*, 4> priceLabels{};
  std::array<Text*, 4> buyNotes{};     ///< why a purchase was refused
  std::array<Text*, 2> driveHints{};   ///< under the drive-start buttons' captions
  std::array<std::string, 4> carNames; ///< as the garage shows them
  std::array<SceneObject*, ChoseCar::kSettingsButtCount> settingsButt{};  ///< by ChoseCar::SettingsButt
  std::array<Button*, ChoseCar::kDriveStartButtCount> butts{};            ///< by ChoseCar::DriveStartButt
  SceneObject* garageUi = nullptr;
  Text* starsText = nullptr;
  Text* leftStarsText = nullptr;  ///< "mytext"

  // Drive
  SceneObject* driveCamera = nullptr;
  SceneObject* hud = nullptr;
  SceneObject* settings = nullptr;  ///< the pause button, hidden at time-up
  SceneObject* pausePanel = nullptr;
  SceneObject* controlPanel = nullptr;
  SceneObject* throttle = nullptr;
  SceneObject* brake = nullptr;
  SceneObject* handbrake = nullptr;
  SceneObject* boost = nullptr;
  SceneObject* boostCaption = nullptr;
  SceneObject* shiftUp = nullptr;
  SceneObject* shiftDown = nullptr;
  SceneObject* stuntPanel = nullptr;  ///< the backing of the stunt label
  SceneObject* scorePanel = nullptr;  ///< the backing of the score label
  SceneObject* stuntStack = nullptr;  ///< holds the score and the stunt panels
  Button* pauseButton = nullptr;      ///< "settings"
  Button* resumeButton = nullptr;
  Toggle* autoShiftToggle = nullptr;
  Toggle* assistToggle = nullptr;
  Toggle* stuntToggle = nullptr;
  Toggle* camToggle = nullptr;
  Text* speedText = nullptr;
  Text* gearText = nullptr;
  Slider* rpmMeter = nullptr;
  Slider* boostMeter = nullptr;
  Text* stuntText = nullptr;
  Text* scoreText = nullptr;
  Text* propertySetterText = nullptr;

  // Time trial
  SceneObject* trialObject = nullptr;  ///< carries the checkpoint trial; inactive until a time trial
  SceneObject* trialPanel = nullptr;
  std::vector<SceneObject*> checkpoints;  ///< "obecjts" in course order
  Text* timetext = nullptr;
  Text* checktext = nullptr;
  Text* bestcheck = nullptr;
  Text* runcheck = nullptr;  ///< this run's count on the time-up screen
  SceneObject* timeupobj = nullptr;

  SceneObject* blackscreen = nullptr;
  SceneObject* music = nullptr;
  std::vector<SceneObject*> stars;
};

}  // namespace g51
