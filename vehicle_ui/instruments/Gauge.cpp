#include "vehicle_ui/instruments/Gauge.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Bindings.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Format.h"
#include "platform/math/Vec.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/core/LiveRef.h"

namespace g51 {

namespace {

constexpr float kTolerance = 0.0001f;  ///< a value this close to a bound counts as on it
/// More main marks than this is a scene mistake (a tiny interval); the dial stays empty
/// rather than filling memory with marks.
constexpr float kMaxMainSteps = 10000;

/// Division with IEEE results spelt out, so a zero divisor from scene data gives inf or NaN
/// instead of relying on the division itself.
float divide(float a, float b) {
  if (b != 0) return a / b;
  if (a == 0 || std::isnan(a)) return std::numeric_limits<float>::quiet_NaN();
  return std::copysign(std::numeric_limits<float>::infinity(), a) * std::copysign(1.0f, b);
}

std::string twoDigits(long long n) { return formatNumber(static_cast<double>(n), "00"); }

RectTransform& rectOf(SceneObject& o) {
  if (auto* rt = o.getComponent<RectTransform>()) return *rt;
  return o.addComponent<RectTransform>();
}

/// Places the pivot of `rt` at `local`, measured from its parent's pivot, whatever the anchors.
void setLocalPosition(RectTransform& rt, Vec2 local) {
  Rect pr = rt.parentRect();
  float ax = rt.anchorMin.x + (rt.anchorMax.x - rt.anchorMin.x) * rt.pivot.x;
  float ay = rt.anchorMin.y + (rt.anchorMax.y - rt.anchorMin.y) * rt.pivot.y;
  rt.anchoredPosition = {local.x - (pr.x + ax * pr.width), local.y - (pr.y + ay * pr.height)};
}

}  // namespace

void Gauge::registerBindings(Bindings& b) {
  b.add<Gauge>("Regenerate", &Gauge::Regenerate);
  b.add<Gauge>("ClearGeneratedObjects", &Gauge::ClearGeneratedObjects);
}

void Gauge::ClearGeneratedObjects() {
  if (SceneObject* container = object().findChild(kContainerName)) scene().destroyImmediate(*container);
}

float Gauge::valueAt(float angle) const {
  return divide(fullRange * (angle - startAngle), endAngle - startAngle);
}

bool Gauge::inRedZone(float value) const {
  return value >= redZoneStart - kTolerance && value <= redZoneEnd + kTolerance;
}

void Gauge::Regenerate() {
  auto* own = object().getComponent<RectTransform>();
  if (!own) return;  // not a UI element: nothing to measure the dial against
  Rect gaugeRect = own->rect();
  ClearGeneratedObjects();

  SceneObject& container = scene().createObject(kContainerName, &object());
  RectTransform& box = container.addComponent<RectTransform>();
  container.setAsFirstSibling();  // behind the gauge's other children, such as a needle
  container.setLocalScale({1, 1, 1});
  box.pivot = {0, 0};
  container.setLocalPosition({0, 0, 0});
  box.setInsetAndSizeFromParentEdge(RectEdge::Left, 0, gaugeRect.width);
  box.setInsetAndSizeFromParentEdge(RectEdge::Bottom, 0, gaugeRect.height);

  Rect r = box.rect();
  float cx = r.width * originX, cy = r.height * originY;
  float rx = r.width * radiusX, ry = r.height * radiusY;

  float steps = divide(fullRange, mainIntervals);
  long long count = 0;
  if (std::isfinite(steps) && steps > -1 && steps <= kMaxMainSteps)
    count = static_cast<long long>(std::trunc(steps)) + 1;
  float step = steps != 0 ? divide(endAngle - startAngle, steps) : 0;

  if (drawRedZone && isLive(redZoneMark)) {
    float redStep = divide(step, static_cast<float>(redZoneMarksPerInterval) + 1);
    for (long long i = 0; i < count; ++i) {
      for (long long k = 1; k <= redZoneMarksPerInterval; ++k) {
        float angle = startAngle + step * static_cast<float>(i) + redStep * static_cast<float>(k);
        if (!inRedZone(valueAt(angle))) continue;
        Image* mark = InstantiateLine(container, *redZoneMark, cx, cy, rx, ry, angle, redMarksLen, redMarksMargin);
        mark->object().setName("_Gauge RZ " + twoDigits(i) + " " + twoDigits(k));
      }
    }
  }

  // Which way the dial runs, so "beyond the end" holds for dials drawn either way round.
  float direction = endAngle >= startAngle ? 1.0f : -1.0f;
  for (long long j = 0; j < count; ++j) {
    float angle = startAngle + step * static_cast<float>(j);
    if (isLive(mainMark)) {
      Image* mark = InstantiateLine(container, *mainMark, cx, cy, rx, ry, angle, mainMarksLen, mainMarksMargin);
      mark->object().setName("_Gauge MM " + twoDigits(j) + " " +
                             formatNumber(mainIntervals * static_cast<float>(j), "0.0"));
    }
    if (isLive(secondaryMark) && secondaryMarksPerInterval >= 1) {
      float secondaryStep = divide(step, static_cast<float>(secondaryMarksPerInterval) + 1);
      for (long long k = 1; k <= secondaryMarksPerInterval; ++k) {
        float a = angle + secondaryStep * static_cast<float>(k);
        if ((a - endAngle) * direction > kTolerance) continue;
        if (drawRedZone && inRedZone(valueAt(a))) continue;
        Image* mark = InstantiateLine(container, *secondaryMark, cx, cy, rx, ry, a, secondaryMarksLen,
                                      secondaryMarksMargin);
        mark->object().setName("_Gauge SM " + twoDigits(j) + "-" + intText(k));
      }
    }
    if (isLive(markText)) {
      Text* label = InstantiateText(container, *markText, cx, cy, rx, ry, angle);
      label->text = intText(roundToEven(divide(mainIntervals * static_cast<float>(j), labelValueDivisor)));
      label->object().setName("_Gauge LB " + twoDigits(j) + " " + label->text);
    }
  }
}

Image* Gauge::InstantiateLine(SceneObject& parent, const Image& templateImage, float centerX, float centerY,
                              float radiusX, float radiusY, float angle, float length, float margin) {
  float s = std::sin(angle * kDegToRad), c = std::cos(angle * kDegToRad);
  SceneObject& copy = scene().clone(templateImage.object(), &parent);
  RectTransform& rt = rectOf(copy);
  setLocalPosition(rt, {centerX - (radiusX - margin) * s, centerY - (radiusY - margin) * c});
  copy.setLocalEulerAngles({0, 0, -angle});  // the mark's vertical axis along the radius
  rt.setSizeWithCurrentAnchors(1, length);
  if (auto* image = copy.getComponent<Image>()) return image;
  return &copy.addComponent<Image>();
}

Text* Gauge::InstantiateText(SceneObject& parent, const Text& templateLabel, float centerX, float centerY,
                             float radiusX, float radiusY, float angle) {
  float s = std::sin(angle * kDegToRad), c = std::cos(angle * kDegToRad);
  // Whole units keep the text crisp.
  float x = static_cast<float>(roundToEven(centerX - s * (radiusX - labelMargin)));
  float y = static_cast<float>(roundToEven(centerY - c * (radiusY - labelMargin)));
  SceneObject& copy = scene().clone(templateLabel.object(), &parent);
  RectTransform& rt = rectOf(copy);
  // The label's edge facing the rim sits on the point; the text reaches toward the centre.
  rt.pivot = {(1 - s) * 0.5f, (1 - c) * 0.5f};
  setLocalPosition(rt, {x, y});
  if (auto* label = copy.getComponent<Text>()) return label;
  return &copy.addComponent<Text>();
}

}  // namespace g51
