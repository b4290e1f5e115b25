/*
 * Samples the simulated vehicle into a time-ordered queue and turns the part in view into graph
 * lines. onUpdate() drives both halves: record() appends when simulated time has moved on, then
 * draw() rebuilds labels and lines if what they were made from has changed. The buttons only alter
 * the view, the program or the recording flag, so their effect appears at the next draw. Time
 * order in the queue matters, because drawLines() finds the visible range by binary search.
 */
#include "platform/vehicle_sim/TelemetryChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "platform/core/LiveRef.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/LineGraph.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle_sim/SimVehicle.h"

namespace g51 {

namespace {

using Bus = VehicleStateBus;

// Indexed by Channel, so the order must follow that enum. The legend texts in drawLabels() name
// these colours and have to change with them.
const Color kColors[TelemetryChart::kChannels] = {
    Color::hex("#FF8A1F"), Color::hex("#4FC3F7"), Color::hex("#66BB6A"), Color::hex("#EF5350"),
    Color::hex("#FFEE58"), Color::hex("#F48FB1"), Color::hex("#FAFAFA"), Color::hex("#C6FF00"),
    Color::hex("#FFB300"), Color::hex("#42A5F5"), Color::hex("#AB47BC"), Color::hex("#26A69A")};

constexpr double kSlipRange = 0.5;  // the slip lines show -0.5 .. 0.5
constexpr double kMinWindow = 2.5;  // s

}  // namespace

const char* TelemetryChart::programName(Program p) {
  switch (p) {
    case All: return "ALL";
    case SpeedAndRevs: return "SPEED + RPM";
    case Pedals: return "PEDALS";
    case WheelSlip: return "WHEEL SLIP";
    case Aids: return "AIDS";
    case kPrograms: break;
  }
  return "-";
}

// Keeps the listener's handle with its button so that onDisable() can take it off again. A button
// that is not set is skipped, which makes each one optional.
void TelemetryChart::attach(const Ref<Button>& button, std::function<void()> action) {
  if (!isLive(button)) return;
  attached_.push_back({button, button->onClick.addListener(std::move(action))});
}

void TelemetryChart::onEnable() {
  if (!vehicle && attached()) vehicle = object().getComponentInParent<SimVehicle>();
  attach(program, [this] { nextProgram(); });
  attach(startStop, [this] { toggleRecording(); });
  attach(reset, [this] { clear(); });
  // window_ is read at the press, so a pan moves by a quarter of the time shown at that moment: 5
  // s at full width, 1.25 s when zoomed to 5 s.
  attach(panLeft, [this] { pan(-window_ / 4, 0); });
  attach(panRight, [this] { pan(window_ / 4, 0); });
  attach(panUp, [this] { pan(0, 0.1); });
  attach(panDown, [this] { pan(0, -0.1); });
  attach(zoomHorizIn, [this] { zoomTime(0.5); });
  attach(zoomHorizOut, [this] { zoomTime(2); });
  attach(zoomVertIn, [this] { zoomValues(2); });
  attach(zoomVertOut, [this] { zoomValues(0.5); });
  attach(windowSize, [this] { toggleSize(); });
}

// The listeners capture this, so they must not outlive the enabled state. Emptying the list also
// keeps a later onEnable() from leaving two listeners on a button.
void TelemetryChart::onDisable() {
  for (Attached& a : attached_)
    if (isLive(a.button)) a.button->onClick.removeListener(a.handle);
  attached_.clear();
}

SimVehicle* TelemetryChart::liveVehicle() const { return isLive(vehicle) ? vehicle.get() : nullptr; }

// Wraps from Aids back to All, since kPrograms is the count of the sets.
void TelemetryChart::nextProgram() { program_ = static_cast<Program>((program_ + 1) % kPrograms); }

void TelemetryChart::toggleRecording() { recording_ = !recording_; }

// Resets recording and view but leaves the program, the recording flag and lastTime_ alone, so the
// next sample waits until simulated time advances.
void TelemetryChart::clear() {
  samples_.clear();
  window_ = kHistorySeconds;
  offset_ = 0;
  scale_ = 1;
  lift_ = 0;
}

void TelemetryChart::pan(double seconds, double vertical) {
  // Right pans toward the newest sample; the view stays within the recording.
  offset_ = std::clamp(offset_ - seconds, 0.0, kHistorySeconds - window_);
  // A lift of 1 moves the lines by the full height of the chart.
  lift_ = std::clamp(lift_ + vertical, -1.0, 1.0);
}

void TelemetryChart::zoomTime(double factor) {
  window_ = std::clamp(window_ * factor, kMinWindow, kHistorySeconds);
  // The right edge stays put unless the wider window would reach past the history: 5 s shown at
  // offset 15 becomes 10 s at offset 10.
  offset_ = std::clamp(offset_, 0.0, kHistorySeconds - window_);
}

void TelemetryChart::zoomValues(double factor) { scale_ = std::clamp(scale_ * factor, 1.0, 8.0); }

void TelemetryChart::toggleSize() {
  large_ = !large_;
  if (isLive(area)) area->sizeDelta.y = large_ ? largeHeight : smallHeight;
}

double TelemetryChart::latest(Channel channel) const {
  // The channel is checked before it indexes the array, so kChannels itself also gives 0.
  if (samples_.empty() || channel < 0 || channel >= kChannels) return 0;
  return samples_.back().value[channel];
}

// Appends one sample and drops those more than kHistorySeconds older than it. The caller must make
// sure time has advanced, or the queue loses its order.
void TelemetryChart::record(const SimVehicle& v) {
  const SimVehicleModel& m = v.model();
  const VehicleStateBus& bus = v.bus();
  Sample s;
  s.time = v.simulationTime();
  s.value[Speed] = static_cast<float>(m.forwardSpeed() * 3.6);
  s.value[EngineRpm] = static_cast<float>(m.engineRpm());
  s.value[Throttle] = static_cast<float>(bus.read(Bus::kInputChannel, Bus::kThrottle) / double(Bus::kInputScale));
  s.value[Brake] = static_cast<float>(bus.read(Bus::kInputChannel, Bus::kBrake) / double(Bus::kInputScale));
  // Relies on the four slip channels being consecutive in the enum, in the model's wheel order.
  for (int w = 0; w < 4; ++w) s.value[SlipFL + w] = static_cast<float>(m.wheelSlip(w));
  // Same order as the channels Abs, Tcs, Esc, Asr, which the next loop reaches by offset from Abs.
  const int acting[4] = {Bus::kAbsActing, Bus::kTcsActing, Bus::kEscActing, Bus::kAsrActing};
  for (int a = 0; a < 4; ++a) s.value[Abs + a] = bus.read(Bus::kVehicleChannel, acting[a]) != 0 ? 1.0f : 0.0f;
  samples_.push_back(s);
  while (!samples_.empty() && samples_.front().time < s.time - kHistorySeconds) samples_.pop_front();
}

std::size_t TelemetryChart::shownChannels(Channel (&out)[kChannels]) const {
  auto list = [&out](std::initializer_list<Channel> channels) {
    std::size_t n = 0;
    for (Channel c : channels) out[n++] = c;
    return n;
  };
  switch (program_) {
    case SpeedAndRevs: return list({Speed, EngineRpm});
    case Pedals: return list({Throttle, Brake});
    case WheelSlip: return list({SlipFL, SlipFR, SlipRL, SlipRR});
    case Aids: return list({Abs, Tcs, Esc, Asr});
    default: break;
  }
  // Reached for All: every channel in enum order.
  for (int c = 0; c < kChannels; ++c) out[c] = static_cast<Channel>(c);
  return kChannels;
}

TelemetryChart::LineMap TelemetryChart::lineMap(Channel c) const {
  // The channel's 0..1 height before the view: a straight map of the value, the slips
  // clamped to their range first.
  LineMap m;
  switch (c) {
    case Speed: m.scale = 1 / speedRangeKmh; break;
    case EngineRpm: m.scale = 1 / rpmRange; break;
    case Throttle:
    case Brake: break;
    case SlipFL:
    case SlipFR:
    case SlipRL:
    case SlipRR:
      m.low = -kSlipRange;
      m.high = kSlipRange;
      // Maps -0.5 to 0, no slip to 0.5 and 0.5 to 1.
      m.scale = 0.5 / kSlipRange;
      m.offset = 0.5;
      break;
    default: {
      // The aids as steps, one level each, stacked from the bottom: off low, acting raised.
      const int k = c - Abs;
      // Alone, the four aids fill the height; among all channels they keep to the lowest 0.32 of
      // it.
      const double band = program_ == Aids ? 0.25 : 0.08;
      m.scale = band * 0.6;
      // In the Aids program Tcs (k = 1) lies at 0.2875 when off and 0.4375 when acting, which
      // leaves a gap below the next band.
      m.offset = band * (k + 0.15);
      break;
    }
  }
  // Then the view: the vertical zoom about the middle and the pan.
  m.offset = (m.offset - 0.5) * scale_ + 0.5 + lift_;
  // Scale and offset must be zoomed together to keep the middle fixed: at zoom 2 and no lift, a
  // height of 0.5 stays and 0.75 goes to 1.
  m.scale *= scale_;
  return m;
}

void TelemetryChart::draw() {
  // The labels change only with the view; the lines with every sample.
  const LegendKey key{program_, window_, offset_ > 0, recording_};
  const bool viewChanged = !(key == legendKey_);
  if (viewChanged) {
    legendKey_ = key;
    drawLabels();
  }
  // The newest time is needed beside the count, which can stay the same when one sample enters as
  // another leaves. An empty recording uses -1, distinct from the fresh key's -2.
  const LinesKey lines{samples_.size(), samples_.empty() ? -1.0 : samples_.back().time, program_, window_, offset_,
                       scale_, lift_};
  if (!(lines == linesKey_)) {
    linesKey_ = lines;
    drawLines();
  }
}

void TelemetryChart::drawLabels() {
  char text[200];
  std::snprintf(text, sizeof text, "%s   %.1f s shown%s%s", programName(program_), window_,
                offset_ > 0 ? ", panned back" : "", recording_ ? "" : "   (stopped)");
  if (isLive(legend)) {
    std::string line = text;
    switch (program_) {
      case All: line += "\nspeed, rpm, throttle, brake, slip per wheel, aids (steps at the bottom)"; break;
      case SpeedAndRevs: line += "\nspeed (orange) 0-" + std::to_string(int(speedRangeKmh)) + " km/h, engine (blue) 0-" +
                                 std::to_string(int(rpmRange)) + " rpm"; break;
      case Pedals: line += "\nthrottle (green), brake (red), 0-100 %"; break;
      case WheelSlip: line += "\nslip -0.5..0.5: FL yellow, FR pink, RL white, RR lime"; break;
      case Aids: line += "\nfrom the bottom: ABS, TCS, ESC, ASR (raised while acting)"; break;
      case kPrograms: break;
    }
    legend->text = line;
  }
  if (isLive(startStopText)) startStopText->text = recording_ ? stopText : startText;
}

void TelemetryChart::drawLines() {
  if (!isLive(graph)) return;
  Channel channels[kChannels];
  const std::size_t lines = shownChannels(channels);
  graph->series.resize(lines);
  // Without samples the window ends at 0, no sample is found and each line is left with no points.
  const double right = samples_.empty() ? 0 : samples_.back().time - offset_;
  const double left = right - window_;
  // The samples in view, thinned to at most kMaxPointsPerLine points a line. They are picked
  // and placed in time once for all the lines: the lines are redrawn in every frame the
  // simulation moves, so each line only maps its own values.
  auto first = std::lower_bound(samples_.begin(), samples_.end(), left,
                                [](const Sample& s, double t) { return s.time < t; });
  auto last = std::upper_bound(first, samples_.end(), right, [](double t, const Sample& s) { return t < s.time; });
  const auto count = static_cast<size_t>(std::distance(first, last));
  // Rounded up so the limit holds: 1200 samples give a stride of 5 and 240 points, 1201 give 6 and
  // 201 points.
  const size_t stride = std::max<size_t>(1, (count + kMaxPointsPerLine - 1) / kMaxPointsPerLine);
  picked_.clear();
  pickedX_.clear();
  for (size_t k = 0; k < count; k += stride) {
    const Sample& s = *(first + static_cast<std::ptrdiff_t>(k));
    // Pointers into the queue stay valid here because nothing is added or removed while drawing.
    picked_.push_back(&s);
    pickedX_.push_back(static_cast<float>((s.time - left) / window_));
  }
  for (size_t i = 0; i < lines; ++i) {
    const Channel c = channels[i];
    LineGraph::Series& line = graph->series[i];
    line.color = kColors[c];
    line.width = c <= EngineRpm ? 2.5f : 1.8f;
    line.points.resize(picked_.size());
    const LineMap m = lineMap(c);
    for (size_t k = 0; k < picked_.size(); ++k) {
      // Clamped in the channel's own units, before scaling. Only the slips have real limits, so a
      // speed above speedRangeKmh maps above 1.
      const double v = std::clamp(static_cast<double>(picked_[k]->value[c]), m.low, m.high);
      line.points[k] = {pickedX_[k], static_cast<float>(v * m.scale + m.offset)};
    }
  }
}

void TelemetryChart::onUpdate() {
  if (SimVehicle* v = liveVehicle()) {
    const double t = v->simulationTime();
    // The view is kept. Nothing is recorded in this frame, as t is not above lastTime_; sampling
    // resumes once time passes the new start.
    if (t < lastTime_) samples_.clear();  // a new run of the simulation
    if (recording_ && t > lastTime_) record(*v);
    // Updated even while stopped, so a restart of the simulation is still noticed then.
    lastTime_ = t;
  }
  if (isLive(graph) && graph->object().activeInHierarchy()) draw();
}

}  // namespace g51
