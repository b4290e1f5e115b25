#pragma once
// Draws a UiBatch over the 3D view: blended, no depth, the atlas as the only texture,
// so a whole frame's UI is a single draw call. Needs a current GL ES 3.0 context.
#include <GLES3/gl3.h>

#include <memory>

#include "platform/render/FrameStats.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/UiAtlas.h"
#include "platform/render/UiBatch.h"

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
  std::unique_ptr<ShaderProgram> program_;
  GLuint texture_ = 0, vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;
  FrameStats stats_;
};

}  // namespace g51
