#pragma once
// Keeps the driving screen's four toggles (automatic gears, driving aids, stunt mode, level
// camera) across a restart and a new launch. At start it sets each toggle from its key; from
// then on every change is written at once. Each key stores the difference from a fresh
// install's toggle, so a key never written (0) means the toggle as it was built.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace g51 {

class Toggle;

class DriveTogglePrefs : public Component {
 public:
  static constexpr const char* kClassName = "DriveTogglePrefs";
  const char* className() const override { return kClassName; }

  Toggle* autoShiftToggle = nullptr;  ///< on unless "ManualGears" is 1
  Toggle* assistToggle = nullptr;     ///< on unless "AidsOff" is 1
  Toggle* stuntToggle = nullptr;      ///< on when "StuntMode" is 1
  Toggle* camToggle = nullptr;        ///< on when "LevelCamera" is 1

  void onEnable() override;
  void onStart() override;
  void onDisable() override;

 private:
  struct Binding {
    Toggle* toggle;
    const char* key;
    bool storedMeansOn;  ///< a stored 1 means the toggle is on (else: off)
  };
  std::array<Binding, 4> bindings() const;
  std::array<EventHandle, 4> handles_{};
  std::array<Toggle*, 4> attached_{};
};

}  // namespace g51
