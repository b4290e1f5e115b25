#pragma once
// The help dialog: four tabs down the left (Driving, Instruments, Controls, Menus) and the
// page each shows, switched by a GenericMenu; each page scrolls in its own view.
namespace g51 {

class UiBuilder;
struct KitSceneParts;

class KitHelpDialogBuilder {
 public:
  static void build(UiBuilder& ui, KitSceneParts& parts);
};

}  // namespace g51
