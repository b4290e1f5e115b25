#pragma once
// The objects of the kit scene that its builders make and that other builders' components
// refer to. Each builder fills its share; buildKitScene wires the menu overlay last.
namespace g51 {

class Camera;
class EscapeDialog;
class PauseVehicle;
class SceneObject;
class SimKeyboardInput;
class SimVehicle;
class SimVehicleController;
class TelemetryChartToolbar;
class TelemetryDisplay;

struct KitSceneParts {
  // The test ground
  SceneObject* vehicleObject = nullptr;  ///< "KitCar": vehicle, controller, input, reset, pause
  SimVehicle* vehicle = nullptr;
  SimVehicleController* controller = nullptr;
  SimKeyboardInput* keyboard = nullptr;
  PauseVehicle* pause = nullptr;  ///< reads P, so it is off while a text field is typed into
  TelemetryDisplay* telemetry = nullptr;
  Camera* camera = nullptr;

  // The UI
  SceneObject* canvas = nullptr;
  SceneObject* popups = nullptr;  ///< a canvas above `canvas`: what pops up on hover
  SceneObject* setupDialog = nullptr;
  SceneObject* inputDialog = nullptr;
  SceneObject* configDialog = nullptr;
  SceneObject* helpDialog = nullptr;
  SceneObject* quickStart = nullptr;
  TelemetryChartToolbar* chartsToolbar = nullptr;
  EscapeDialog* escapeDialog = nullptr;
};

}  // namespace g51
