/*
 * Draws a frame in two passes over one viewport rectangle: the 3D scene seen by the active camera
 * of greatest depth, then the canvas graphics on top. The 3D pass queues meshes and particles in
 * the renderer, which draws them when its `render` is called; the UI pass fills a batch that is
 * cleared at the start of each frame and handed over at the end. The constructor builds the GPU
 * objects both passes share, so it needs a current GL context.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/MeshRenderer.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineGraph.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace g51 {

namespace {

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Reads the enum's value as row * 3 + column: 5 gives column 2 (right) and row 1 (middle). The
// order of the enumerators must therefore keep to that layout.
void alignment(TextAlign a, HAlign& h, VAlign& v) {
  const int i = static_cast<int>(a);
  static constexpr HAlign kH[3] = {HAlign::Left, HAlign::Center, HAlign::Right};
  static constexpr VAlign kV[3] = {VAlign::Top, VAlign::Middle, VAlign::Bottom};
  h = kH[std::clamp(i % 3, 0, 2)];
  v = kV[std::clamp(i / 3, 0, 2)];
}

// The smallest upright box around the four corners, so a rotated rectangle yields a larger box
// than itself.
Rect canvasBounds(const RectTransform& rt) {
  auto c = rt.canvasCorners();
  float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Swaps the file name at the end of the path, so "fonts/DejaVuSans.ttf" gives
// "fonts/DejaVuSans-Bold.ttf". Any other font gives an empty string, which the constructor takes
// as having no bold face to load.
std::string boldBeside(const std::string& path) {
  const std::string regular = "DejaVuSans.ttf";
  if (path.size() >= regular.size() && path.compare(path.size() - regular.size(), regular.size(), regular) == 0)
    return path.substr(0, path.size() - regular.size()) + "DejaVuSans-Bold.ttf";
  return "";
}

}  // namespace

SceneLighting SceneRenderer::defaultIndoorLighting() {
  SceneLighting l;
  // The lamps over the turntables: light from almost straight above, a little toward the
  // viewer, so every car stands in a pool of its own shadow.
  l.sunDirection = Vec3{0.2f, -1.0f, -0.3f}.normalized();
  l.sunColor = rgbHex(0xfff4e0);
  l.sunIntensity = 0.62f;
  l.skyAmbient = rgbHex(0xd9dbe2);
  l.groundAmbient = rgbHex(0x8c8478);
  l.ambientIntensity = 0.62f;
  l.fogStartM = 400.0f;
  l.fogEndM = 1000.0f;
  l.clouds = 0;
  l.skyTop = l.skyHorizon = rgbHex(0x2a2d33);  // never seen through a closed room
  l.shadowRadiusM = 16.0f;
  l.shadowDepthM = 30.0f;
  // A share of the radius, so the shadowed square is centred 0.35 * 16 = 5.6 m ahead of the
  // camera.
  l.shadowLead = 0.35f;
  return l;
}

SceneRenderer::SceneRenderer(const std::string& fontPath) : indoorLighting_(defaultIndoorLighting()) {
  std::string error;
  font_ = Font::load(fontPath, &error);
  if (!font_) throw std::runtime_error(error);
  const std::string boldPath = boldBeside(fontPath);
  // Bold is optional: on failure `bold_` stays null and the atlas is built from the regular face,
  // whereas a missing regular face throws above.
  if (!boldPath.empty()) bold_ = Font::load(boldPath);
  // The atlas comes before the UI renderer and the batch, which are both built on it, and the
  // renderer before the mesh library that is given its pointer.
  atlas_ = std::make_unique<UiAtlas>(*font_, bold_.get());
  renderer_ = std::make_unique<Renderer>();
  ui_ = std::make_unique<UiRenderer>(*atlas_);
  meshes_ = std::make_unique<MeshLibrary>(renderer_.get());
  batch_ = std::make_unique<UiBatch>(*atlas_);
  particleShape_ = std::make_unique<MeshRenderer>();
}

SceneRenderer::~SceneRenderer() = default;

FrameStats SceneRenderer::stats() const {
  FrameStats s = renderer_->stats();
  s += ui_->stats();
  return s;
}

void SceneRenderer::render(Runtime& rt) {
  const Screen::Viewport v = rt.screen().viewport();
  // The 3D pass covers the viewport rectangle, so the bars around it are blackened first, across
  // the whole screen.
  if (v.letterboxed) {
    glViewport(0, 0, std::max(rt.screen().widthPx, 1), std::max(rt.screen().heightPx, 1));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  drawMeshes(rt.scene(), v);
  drawUi(rt);
}

void SceneRenderer::drawMeshes(Scene& scene, const Screen::Viewport& v) {
  renderer_->beginFrame(v.width, v.height, v.x, v.y);
  const Camera* cam = nullptr;
  // The comparison is strict, so of cameras with equal depth the first one found wins. With none
  // active nothing is queued, but `render` still runs and clears the view.
  for (Camera* c : scene.findComponents<Camera>())
    if (c->isActiveAndEnabled() && (!cam || c->depth > cam->depth)) cam = c;
  RenderCamera view;
  SceneLighting light = lighting_;
  if (cam) {
    view.position = cam->object().position();
    view.rotation = cam->object().rotation();
    view.fieldOfViewDeg = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
    // Keeps the projection's depth range from collapsing: near and far both 0 become 0.01 and
    // 0.11.
    view.nearM = std::max(cam->nearClip, 0.01f);
    view.farM = std::max(cam->farClip, view.nearM + 0.1f);
    view.roomCentre = cam->roomCentre;
    view.roomHalfSize = cam->roomHalfSize;
    // A non-zero room size marks an indoor camera, which takes the indoor lighting whole and
    // ignores its background colour.
    if (cam->roomHalfSize.lengthSquared() > 0) {
      light = indoorLighting_;
    } else {
      // The camera's background is the sky; the horizon is a paler mix of it.
      light.skyTop = cam->background;
      light.skyHorizon = Color::lerp(cam->background, Color::white(), 0.55f);
    }
    // The root's id is raised by one because shadow group 0 means unshared; a root with id 0 would
    // otherwise have its parts shadow one another.
    for (MeshRenderer* mr : scene.findComponents<MeshRenderer>()) {
      if (!mr->isActiveAndEnabled()) continue;
      MeshHandle mesh = meshes_->get(*mr);
      SceneObject& o = mr->object();
      Color tint = mr->color;
      Color paint;
      // The mesh's own paint replaces a pure white tint alone, so a colour set on the component
      // wins.
      if (tint == Color::white() && MeshLibrary::carPaint(mr->mesh, paint)) tint = paint;
      // The parts of one thing (a car's body, cabin and wheels) share its root's shadow
      // group, so they take the shadows of others but not their own.
      renderer_->draw(mesh, Mat4::trs(o.position(), o.rotation(), o.lossyScale()), tint, mr->castShadows,
                      o.root()->id() + 1);
    }
    drawParticles(scene, view);
  }
  renderer_->render(view, light);
}

void SceneRenderer::drawParticles(Scene& scene, const RenderCamera& view) {
  for (ParticleSystem* ps : scene.findComponents<ParticleSystem>()) {
    if (!ps->isActiveAndEnabled() || ps->count() == 0) continue;
    // One reused component serves as the lookup key for every system; the mesh is the one field
    // changed between lookups.
    particleShape_->mesh = ps->mesh;
    const MeshHandle mesh = meshes_->get(*particleShape_);
    // Queued one after another, the copies of one system make one draw call; always
    // translucent, so they never write depth or cast a shadow.
    for (const ParticleSystem::Particle& p : ps->particles()) {
      Color c = ps->colorOf(p);
      if (c.a < 0.004f) continue;
      // The renderer blends what has alpha below 1, so a fully opaque particle is held just under
      // it to stay out of the opaque pass.
      c.a = std::min(c.a, 0.99f);
      const float size = ps->sizeOf(p);
      // The spin turns the shape about its own forward axis first, then the camera's rotation
      // makes it face the view.
      const Quat facing = view.rotation * Quat::angleAxis(p.spin, Vec3::forward());
      renderer_->draw(mesh, Mat4::trs(p.position, facing, {size, size, size}), c, false);
    }
  }
}

void SceneRenderer::drawUi(Runtime& rt) {
  Scene& scene = rt.scene();
  batch_->clear();
  // Gathered before drawing because a selectable may tint a graphic on another object. If two
  // target the same graphic, the later one replaces the earlier.
  std::unordered_map<const Graphic*, Color> tints;
  for (Selectable* s : scene.findComponents<Selectable>())
    if (s->isActiveAndEnabled() && s->targetGraphic) tints[s->targetGraphic] = s->tint();
  std::unordered_set<const SceneObject*> viewports;
  for (ScrollRect* s : scene.findComponents<ScrollRect>())
    if (s->viewport && s->viewport->attached()) viewports.insert(&s->viewport->object());

  for (Graphic* g : rt.events().drawOrder(scene)) {
    const SceneObject& o = g->object();
    const RectTransform* rt2 = o.getComponent<RectTransform>();
    if (!rt2) continue;
    int clips = 0;
    // Starts at the parent, so a viewport's own graphic is not clipped by itself. Nested viewports
    // push one clip each, and the count lets exactly that many be popped after the graphic.
    for (const SceneObject* p = o.parent(); p; p = p->parent())
      if (viewports.count(p))
        if (const RectTransform* vr = p->getComponent<RectTransform>()) {
          batch_->pushClip(canvasBounds(*vr));
          ++clips;
        }
    Color color = g->color;
    // The tint scales the graphic's colour channel by channel, alpha included: 0.5 under a tint of
    // 0.5 draws at 0.25.
    if (auto it = tints.find(g); it != tints.end()) color = multiply(color, it->second);
    const Affine2 xf = rt2->localToCanvas();
    const Rect local = rt2->rect();
    if (const auto* img = dynamic_cast<const Image*>(g)) {
      ImageFill fill{img->fillMethod, img->fillAmount(), img->fillOrigin, img->fillClockwise};
      batch_->image(xf, local, color, uiSpriteFromName(img->sprite), fill);
    } else if (const auto* text = dynamic_cast<const Text*>(g)) {
      TextStyle st;
      st.size = text->fontSize;
      st.color = color;
      st.bold = text->bold;
      st.wrap = true;
      alignment(text->alignment, st.hAlign, st.vAlign);
      batch_->text(xf, local, text->text, st);
    } else if (const auto* graph = dynamic_cast<const LineGraph*>(g)) {
      for (const LineGraph::Series& line : graph->series)
        batch_->polyline(xf, local, line.points, line.width, multiply(line.color, color));
    }
    // Runs for graphics of any kind, even one that matched no branch above, so no clip leaks into
    // the next graphic.
    for (int i = 0; i < clips; ++i) batch_->popClip();
  }
  const Screen::Viewport v = rt.screen().viewport();
  ui_->draw(*batch_, rt.screen().canvasSize(), v.width, v.height, v.x, v.y);
}

}  // namespace g51
