// The floor for the game's rendering figures: a minimal SDL2 + GL ES 3.0 program of ours
// that opens the same 1280x720 window and draws N lit triangles (cubes) in one draw call.
// The parent process times exec -> first presented frame of a child (the cold start),
// and reads the child's peak memory; the child reports its median frame time over 600
// frames with vsync off. Without a display it prints a skip line.
//   render_floor_bench [--triangles N] [--start-only]    (--start-only: only the cold start)
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/ChildRun.h"


namespace {

// The literal opens straight on #version because GLSL ES 3.00 wants that line first. Light is
// worked out per vertex: a face turned from the light keeps 0.35 of its colour, one facing it gets
// 0.35 + 0.65 = 1.
const char* kVs = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uRot;
out vec3 vColor;
void main() {
  vec3 n = uRot * aNormal;
  float l = 0.35 + 0.65 * max(dot(n, normalize(vec3(0.4, 0.8, 0.3))), 0.0);
  vColor = vec3(0.85, 0.55, 0.3) * l;
  gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* kFs = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

GLuint compile(GLenum kind, const char* src) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  return s;
}

// Cubes on a grid, 12 triangles each, position + normal per vertex.
std::vector<float> cubes(int triangles) {
  // Rounds down to whole cubes, with at least one: 52000 / 12 gives 4333 cubes, so 51996 triangles
  // are drawn. That is why child() reports the count from the vertex data and not the one asked
  // for.
  const int count = std::max(1, triangles / 12);
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  std::vector<float> v;
  v.reserve(static_cast<size_t>(count) * 36 * 6);
  const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int i = 0; i < count; ++i) {
    float cx = (static_cast<float>(i % side) - side * 0.5f) * 1.6f;
    float cz = (static_cast<float>(i / side) - side * 0.5f) * 1.6f;
    for (const auto& n : faces) {
      // Two tangents of the face.
      float u[3] = {n[1] + n[2], n[2] + n[0], n[0] + n[1]};
      // w is n x u, so u, w and n are right-handed and the corner order below runs
      // counter-clockwise seen from outside. child() culls back faces, so swapping this product or
      // the corners would hide the outer sides.
      float w[3] = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
      const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
      for (const auto& c : corners) {
        float p[3];
        for (int k = 0; k < 3; ++k) p[k] = 0.5f * (n[k] + c[0] * u[k] + c[1] * w[k]);
        v.insert(v.end(), {cx + p[0], p[1], cz + p[2], n[0], n[1], n[2]});
      }
    }
  }
  return v;
}

// Writes projection * model-view to the 16 floats at m, stored by columns as glUniformMatrix4fv
// takes them without a transpose: element (row, col) is at col * 4 + row.
void perspectiveLookDown(float* m, float aspect, float angle) {
  // Camera above and behind the grid, looking at its middle; the grid turns by `angle`.
  const float f = 1.0f / std::tan(30.0f * 3.14159265f / 180.0f), n = 0.5f, fa = 400.0f;
  const float c = std::cos(angle), s = std::sin(angle);
  const float pitch = 0.6f, cp = std::cos(pitch), sp = std::sin(pitch);
  // model (rotate about y) -> view (pitch down, pulled back 60 m) -> projection
  float mv[16] = {c, -s * sp, -s * cp, 0, 0, cp, -sp, 0, s, c * sp, c * cp, 0, 0, 0, -60, 1};
  // Maps view depth to -1..1: at z = -0.5 clip z is -0.5 and w is 0.5, giving -1; at z = -400 both
  // are 400, giving 1.
  float p[16] = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (fa + n) / (n - fa), -1, 0, 0, 2 * fa * n / (n - fa), 0};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += p[k * 4 + row] * mv[col * 4 + k];
      m[col * 4 + row] = sum;
    }
}

// Runs in the child process: returns 3 when there is no window or context, 4 when the first-frame
// byte cannot be sent, 0 otherwise. main() turns a non-zero status into the skip line.
int child(int notifyFd, int triangles, bool startOnly) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 3;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_OPENGL);
  if (!win) return 3;
  SDL_GLContext ctx = SDL_GL_CreateContext(win);
  if (!ctx) return 3;
  // Acts on the current context, so it follows SDL_GL_CreateContext. With vsync on, the frame
  // times would show the display's refresh and not the drawing cost.
  SDL_GL_SetSwapInterval(0);
  GLuint prog = glCreateProgram();
  glAttachShader(prog, compile(GL_VERTEX_SHADER, kVs));
  glAttachShader(prog, compile(GL_FRAGMENT_SHADER, kFs));
  glLinkProgram(prog);
  std::vector<float> verts = cubes(triangles);
  GLuint vao, vbo;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // 24 bytes is one vertex, six floats; the normal starts after the three position floats, at byte
  // 12. Locations 0 and 1 match the layout qualifiers in kVs.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  const GLsizei count = static_cast<GLsizei>(verts.size() / 6);
  const GLint mvp = glGetUniformLocation(prog, "uMvp"), rot = glGetUniformLocation(prog, "uRot");
  auto frame = [&](int i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    // The angle follows the frame number, not the clock, so each run draws the same views however
    // fast it goes.
    float angle = static_cast<float>(i) * 0.01f, m[16];
    perspectiveLookDown(m, 1280.0f / 720.0f, angle);
    const float c = std::cos(angle), s = std::sin(angle);
    const float r[9] = {c, 0, s, 0, 1, 0, -s, 0, c};
    glViewport(0, 0, 1280, 720);
    glClearColor(0.8f, 0.9f, 0.95f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(prog);
    glUniformMatrix4fv(mvp, 1, GL_FALSE, m);
    glUniformMatrix3fv(rot, 1, GL_FALSE, r);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, count);
    SDL_GL_SwapWindow(win);
  };
  frame(0);
  // Waits until the GPU has done the first frame's work, so the byte that tells the parent is not
  // sent early.
  glFinish();
  char one = 1;
  if (write(notifyFd, &one, 1) != 1) return 4;
  close(notifyFd);
  if (startOnly) return 0;
  for (int i = 1; i <= 30; ++i) frame(i);  // warm-up
  std::vector<double> ms;
  for (int i = 0; i < 600; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    // Numbers go on from the warm-up's 30, so the turn continues without a jump. There is no
    // glFinish here: the span covers frame() with its swap, not the GPU's completion.
    frame(31 + i);
    auto t1 = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  // Sorted so that ms[300] can serve as the median; a few slow frames do not move it as they would
  // a mean.
  std::sort(ms.begin(), ms.end());
  std::printf("render.floor.frame_time: %.2f ms (goal: none; the game's frame time is held to 1.5x this)\n",
              ms[ms.size() / 2]);
  std::printf("render.floor.triangles: %d triangles (goal: none; drawn in 1 call)\n", count / 3);
  std::fflush(stdout);
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(win);
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int triangles = 52000;  // what a driving frame of the game submits (render.game.triangles)
  // Stops one short of argc so that argv[i + 1] is a real argument. Text that is not a number
  // gives 0 from atoi and so 12, one cube.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--triangles") == 0) triangles = std::max(12, std::atoi(argv[i + 1]));
  bool startOnly = false;
  for (int i = 1; i < argc; ++i) startOnly = startOnly || std::strcmp(argv[i], "--start-only") == 0;
  if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
    return child(std::atoi(argv[2]), triangles, startOnly);
  }
  if (!std::getenv("DISPLAY")) {
    std::printf("render.floor: skipped (no display)\n");
    return 0;
  }
  std::vector<std::string> extra = {"--triangles", std::to_string(triangles)};
  if (startOnly) extra.push_back("--start-only");
  g51::bench::ChildRun run = g51::bench::runChild(argv[0], extra);
  if (!run.started) return 1;
  // A child that fails after starting counts as a skip with status 0; only one that could not be
  // started gives 1.
  if (!run.presented || !run.exitedWith(0)) {
    std::printf("render.floor: skipped (no GL ES 3.0 window)\n");
    return 0;
  }
  std::printf("render.floor.first_frame: %.1f ms (goal: none; the game's start is held to 2x this)\n",
              run.firstFrameMs);
  if (!startOnly)
    std::printf("render.floor.peak_memory: %.1f MB (goal: none; the game's is held under 150 MB)\n",
                run.peakMemoryMb);
  return 0;
}
