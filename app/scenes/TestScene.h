#pragma once
// A small scene with no game content, for the runner's own tests: a button that adds to a
// stored counter, its label, an inactive object and two objects to move between.
#include "platform/core/Component.h"

namespace g51 {

class Bindings;
class Scene;
class Text;

class TestCounter : public Component {
 public:
  static constexpr const char* kClassName = "TestCounter";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  Text* label = nullptr;
  /// Adds `n` to the stored "count" and shows it.
  void Add(int n);
  /// Shows or hides the object named "Hidden".
  void Reveal(bool show);
  void onStart() override;

 private:
  void refresh();
};

void buildTestScene(Scene& scene);

}  // namespace g51
