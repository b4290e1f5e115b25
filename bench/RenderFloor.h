#pragma once
// The floor of the game's rendering figures: the least a program can do to show what the
// game shows. It builds the game's own scene and meshes, follows the game's own drive (the
// same script, frame for frame, so the same camera path and the same objects in the same
// places), and draws every mesh of every frame with one plain shader: vertex colour and
// one fixed light, no shadows, no fog, no sky, no UI, nothing left out for being out of
// view. Meshes are grouped as the game groups them (one instanced call per mesh), so the
// gap to the game is what the game's picture costs, not a handicap of the floor's.
//
// The drive is recorded first (not timed: the game's logic is not the floor's work) and
// then drawn frame by frame; the median of those frames is the floor's frame time.
#include <GLES3/gl3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/CommandLine.h"
#include "app/CourseMeshes.h"
#include "app/ScriptRunner.h"
#include "app/scenes/Course.h"
#include "app/scenes/GameContent.h"
#include "platform/core/HeadlessFrontEnd.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/Runtime.h"
#include "platform/render/Mat4.h"
#include "platform/render/MeshLibrary.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/ui/Camera.h"

namespace g51::bench {

/// What both children do before their timed frames: start a drive and hold the throttle.
inline const char* kDriveScript = "frames 30\nclick butts0\nframes 60\ntouch 0 down Throttle\nframes 30\n";
constexpr int kTimedFrames = 600;
constexpr float kFrameDt = 1.0f / 60.0f;

class RenderFloor {
 public:
  RenderFloor() {
    WindowSettings ws;
    ws.vsync = false;
    ws.resizable = false;
    window_ = std::make_unique<SdlWindow>(ws);
    window_->drawableSize(width_, height_);
    program_ = link();
    viewProjLoc_ = glGetUniformLocation(program_, "uViewProj");
    glGenBuffers(1, &instances_);
  }

  /// One frame of the scene as the game would draw it: the camera and every visible mesh.
  struct Frame {
    Mat4 viewProj;
    std::vector<std::pair<int, Mat4>> draws;  ///< mesh index, placement; sorted by mesh
  };

  Frame capture(Runtime& rt, MeshLibrary& lib) {
    Frame f;
    const Camera* cam = nullptr;
    for (Camera* c : rt.scene().findComponents<Camera>())
      if (c->isActiveAndEnabled() && (!cam || c->depth > cam->depth)) cam = c;
    if (!cam) return f;
    const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
    f.viewProj = Mat4::perspective(std::clamp(cam->fieldOfView, 1.0f, 179.0f), aspect, std::max(cam->nearClip, 0.01f),
                                   std::max(cam->farClip, cam->nearClip + 0.1f)) *
                 Mat4::view(cam->object().position(), cam->object().rotation());
    for (MeshRenderer* mr : rt.scene().findComponents<MeshRenderer>()) {
      if (!mr->isActiveAndEnabled()) continue;
      const SceneObject& o = mr->object();
      f.draws.emplace_back(meshIndex(*mr, lib), Mat4::trs(o.position(), o.rotation(), o.lossyScale()));
    }
    std::stable_sort(f.draws.begin(), f.draws.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return f;
  }

  void draw(const Frame& f) {
    glViewport(0, 0, width_, height_);
    glClearColor(0.8f, 0.9f, 0.95f, 1);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // the game's winding, seen through its mirrored view
    // The window's depth buffer carries a stencil (the game's shadows use it): cleared with
    // it, the depth is one plain clear instead of a masked one.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, f.viewProj.m);
    staging_.clear();
    for (const auto& d : f.draws) staging_.insert(staging_.end(), d.second.m, d.second.m + 16);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(),
                 GL_STREAM_DRAW);
    size_t i = 0;
    while (i < f.draws.size()) {
      size_t j = i + 1;
      while (j < f.draws.size() && f.draws[j].first == f.draws[i].first) ++j;
      const Gpu& m = meshes_[static_cast<size_t>(f.draws[i].first)];
      glBindVertexArray(m.vao);
      for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, 64, reinterpret_cast<const void*>(i * 64 + c * 16));
      glDrawArraysInstanced(GL_TRIANGLES, 0, m.count, static_cast<GLsizei>(j - i));
      i = j;
    }
    window_->swap();
  }

 private:
  struct Gpu {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
  };

  static GLuint link() {
    static constexpr char vs[] = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
out vec3 vColor;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec3 n = normalize(mat3(model) * aNormal);
  vColor = aColor.rgb * (0.45 + 0.55 * max(dot(n, vec3(0.37, 0.74, -0.56)), 0.0));
  gl_Position = uViewProj * (model * vec4(aPos, 1.0));
}
)";
    static constexpr char fs[] = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";
    auto compile = [](GLenum kind, const char* src) {
      GLuint s = glCreateShader(kind);
      glShaderSource(s, 1, &src, nullptr);
      glCompileShader(s);
      return s;
    };
    GLuint p = glCreateProgram();
    glAttachShader(p, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(p, compile(GL_FRAGMENT_SHADER, fs));
    glLinkProgram(p);
    return p;
  }

  int meshIndex(const MeshRenderer& mr, MeshLibrary& lib) {
    char size[64];
    std::snprintf(size, sizeof size, "|%.4g,%.4g,%.4g|", mr.size.x, mr.size.y, mr.size.z);
    const std::string key = mr.mesh + size + mr.param;
    auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    const Mesh mesh = lib.build(mr);
    Gpu g;
    g.count = static_cast<GLsizei>(mesh.vertices.size());
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, rgba)));
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    for (GLuint a = 3; a <= 6; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    meshes_.push_back(g);
    const int idx = static_cast<int>(meshes_.size()) - 1;
    index_[key] = idx;
    return idx;
  }

  std::unique_ptr<SdlWindow> window_;
  int width_ = 1280, height_ = 720;
  GLuint program_ = 0, instances_ = 0;
  GLint viewProjLoc_ = -1;
  std::map<std::string, int> index_;
  std::vector<Gpu> meshes_;
  std::vector<float> staging_;
};

/// The floor's child: first frame (the game's scene as it opens), then, unless
/// `startOnly`, the recorded drive drawn and timed. Writes "frame_ms VALUE" to `reportFd`.
inline int renderFloorChild(int notifyFd, bool startOnly) {
  std::string error;
  auto cl = CommandLine::parse({"--prefs", ":memory:"}, error);
  if (!cl) return 3;
  RenderFloor floor;
  auto content = std::make_shared<GameContent>();
  auto rt = createRuntime(*cl, nullptr, content);
  MeshLibrary lib(nullptr);
  CourseMeshes::registerKinds(lib, content->loadedCourse());
  rt->frame(kFrameDt);
  floor.draw(floor.capture(*rt, lib));
  glFinish();
  char one = 1;
  if (write(notifyFd, &one, 1) != 1) return 4;
  if (startOnly) return 0;
  std::ostringstream quiet;
  HeadlessFrontEnd headless(*rt);
  ScriptRunner runner(headless, kFrameDt, quiet, quiet);
  std::istringstream script(kDriveScript);
  if (runner.run(script) != 0) return 6;
  std::vector<RenderFloor::Frame> frames;
  frames.reserve(kTimedFrames);
  for (int i = 0; i < kTimedFrames; ++i) {
    rt->frame(kFrameDt);
    frames.push_back(floor.capture(*rt, lib));
  }
  for (int i = 0; i < 30; ++i) floor.draw(frames[static_cast<size_t>(i)]);  // warm-up
  std::vector<double> ms;
  for (const RenderFloor::Frame& f : frames) {
    auto t0 = std::chrono::steady_clock::now();
    floor.draw(f);
    auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  const std::string report = "frame_ms " + std::to_string(ms[ms.size() / 2]) + "\n";
  if (write(notifyFd, report.data(), report.size()) != static_cast<ssize_t>(report.size())) return 4;
  return 0;
}

}  // namespace g51::bench
