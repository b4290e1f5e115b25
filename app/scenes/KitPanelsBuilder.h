#pragma once
// The kit's side panels: the input monitor's ten bars (bottom left) and the driving-aids
// panel with its five multi-state toggles, hover hints and a colour legend (left).
namespace g51 {

class MultiToggle;
class SceneObject;
class Text;
class UiBuilder;
struct KitSceneParts;

class KitPanelsBuilder {
 public:
  static void build(UiBuilder& ui, KitSceneParts& parts);

 private:
  static void buildInputMonitor(UiBuilder& ui, KitSceneParts& parts);
  static void buildAidsPanel(UiBuilder& ui, KitSceneParts& parts);
  static MultiToggle& aidToggle(UiBuilder& ui, SceneObject& panel, const char* name, const char* caption,
                                const char* hint, float y, Text& hintText);
};

}  // namespace g51
