#pragma once
// Draws the face of a round or elliptical dial (speedometer, rev counter): main marks with
// number labels, secondary marks between them and an optional red zone of close red marks.
// It copies four template widgets into a container "_Gauge Elements" under its own UI element,
// placing and turning each copy along the ellipse. No needle and no vehicle data.
//
// Angles are degrees: 0 points from the centre straight down and angles grow clockwise on
// screen (90 left, 180 up, 270 right). Lengths and margins are in the element's local units; a
// negative margin puts the element outside the ellipse.
#include "platform/core/Component.h"

namespace g51 {

class Bindings;
class Image;
class SceneObject;
class Text;

class Gauge : public Component {
 public:
  static constexpr const char* kClassName = "Gauge";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  static constexpr const char* kContainerName = "_Gauge Elements";

  float startAngle = 45;    ///< angle of the first main mark (value 0)
  float endAngle = 315;     ///< angle of the value fullRange
  float originX = 0.5f;     ///< ellipse centre, fraction of the width from the left edge
  float originY = 0.5f;     ///< ellipse centre, fraction of the height from the bottom edge
  float radiusX = 0.5f;     ///< fraction of the width
  float radiusY = 0.5f;     ///< fraction of the height
  float fullRange = 200;    ///< value at endAngle
  float mainIntervals = 20; ///< value between two main marks
  int secondaryMarksPerInterval = 1;
  float mainMarksLen = 8;
  float mainMarksMargin = -1;  ///< inward offset from the ellipse
  float secondaryMarksLen = 8;
  float secondaryMarksMargin = -1;
  float labelMargin = 10;        ///< inward offset of the labels, on both axes
  float labelValueDivisor = 1;   ///< label = value / this, rounded half to even
  bool drawRedZone = false;      ///< also keeps secondary marks out of the zone
  float redZoneStart = 160;
  float redZoneEnd = 200;
  int redZoneMarksPerInterval = 9;
  float redMarksLen = 8;
  float redMarksMargin = -1;
  Ref<Image> mainMark;       ///< templates, copied; a missing one skips its kind
  Ref<Image> secondaryMark;
  Ref<Text> markText;
  Ref<Image> redZoneMark;

  /// Clears and rebuilds the dial from the current fields and the element's current size.
  void Regenerate();
  /// Removes the container and everything under it at once (not at the end of the frame).
  void ClearGeneratedObjects();

 private:
  Image* InstantiateLine(SceneObject& parent, const Image& templateImage, float centerX, float centerY,
                         float radiusX, float radiusY, float angle, float length, float margin);
  Text* InstantiateText(SceneObject& parent, const Text& templateLabel, float centerX, float centerY,
                        float radiusX, float radiusY, float angle);
  /// The dial value at `angle`; NaN when the dial spans no angle.
  float valueAt(float angle) const;
  bool inRedZone(float value) const;
};

}  // namespace g51
