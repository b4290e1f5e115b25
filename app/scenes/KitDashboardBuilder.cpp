/*
 * Assembles the cluster in dependency order: mark templates first, then the panel with its
 * Dashboard component, the two dials, the lamps and the centre column. The Dashboard receives
 * pointers to the needles, labels and lamps as they are created, while each Gauge receives the
 * shared templates and its own scale. The vehicle in parts must already have a model with
 * settings, because the speedometer's range and the rev counter's red zone are computed from them.
 * Regenerate runs last, when both gauges are fully configured.
 */
#include "app/scenes/KitDashboardBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/scenes/KitSceneParts.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimVehicleController.h"
#include "app/scenes/KitWidgets.h"
#include "app/scenes/KitWorldBuilder.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle_sim/SimVehicle.h"
#include "platform/vehicle_sim/SimVehicleSettings.h"
#include "vehicle_ui/instruments/Dashboard.h"
#include "vehicle_ui/instruments/Gauge.h"
#include "vehicle_ui/instruments/ShiftIndicator.h"

namespace g51 {

namespace {

// With dials set 20 in from the sides of the 660-wide panel, the faces span 20 to 270 and 390 to
// 640. The 120 left between them is what the centre column has to fit into.
constexpr float kDial = 250;        ///< face diameter
constexpr Vec2 kCluster{660, 300};  ///< the cluster's panel

Image& markTemplate(UiBuilder& ui, SceneObject& holder, const char* name, Vec2 size, Color color) {
  Image& img = ui.panel(holder, name, Anchor::center, {0, 0}, size, color, false, "");
  // Replaces the pivot with the middle of the mark's bottom edge.
  img.object().getComponent<RectTransform>()->pivot = {0.5f, 0};  // the mark grows inward from the rim
  return img;
}

/// Both dials share one look: mark lengths, margins and the red zone's marks.
void applyDialStyle(Gauge& g) {
  // The three lengths here, 16, 9 and 12, equal the heights of the templates made in
  // buildTemplates. Change them together.
  g.mainMarksLen = 16;
  g.mainMarksMargin = 8;
  g.secondaryMarksLen = 9;
  g.secondaryMarksMargin = 8;
  g.labelMargin = 30;
  g.drawRedZone = true;
  g.redZoneMarksPerInterval = 4;
  g.redMarksLen = 12;
  g.redMarksMargin = 8;
}

}  // namespace

float KitDashboardBuilder::speedometerTopKmh(double topSpeedKmh) {
  // Rounds up to whole marks: 123 km/h gives ceil(6.15) = 7 marks and a 140 face, while exactly
  // 120 stays at 120. The floor of 1 km/h means a top speed of zero or below still yields one
  // interval, so the range is never zero.
  const double marks = std::ceil(std::max(topSpeedKmh, 1.0) / kSpeedometerMarkKmh);
  return static_cast<float>(marks) * kSpeedometerMarkKmh;
}

void KitDashboardBuilder::configureSpeedometer(Gauge& g, float topKmh) {
  // The range is a multiple of the main interval when it comes from speedometerTopKmh, so the last
  // main mark falls on the end of the scale. A 140 face has its red zone from 100 to 140.
  g.fullRange = topKmh;
  g.mainIntervals = kSpeedometerMarkKmh;
  g.secondaryMarksPerInterval = 1;
  applyDialStyle(g);
  // The last two intervals are red: the speeds the car reaches only flat out.
  g.redZoneStart = topKmh - 2 * kSpeedometerMarkKmh;
  g.redZoneEnd = topKmh;
}

void KitDashboardBuilder::configureRevCounter(Gauge& g, float revLimitRpm) {
  g.fullRange = kRevCounterTopRpm;
  g.mainIntervals = 1000;
  // Labels are divided by 1000, so the mark at 3000 rpm reads 3, in keeping with the "rpm x1000"
  // caption.
  g.labelValueDivisor = 1000;
  g.secondaryMarksPerInterval = 1;
  applyDialStyle(g);
  g.redZoneStart = revLimitRpm;  // the limiter cuts in here
  g.redZoneEnd = kRevCounterTopRpm;
}

KitDashboardBuilder::Templates KitDashboardBuilder::buildTemplates(UiBuilder& ui, SceneObject& canvas) {
  // Active templates under an inactive holder: hidden themselves, their copies show.
  SceneObject& holder = ui.rect(canvas, "GaugeTemplates", Anchor::center, {0, 0}, {10, 10});
  // Holds plain pointers to objects that live under the holder. Both gauges share them, so the
  // holder has to stay in the scene at least until the faces are drawn.
  Templates t;
  t.mainMark = &markTemplate(ui, holder, "mainMark", {4, 16}, KitTheme::text());
  t.secondaryMark = &markTemplate(ui, holder, "secondaryMark", {2, 9}, KitTheme::muted());
  t.redZoneMark = &markTemplate(ui, holder, "redZoneMark", {3, 12}, KitTheme::red());
  t.markText = &ui.label(holder, "markText", "0", Anchor::center, {0, 0}, {40, 20}, 15, TextAlign::MiddleCenter,
                         KitTheme::text(), true);
  // Only the holder is switched off. Deactivating the templates themselves would carry over to
  // their copies.
  holder.setActive(false);
  return t;
}

SceneObject& KitDashboardBuilder::dial(UiBuilder& ui, SceneObject& cluster, const char* faceName,
                                       const char* needleName, const char* caption, Vec2 anchor, float x,
                                       const Templates& t) {
  // The bezel is 12 wider than the face, so it must start 6 nearer the panel's edge to stay
  // concentric. On the left x goes from 20 to 14, on the right from -20 to -14, and the anchor's
  // side picks the sign. Vertically 8 against 14 does the same.
  ui.panel(cluster, std::string(faceName) + "Bezel", anchor, {x + (anchor.x > 0.5f ? 6 : -6), 8},
           {kDial + 12, kDial + 12}, KitTheme::bezel(), false, "circle");
  Image& face = ui.panel(cluster, faceName, anchor, {x, 14}, {kDial, kDial}, KitTheme::face(), false, "circle");
  SceneObject& f = face.object();
  auto& gauge = f.addComponent<Gauge>();
  gauge.mainMark = t.mainMark;
  gauge.secondaryMark = t.secondaryMark;
  gauge.markText = t.markText;
  gauge.redZoneMark = t.redZoneMark;
  ui.label(f, "Caption", caption, Anchor::center, {0, 42}, {120, 24}, 16, TextAlign::MiddleCenter, KitTheme::muted());
  // The needle turns about its pivot, which sits on the hub.
  Image& needle = ui.panel(f, needleName, Anchor::center, {0, 0}, {12, 112}, KitTheme::needle(), false, "needle");
  auto* nrt = needle.object().getComponent<RectTransform>();
  // The pivot at 0.12 of the 112 length leaves a tail of about 13 behind the hub and about 99 in
  // front, short of the face's radius of 125.
  nrt->pivot = {0.5f, 0.12f};
  // The position is that of the pivot, so zero puts the turning point, not the needle's middle, on
  // the centre of the face.
  nrt->anchoredPosition = {0, 0};
  // Added after the needle so that it covers the turning point.
  ui.panel(f, "Hub", Anchor::center, {0, 0}, {24, 24}, KitTheme::bezel(), false, "circle");
  return f;
}

void KitDashboardBuilder::buildLamps(UiBuilder& ui, SceneObject& cluster, Dashboard& d) {
  struct Lamp {
    // A pointer to member lets one loop fill nine different Dashboard fields. A new lamp needs its
    // field, a table row and the counts in the array type and the width below.
    Ref<SceneObject> Dashboard::*field;
    const char* name;
    const char* caption;
    Color color;
  };
  // Left to right: engine and brakes, the aids' warning, the retarder, then the locks.
  const std::array<Lamp, 9> lamps{{
      {&Dashboard::stalledSignal, "stalledSignal", "STALL", KitTheme::red()},
      {&Dashboard::handbrakeSignal, "handbrakeSignal", "BRAKE", KitTheme::red()},
      {&Dashboard::warningSignal, "warningSignal", "! AID", KitTheme::amber()},
      {&Dashboard::retarderSignal, "retarderSignal", "RETARD", KitTheme::blue()},
      {&Dashboard::fullDiffLockSignal, "fullDiffLockSignal", "FULL", KitTheme::amber()},
      {&Dashboard::axleDiffLockSignal, "axleDiffLockSignal", "AXLE", KitTheme::amber()},
      {&Dashboard::centerDiffLockSignal, "centerDiffLockSignal", "CTR", KitTheme::amber()},
      {&Dashboard::singleAxleDriveSignal, "singleAxleDriveSignal", "2WD", KitTheme::green()},
      {&Dashboard::singleAxleDiffLockSignal, "singleAxleDiffLockSignal", "2WD+L", KitTheme::amber()},
  }};
  const Vec2 size{62, 26};
  // Nine lamps and eight gaps take 558 + 48 = 606 of the 660 panel.
  const float gap = 6, width = 9 * size.x + 8 * gap;
  for (size_t i = 0; i < lamps.size(); ++i) {
    // Gives the lamp's centre measured from the middle of the row: -272 for the first, 0 for the
    // fifth and 272 for the ninth.
    const float x = -width * 0.5f + size.x * 0.5f + static_cast<float>(i) * (size.x + gap);
    // A dark slot marks where each lamp lights up.
    Image& slot =
        ui.panel(cluster, "LampSlot" + std::to_string(i), Anchor::top, {x, -10}, size, KitTheme::slot(), false);
    // The faint caption keeps an unlit lamp readable.
    ui.label(slot.object(), "Caption", lamps[i].caption, Anchor::center, {0, 0}, size, 14, TextAlign::MiddleCenter,
             Color{1, 1, 1, 0.18f}, true);
    // Same place and size as the slot and created after it, so a lit lamp covers the slot
    // completely.
    Image& lamp = ui.panel(cluster, lamps[i].name, Anchor::top, {x, -10}, size, lamps[i].color, false);
    ui.label(lamp.object(), "Caption", lamps[i].caption, Anchor::center, {0, 0}, size, 14, TextAlign::MiddleCenter,
             Color::hex("#101010"), true);
    lamp.object().setActive(false);  // the dashboard lights what the bus says
    d.*(lamps[i].field) = &lamp.object();
  }
}

// Stacks the column from the bottom up: shift caption at 26, hint at 52, gear window at 96 and
// gear caption at 196, none overlapping the next.
void KitDashboardBuilder::buildCentre(UiBuilder& ui, SceneObject& cluster, Dashboard& d, KitSceneParts& parts) {
  ui.label(cluster, "GearCaption", "GEAR", Anchor::bottom, {0, 196}, {110, 24}, 16, TextAlign::MiddleCenter,
           KitTheme::muted(), true);
  Image& window = ui.panel(cluster, "GearWindow", Anchor::bottom, {0, 96}, {100, 96}, KitTheme::face(), false);
  d.gearLabel = &ui.label(window.object(), "gearLabel", "-", Anchor::center, {0, 0}, {100, 96}, 64,
                          TextAlign::MiddleCenter, KitTheme::accent(), true);
  // The shift hint sits right under the gear: the two are read together.
  SceneObject& hint = ui.rect(cluster, "ShiftIndicator", Anchor::bottom, {0, 52}, {110, 36});
  auto& shift = hint.addComponent<ShiftIndicator>();
  shift.vehicleController = parts.controller;
  shift.text =
      &ui.label(hint, "text", "", Anchor::center, {0, 0}, {110, 36}, 26, TextAlign::MiddleCenter, Color::white(), true);
  ui.label(cluster, "ShiftCaption", "SHIFT", Anchor::bottom, {0, 26}, {110, 22}, 14, TextAlign::MiddleCenter,
           KitTheme::muted(), true);
}

void KitDashboardBuilder::build(UiBuilder& ui, KitSceneParts& parts) {
  SceneObject& canvas = *parts.canvas;
  const Templates t = buildTemplates(ui, canvas);
  Image& panel = ui.panel(canvas, "Dashboard", Anchor::bottom, {0, 8}, kCluster, KitTheme::panel(), false);
  SceneObject& cluster = panel.object();
  auto& d = cluster.addComponent<Dashboard>();
  d.vehicle = parts.vehicle;

  // The factor 3.6 turns metres per second into km/h: 30 m/s becomes 108 and gives a face up to
  // 120.
  const float topKmh = speedometerTopKmh(parts.vehicle->model().settings().estimatedTopSpeed() * 3.6);
  SceneObject& speedo = dial(ui, cluster, "Speedometer", "speedNeedle", "km/h", Anchor::bottomLeft, 20, t);
  configureSpeedometer(*speedo.getComponent<Gauge>(), topKmh);
  // The lookup is by name, so the string must match the needle name passed to dial.
  d.speedNeedle.needle = speedo.findChild("speedNeedle");
  // Must equal the gauge's fullRange, or the needle would not line up with the printed marks.
  d.speedNeedle.maxValue = topKmh;
  d.speedMphLabel = &ui.label(speedo, "speedMphLabel", "-", Anchor::bottom, {0, 30}, {110, 60}, 22,
                              TextAlign::MiddleCenter, KitTheme::text(), true);

  const float revLimit = static_cast<float>(parts.vehicle->model().settings().engine.revLimiterRpm);
  SceneObject& revs = dial(ui, cluster, "RevCounter", "rpmNeedle", "rpm x1000", Anchor::bottomRight, -20, t);
  configureRevCounter(*revs.getComponent<Gauge>(), revLimit);
  d.rpmNeedle.needle = revs.findChild("rpmNeedle");
  // The needle is scaled to the whole face, not to the rev limit, which only sets where the red
  // begins.
  d.rpmNeedle.maxValue = kRevCounterTopRpm;

  buildLamps(ui, cluster, d);
  buildCentre(ui, cluster, d, parts);

  // The faces are drawn once the layout above is final.
  speedo.getComponent<Gauge>()->Regenerate();
  revs.getComponent<Gauge>()->Regenerate();
}

}  // namespace g51
