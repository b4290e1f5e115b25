#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cstddef>

namespace g51 {

namespace {

constexpr char kUiVs[] = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uCanvas;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uCanvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Every texel is a distance value, 0.5 on the edge, so glyphs and discs keep a one-pixel
// soft edge at any size. Solid areas carry a negative u and skip the texture: on a
// software rasteriser the lookup is most of the cost of a full-screen panel.
constexpr char kUiFs[] = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  if (vUv.x < 0.0) {
    fragColor = vColor;
    return;
  }
  float d = texture(uAtlas, vUv).r;
  float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
  float a = smoothstep(0.5 - w, 0.5 + w, d);
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace

UiRenderer::UiRenderer(const UiAtlas& atlas)
    : atlas_(atlas), program_(std::make_unique<ShaderProgram>(kUiVs, kUiFs)) {
  int first = 0, last = 0;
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
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(UiVertex, rgba)));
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
  if (v.empty()) return;
  glViewport(x, y, std::max(w, 1), std::max(h, 1));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_->id());
  glUniform2f(program_->uniform("uCanvas"), std::max(canvas.x, 1.0f), std::max(canvas.y, 1.0f));
  glUniform1i(program_->uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Glyphs baked while this frame's text was laid out go up before the draw.
  int first = 0, last = 0;
  atlas_.takeDirtyRows(first, last);
  if (last > first) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, atlas_.width(), last - first, GL_RED, GL_UNSIGNED_BYTE,
                    atlas_.pixels().data() + static_cast<size_t>(first) * static_cast<size_t>(atlas_.width()));
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const size_t bytes = v.size() * sizeof(UiVertex);
  if (bytes > capacity_) {
    capacity_ = std::max(bytes, capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), v.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(v.size()));
  stats_.drawCalls = 1;
  stats_.triangles = static_cast<int>(v.size() / 3);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace g51
