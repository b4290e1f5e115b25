#pragma once
// A live chart of the simulated vehicle over the last 20 s of simulated time: speed, engine
// speed, throttle and brake, the slip of each wheel and the aids acting. It records while
// running (a sample each frame the simulation has advanced, whether the chart is shown or
// not) and draws the chosen channel set into a LineGraph whenever that is shown.
//
// The toolbar's buttons, all optional: `program` steps through the channel sets, `startStop`
// stops and restarts the recording (its label says what a press does), `reset` clears the
// recording and the view, the pan buttons move the view back in time and up or down, the
// zoom buttons halve or double the time shown (2.5 to 20 s) and the vertical scale (1 to
// 8 times), `windowSize` switches the chart area between its two heights.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"

namespace g51 {

class Button;
class LineGraph;
class RectTransform;
class SimVehicle;
class Text;

class TelemetryChart : public Component {
 public:
  static constexpr const char* kClassName = "TelemetryChart";
  const char* className() const override { return kClassName; }

  /// What one sample holds.
  enum Channel { Speed, EngineRpm, Throttle, Brake, SlipFL, SlipFR, SlipRL, SlipRR, Abs, Tcs, Esc, Asr, kChannels };
  /// The sets the program button steps through; All first.
  enum Program { All, SpeedAndRevs, Pedals, WheelSlip, Aids, kPrograms };
  static constexpr double kHistorySeconds = 20;
  static constexpr int kMaxPointsPerLine = 240;  ///< drawn; the recording keeps every sample

  Ref<SimVehicle> vehicle;  ///< set in the scene, or found on this object or a parent
  Ref<LineGraph> graph;     ///< where the lines go
  Ref<Text> legend;         ///< names the channels shown and their scales
  Ref<Text> startStopText;
  Ref<RectTransform> area;  ///< the chart panel, resized by windowSize
  Ref<Button> program, startStop, reset, panLeft, panRight, panUp, panDown, zoomHorizIn, zoomHorizOut, zoomVertIn,
      zoomVertOut, windowSize;
  std::string startText = "START";
  std::string stopText = "STOP";
  float smallHeight = 200, largeHeight = 420;  ///< canvas units of `area`
  double speedRangeKmh = 240;                  ///< top of the speed line
  double rpmRange = 8000;                      ///< top of the engine speed line

  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

  // What the buttons do, callable from code too.
  void nextProgram();
  void toggleRecording();
  void clear();
  void pan(double seconds, double vertical);
  void zoomTime(double factor);
  void zoomValues(double factor);
  void toggleSize();

  bool recording() const { return recording_; }
  Program currentProgram() const { return program_; }
  std::size_t sampleCount() const { return samples_.size(); }
  double shownSeconds() const { return window_; }
  /// The newest sample's value of `channel` (speed km/h, rpm, pedals 0..1, slip ratio,
  /// aids 0 or 1); 0 without samples.
  double latest(Channel channel) const;
  static const char* programName(Program p);

 private:
  struct Sample {
    double time = 0;  ///< s of simulated time
    float value[kChannels] = {};
  };
  SimVehicle* liveVehicle() const;
  void record(const SimVehicle& v);
  void draw();
  void drawLabels();
  void drawLines();
  /// The channels the program shows, into `out`; returns how many.
  std::size_t shownChannels(Channel (&out)[kChannels]) const;
  /// Where a value of a channel goes up the chart (0 bottom, 1 top, the view's zoom and pan
  /// applied): clamped to low..high, times scale, plus offset.
  struct LineMap {
    double low = -1e300, high = 1e300, scale = 1, offset = 0;
  };
  LineMap lineMap(Channel channel) const;
  void attach(const Ref<Button>& button, std::function<void()> action);

  std::deque<Sample> samples_;
  // Scratch of drawLines(), kept so a redraw allocates nothing: the samples picked for the
  // lines (valid only while drawing) and their places across the chart, 0..1.
  std::vector<const Sample*> picked_;
  std::vector<float> pickedX_;
  bool recording_ = true;
  Program program_ = All;
  double window_ = kHistorySeconds;  ///< s shown
  double offset_ = 0;                ///< s the view's right edge lies before the newest sample
  double scale_ = 1, lift_ = 0;      ///< vertical zoom and pan
  bool large_ = false;
  double lastTime_ = -1;
  struct LegendKey {
    int program = -1;
    double window = 0;
    bool panned = false, recording = false;
    bool operator==(const LegendKey&) const = default;
  };
  LegendKey legendKey_;  ///< what the labels were last written for
  struct LinesKey {
    std::size_t samples = 0;
    double newest = -2;
    int program = -1;
    double window = 0, offset = 0, scale = 0, lift = 0;
    bool operator==(const LinesKey&) const = default;
  };
  LinesKey linesKey_;  ///< what the lines were last drawn from
  struct Attached {
    Ref<Button> button;
    EventHandle handle;
  };
  std::vector<Attached> attached_;
};

}  // namespace g51
