#pragma once
// Configuration of the telemetry chart's toolbar. The kit gives it no behaviour of its own;
// the menu overlay deactivates the object that carries it and watches whether it is active.
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace g51 {

class SceneObject;
class Text;

class TelemetryChartToolbar : public Component {
 public:
  static constexpr const char* kClassName = "TelemetryChartToolbar";
  const char* className() const override { return kClassName; }

  Color onPressColor = Color::hex("#838383");
  Ref<SceneObject> program;
  Ref<SceneObject> startStop;
  Ref<SceneObject> panLeft;
  Ref<SceneObject> panRight;
  Ref<SceneObject> panUp;
  Ref<SceneObject> panDown;
  Ref<SceneObject> zoomHorizIn;
  Ref<SceneObject> zoomHorizOut;
  Ref<SceneObject> zoomVertIn;
  Ref<SceneObject> zoomVertOut;
  Ref<SceneObject> reset;
  Ref<SceneObject> windowSize;
  Ref<SceneObject> close;
  Ref<Text> startStopText;
  Ref<Text> windowSizeText;
  std::string startText = "START";
  std::string stopText = "STOP";
  std::string maximizeText = "\xEF\x81\xA5";  ///< U+F065, a maximise icon in the label's icon font
  std::string minimizeText = "\xEF\x81\xA6";  ///< U+F066, a minimise icon
};

}  // namespace g51
