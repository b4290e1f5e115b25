/*
 * Draws a UI batch with OpenGL ES, using one program for solid areas and one for distance-field
 * edges. The constructor uploads the whole atlas and records the vertex layout. Each draw then
 * sets state and uniforms, sends newly baked atlas rows, lets the layer sorter regroup the
 * triangles into runs, and issues one draw call per run. Vertices, runs and buffer capacity carry
 * over between frames, and a current GL context is needed from construction to destruction.
 */
#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace g51 {

namespace {

// Both programs share the vertex stage. The edge ramp is worked out per vertex from the
// triangle's distance slope: a distance value of 0.5 is the edge, and the ramp spans about
// a pixel on either side at whatever size the atlas is drawn.
constexpr char kUiVs[] = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEdgeSlope;
uniform vec2 uCanvas;
uniform float uPixelsPerUnit;
out vec2 vUv;
out vec4 vColor;
out vec2 vRamp;
void main() {
  vUv = aUv;
  vColor = aColor;
  float w = max(0.8 * aEdgeSlope / uPixelsPerUnit, 1.0 / 255.0);
  float k = 0.5 / w;
  vRamp = vec2(k, 0.5 - 0.5 * k);
  gl_Position = vec4(aPos / uCanvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr char kSolidFs[] = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Every texel is a distance value, 0.5 on the edge, so glyphs and discs keep a one-pixel
// soft edge at any size.
constexpr char kEdgeFs[] = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec2 vRamp;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  float a = clamp(texture(uAtlas, vUv).r * vRamp.x + vRamp.y, 0.0, 1.0);
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace

UiRenderer::UiRenderer(const UiAtlas& atlas)
    : atlas_(atlas),
      solidProgram_(std::make_unique<ShaderProgram>(kUiVs, kSolidFs)),
      edgeProgram_(std::make_unique<ShaderProgram>(kUiVs, kEdgeFs)) {
  int first = 0, last = 0;
  // Taking the range here marks these rows as sent, so the first draw uploads only glyphs baked
  // later.
  atlas.takeDirtyRows(first, last);  // all of it goes up now
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, u)));
  // GL_TRUE maps the bytes 0..255 to 0..1, so the shader receives 255 as 1.0.
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, rgba)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, edgeSlope)));
  glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
  glDeleteTextures(1, &texture_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::draw(const UiBatch& batch, Vec2 canvas, int w, int h, int x, int y) {
  stats_ = {};
  const auto& v = batch.vertices();
  // Returning before the dirty rows are taken leaves them pending for the next draw that has
  // vertices.
  if (v.empty()) return;
  glViewport(x, y, std::max(w, 1), std::max(h, 1));
  // Every vertex has depth 0, so overlap is settled by draw order alone. Culling is off because a
  // mirroring transform reverses a triangle's winding.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE so that coverage builds up: 0.5 over 0.5 gives 0.75, where GL_SRC_ALPHA
  // would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const float canvasW = std::max(canvas.x, 1.0f), canvasH = std::max(canvas.y, 1.0f);
  // Geometric mean of the two axis scales: 1920x1080 over a 1280x720 canvas gives 1.5.
  const float pixelsPerUnit =
      std::sqrt(static_cast<float>(std::max(w, 1)) / canvasW * static_cast<float>(std::max(h, 1)) / canvasH);
  // Uniform values belong to a program, so both need their own copy.
  for (const ShaderProgram* p : {solidProgram_.get(), edgeProgram_.get()}) {
    glUseProgram(p->id());
    glUniform2f(p->uniform("uCanvas"), canvasW, canvasH);
    glUniform1f(p->uniform("uPixelsPerUnit"), pixelsPerUnit);
  }
  glUseProgram(edgeProgram_->id());
  glUniform1i(edgeProgram_->uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Glyphs baked while this frame's text was laid out go up before the draw.
  int first = 0, last = 0;
  // Layout must be finished by now, since a glyph baked after this waits for the next draw's
  // upload.
  atlas_.takeDirtyRows(first, last);
  if (last > first) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sends whole rows, so the source offset is just first * width bytes, one byte per texel.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas_.width(), last - first, GL_RED, GL_UNSIGNED_BYTE,
                    atlas_.pixels().data() + static_cast<size_t>(first) * static_cast<size_t>(atlas_.width()));
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  layers_.arrange(v, arranged_, runs_);
  const size_t bytes = arranged_.size() * sizeof(UiVertex);
  if (bytes > capacity_) {
    // At least doubling keeps reallocations rare: with 3000 bytes held and 3600 needed, it grows
    // to 6000. The buffer keeps its name, so the vertex array's pointers stay valid.
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), arranged_.data());
  // Runs must go out in this order, because blending makes later ones cover earlier ones.
  for (const UiRun& run : runs_) {
    glUseProgram((run.textured ? edgeProgram_ : solidProgram_)->id());
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    stats_.drawCalls += 1;
  }
  stats_.triangles = static_cast<int>(arranged_.size() / 3);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace g51
