#include "app/scenes/KitScene.h"

#include "app/scenes/KitConfigDialogBuilder.h"
#include "app/scenes/KitDashboardBuilder.h"
#include "app/scenes/KitDriverControlsBuilder.h"
#include "app/scenes/KitHelpDialogBuilder.h"
#include "app/scenes/KitInputDialogBuilder.h"
#include "app/scenes/KitMenuBuilder.h"
#include "app/scenes/KitPanelsBuilder.h"
#include "app/scenes/KitSceneParts.h"
#include "app/scenes/KitSetupDialogBuilder.h"
#include "app/scenes/KitWorldBuilder.h"
#include "app/scenes/UiBuilder.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "vehicle_ui/KitBindings.h"

namespace g51 {

void buildKitScene(Scene& scene) {
  // Registered here as well as at start-up, so a runtime that only adds this scene (tests,
  // benchmarks) has the kit's bound operations too.
  registerKitBindings(scene.runtime().bindings());
  Scene::Batch batch(scene);
  KitSceneParts parts;
  KitWorldBuilder::build(scene, parts);

  UiBuilder ui(scene);
  parts.canvas = &ui.canvas("KitCanvas", 0);
  // Pop-ups shown while the pointer rests on something draw above every panel, the chart
  // beside the aids panel included.
  parts.popups = &ui.canvas("KitPopups", 1);
  // Creation order is drawing order: the instruments first, the menus and dialogs on top.
  KitDashboardBuilder::build(ui, parts);
  KitPanelsBuilder::build(ui, parts);
  KitDriverControlsBuilder::build(ui, parts);
  SceneObject& overlay = KitMenuBuilder::build(ui, parts);
  KitSetupDialogBuilder::build(ui, parts);
  KitInputDialogBuilder::build(ui, parts);
  KitConfigDialogBuilder::build(ui, parts);
  KitHelpDialogBuilder::build(ui, parts);
  KitMenuBuilder::buildTopPanels(ui, parts);
  KitMenuBuilder::wireOverlay(overlay, parts);
}

}  // namespace g51
