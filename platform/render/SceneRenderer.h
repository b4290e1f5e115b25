#pragma once
// Draws a Runtime's active scene: every active MeshRenderer through the enabled Camera
// with the highest depth, then the UI of every Canvas in the order the event system hits
// it (so what is drawn on top is what takes the pointer). Images take their sprite, fill
// and the tint of a Selectable aiming at them; text is DejaVu Sans (or the given font),
// wrapped to its rectangle; children of a scroll view's viewport are clipped to it.
// Needs a current GL ES 3.0 context for its whole life.
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/render/Font.h"
#include "platform/render/FrameStats.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiBatch.h"
#include "platform/render/UiRenderer.h"

namespace g51 {

class MeshRenderer;
class Runtime;
class Scene;

class SceneRenderer {
 public:
  /// Throws std::runtime_error when the font cannot be read. With the default font the
  /// bold face is DejaVu Sans Bold beside it; another font serves for both.
  explicit SceneRenderer(const std::string& fontPath = kDefaultFontPath);
  ~SceneRenderer();

  /// Draws the scene into the current framebuffer of runtime.screen()'s size.
  void render(Runtime& runtime);

  MeshLibrary& meshes() { return *meshes_; }
  /// Sun, ambient and fog; the sky colours follow the camera's background each frame.
  SceneLighting& lighting() { return lighting_; }
  /// The light inside a closed room (a camera with a room box): its lamps instead of the sun.
  SceneLighting& indoorLighting() { return indoorLighting_; }
  static SceneLighting defaultIndoorLighting();
  /// The last frame: 3D and UI together.
  FrameStats stats() const;
  Renderer& renderer() { return *renderer_; }

 private:
  void drawMeshes(Scene& scene, const Screen::Viewport& viewport);
  /// Every particle as a camera-facing copy of its system's shape.
  void drawParticles(Scene& scene, const RenderCamera& view);
  void drawUi(Runtime& runtime);

  std::unique_ptr<Font> font_, bold_;
  std::unique_ptr<UiAtlas> atlas_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<MeshLibrary> meshes_;
  std::unique_ptr<UiBatch> batch_;
  std::unique_ptr<MeshRenderer> particleShape_;  ///< the key a particle shape is built and cached by
  SceneLighting lighting_;
  SceneLighting indoorLighting_;
};

}  // namespace g51
