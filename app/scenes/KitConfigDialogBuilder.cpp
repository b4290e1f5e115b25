/*
 * Lays out the dialog's controls under one root object and stores pointers to them in the
 * ConfigDialog component on that root, which is how the component reaches its widgets. The canvas
 * and the camera in parts must be set beforehand, since both are dereferenced here. The finished
 * root is handed back through parts.configDialog as the last step.
 */
#include "app/scenes/KitConfigDialogBuilder.h"

#include "app/scenes/KitSceneParts.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "app/scenes/KitWidgets.h"
#include "platform/core/Scene.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle_sim/SimKeyboardInput.h"
#include "vehicle_ui/controls/PauseVehicle.h"
#include "vehicle_ui/menus/ConfigDialog.h"

namespace g51 {

void KitConfigDialogBuilder::build(UiBuilder& ui, KitSceneParts& parts) {
  KitWidgets kit(ui);
  SceneObject& root = kit.dialog(*parts.canvas, "configDialog", "Configuration", {600, 430});
  auto& d = root.addComponent<ConfigDialog>();
  d.vehicle = parts.vehicle;
  d.driverCamera = parts.camera;
  // Everything that reads typed letters: the driving keys and the pause key (P).
  d.inputComponents = {parts.keyboard, parts.pause};

  // The body starts 24 in and is 552 wide, which leaves 24 on the right of the 600-wide dialog as
  // well. Rows inside it sit at fixed offsets, so a new row means moving those below it.
  SceneObject& body = ui.rect(root, "Settings", Anchor::topLeft, {24, -62}, {552, 340});
  kit.heading(body, "CAMERA", Anchor::topLeft, {0, 0}, 552);
  // Starting from the camera's present field of view keeps the slider and the camera in agreement
  // when the scene opens.
  d.cameraFov = &kit.sliderRow(body, "cameraFov", "Field of view (deg)", Anchor::topLeft, {0, -34}, {552, 190},
                               kMinFovDeg, kMaxFovDeg, parts.camera->fieldOfView, "0");

  // A pair of toggles where exactly one is on.
  auto pair = [&](const char* rowName, float y, Ref<Toggle>& a, const char* aName, const char* aCaption, Ref<Toggle>& b,
                  const char* bName, const char* bCaption, bool firstOn) {
    // Right of the headings, which take up to 200.
    SceneObject& row = ui.rect(body, rowName, Anchor::topLeft, {202, y}, {350, 40});
    ToggleGroup& g = kit.group(row, false);
    // Giving one toggle firstOn and the other its negation leaves exactly one on before they join
    // the group. Two widths of 170 and a gap of 10 fill the row's 350.
    a = &kit.toggle(row, aName, aCaption, Anchor::left, {0, 0}, {170, 40}, firstOn);
    b = &kit.toggle(row, bName, bCaption, Anchor::left, {180, 0}, {170, 40}, !firstOn);
    // a and b are references to the dialog's own fields, so they must be assigned before these
    // calls go through them.
    a->setGroup(&g);
    b->setGroup(&g);
  };
  // The headings beside a row of toggles are a size smaller than those over a column.
  kit.heading(body, "HEAD MOTION", Anchor::topLeft, {0, -84}, 200).fontSize = 18;
  pair("HeadMotion", -80, d.headMotionOn, "headMotionOn", "On", d.headMotionOff, "headMotionOff", "Off", false);
  kit.heading(body, "MOTION PLATFORM", Anchor::topLeft, {0, -134}, 200).fontSize = 18;
  pair("MotionPlatform", -130, d.motionPlatformEnabled, "motionPlatformEnabled", "Enabled", d.motionPlatformDisabled,
       "motionPlatformDisabled", "Disabled", false);

  ui.label(body, "ProtocolCaption", "Protocol", Anchor::topLeft, {0, -186}, {180, 30}, 18, TextAlign::MiddleLeft,
           KitTheme::text());
  d.motionPlatformProtocol =
      &kit.dropdown(body, "motionPlatformProtocol", Anchor::topLeft, {190, -182}, {220, 38}, {"SimTools", "D-Box"});
  ui.label(body, "HostCaption", "Host and port", Anchor::topLeft, {0, -234}, {180, 30}, 18, TextAlign::MiddleLeft,
           KitTheme::text());
  d.motionSimtoolsHost =
      &kit.inputField(body, "motionSimtoolsHost", Anchor::topLeft, {190, -230}, {220, 38}, "127.0.0.1");
  // The host field ends at 190 + 220 = 410, so the port starts 10 further right.
  d.motionSimtoolsPort = &kit.inputField(body, "motionSimtoolsPort", Anchor::topLeft, {420, -230}, {110, 38}, "4123");
  d.motionDboxPanelLink = &ui.button(body, "motionDboxPanelLink", "D-Box control panel", Anchor::topLeft, {190, -280},
                                     {260, 40}, KitTheme::bezel(), 18);
  parts.configDialog = &root;
}

}  // namespace g51
