#pragma once
// The instrument cluster at the bottom centre of the kit scene: a speedometer (km/h, with a
// red zone) and a rev counter (red from the engine's rev limit) whose faces the gauge
// generator draws, their needles, the nine warning lamps, the gear and mph labels, and the
// shift hint between the dials.
namespace g51 {

class Dashboard;
class Gauge;
class Image;
class SceneObject;
class Text;
class UiBuilder;
struct KitSceneParts;
struct Vec2;

class KitDashboardBuilder {
 public:
  /// Scale of the rev counter's face: labels in thousands of rpm.
  static constexpr float kRevCounterTopRpm = 8000;
  /// km/h between the speedometer's main marks; its range is the car's top speed rounded up
  /// to the next of them.
  static constexpr float kSpeedometerMarkKmh = 20;
  /// The speedometer's range for a car reaching `topSpeedKmh`.
  static float speedometerTopKmh(double topSpeedKmh);

  static void build(UiBuilder& ui, KitSceneParts& parts);

 private:
  struct Templates {
    Image* mainMark = nullptr;
    Image* secondaryMark = nullptr;
    Text* markText = nullptr;
    Image* redZoneMark = nullptr;
  };
  static Templates buildTemplates(UiBuilder& ui, SceneObject& canvas);
  /// A round face with its bezel, a Gauge drawing it, a caption, and the needle (named
  /// `needleName`) on top; returns the face.
  static SceneObject& dial(UiBuilder& ui, SceneObject& cluster, const char* faceName, const char* needleName,
                           const char* caption, Vec2 anchor, float x, const Templates& t);
  static void buildLamps(UiBuilder& ui, SceneObject& cluster, Dashboard& dashboard);
  static void buildCentre(UiBuilder& ui, SceneObject& cluster, Dashboard& dashboard, KitSceneParts& parts);
  static void configureSpeedometer(Gauge& g, float topKmh);
  static void configureRevCounter(Gauge& g, float revLimitRpm);
};

}  // namespace g51
