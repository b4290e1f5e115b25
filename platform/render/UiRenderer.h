#pragma once
// Draws a UiBatch over the 3D view: blended, no depth, the atlas as the only texture.
// Solid areas and distance-field edges go out in separate runs (UiLayers), so only the
// pixels of glyphs, rims and sprites pay for a texture lookup; a plain HUD is two draw
// calls. Needs a current GL ES 3.0 context.
#include <GLES3/gl3.h>

#include <memory>
#include <vector>

#include "platform/render/FrameStats.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiBatch.h"
#include "platform/render/UiLayers.h"

namespace g51 {

class UiRenderer {
 public:
  explicit UiRenderer(const UiAtlas& atlas);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Draws `batch` laid out on a canvas of `canvasSize` units stretched over the
  /// `widthPx` x `heightPx` viewport.
  void draw(const UiBatch& batch, Vec2 canvasSize, int widthPx, int heightPx, int originX = 0, int originY = 0);
  const FrameStats& stats() const { return stats_; }

 private:
  const UiAtlas& atlas_;
  std::unique_ptr<ShaderProgram> solidProgram_, edgeProgram_;
  UiLayers layers_;
  std::vector<UiVertex> arranged_;
  std::vector<UiRun> runs_;
  GLuint texture_ = 0, vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;
  FrameStats stats_;
};

}  // namespace g51
