#include "app/ScriptRunner.h"

#include "app/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "platform/core/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle_sim/SimVehicle.h"

namespace g51 {

namespace {

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s.rfind("-0.", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);  // no "-0.000"
  return s;
}

std::string shortNumber(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

ScriptRunner::ScriptRunner(Runtime& runtime, FrameFn frame, float dt, std::ostream& out, std::ostream& err)
    : rt_(runtime), frame_(std::move(frame)), dt_(dt), out_(out), err_(err) {}



int ScriptRunner::runFile(const std::string& path) {
  if (path == "-") return run(std::cin);
  std::ifstream file(path);
  if (!file) {
    err_ << "garage51: cannot read script \"" << path << "\"\n";
    return 2;
  }
  return run(file);
}

int ScriptRunner::run(std::istream& script) {
  std::vector<Command> commands;
  std::string text;
  int line = 0;
  while (std::getline(script, text)) {
    ++line;
    try {
      if (auto c = ScriptParser::parseLine(text, line)) commands.push_back(std::move(*c));
    } catch (const std::invalid_argument& e) {
      err_ << "script line " << line << ": " << e.what() << "\n";
      return 2;
    }
  }
  for (const Command& c : commands) {
    try {
      execute(c);
    } catch (const Failure& f) {
      err_ << "script line " << c.line << ": " << f.message << "\n";
      out_.flush();
      return f.status;
    }
    if (rt_.app().quitRequested()) break;
  }
  out_.flush();
  return 0;
}

void ScriptRunner::frames(long n) {
  for (long i = 0; i < n && !rt_.app().quitRequested(); ++i) {
    frame_();
    queueKeyUps();
  }
}

void ScriptRunner::queueKeyUps() {
  // A scripted key is a tap: down in one frame, up in the next.
  for (int k : keysToRelease_) rt_.input().queueKeyUp(k);
  keysToRelease_.clear();
}

SceneObject& ScriptRunner::object(const std::string& name, int line, bool mustBeActive) {
  (void)line;
  Scene& s = rt_.scene();
  SceneObject* o = nullptr;
  if (name.rfind("tag:", 0) == 0) {
    o = s.findWithTag(name.substr(4));
    if (!o) throw Failure{2, "no active object with tag \"" + name.substr(4) + "\""};
    return *o;
  }
  o = s.find(name, false);
  if (!o && !mustBeActive) o = s.find(name, true);
  if (!o) {
    if (s.find(name, true)) throw Failure{2, "object \"" + name + "\" is not active"};
    throw Failure{2, "no object named \"" + name + "\""};
  }
  return *o;
}

std::string ScriptRunner::printValue(const std::vector<std::string>& w, size_t first, int line) {
  const std::string& what = w[first];
  if (what == "timescale") return "timescale = " + shortNumber(rt_.time().timeScale());
  if (what == "bus") {
    auto* v = rt_.scene().findComponent<SimVehicle>();
    if (!v) throw Failure{2, "no simulated vehicle in the scene"};
    int ch = std::stoi(w[first + 1]), item = std::stoi(w[first + 2]);
    try {
      return "bus " + w[first + 1] + " " + w[first + 2] + " = " + std::to_string(v->bus().read(ch, item));
    } catch (const std::out_of_range& e) {
      throw Failure{2, e.what()};
    }
  }
  const std::string& name = w[first + 1];
  std::string head = what + " " + name + " = ";
  if (what == "pref") return head + std::to_string(rt_.prefs().read(name));
  if (what == "exists") {
    bool found = name.rfind("tag:", 0) == 0 ? rt_.scene().findWithTag(name.substr(4)) != nullptr
                                            : rt_.scene().find(name, true) != nullptr;
    return head + (found ? "true" : "false");
  }
  SceneObject& o = object(name, line, false);
  if (what == "active") return head + (o.activeInHierarchy() ? "true" : "false");
  if (what == "position") {
    Vec3 p = o.position();
    return head + fixed(p.x, 3) + " " + fixed(p.y, 3) + " " + fixed(p.z, 3);
  }
  if (what == "rotation") return head + fixed(o.localEulerAngles().z, 1);
  if (what == "text") {
    Text* t = o.getComponent<Text>();
    if (!t) t = o.getComponentInChildren<Text>(true);
    if (!t) throw Failure{2, "object \"" + name + "\" has no text label"};
    return head + quote(t->text);
  }
  if (what == "color") {
    Graphic* g = o.getComponent<Graphic>();
    if (!g) throw Failure{2, "object \"" + name + "\" has no graphic"};
    return head + g->color.toHex();
  }
  if (what == "fill") {
    Image* im = o.getComponent<Image>();
    if (!im) throw Failure{2, "object \"" + name + "\" has no image"};
    return head + fixed(im->fillAmount(), 3);
  }
  throw Failure{2, "cannot print \"" + what + "\""};
}

void ScriptRunner::execute(const Command& c) {
  const auto& w = c.words;
  const std::string& cmd = w[0];
  Input& in = rt_.input();
  auto centre = [&](SceneObject& o) -> Vec2 {
    auto* rt = o.getComponent<RectTransform>();
    if (!rt) throw Failure{2, "object \"" + o.name() + "\" is not a UI object"};
    return rt->canvasCenter();
  };
  if (cmd == "frames") {
    frames(std::stol(w[1]));
  } else if (cmd == "seconds") {
    double target = rt_.time().unscaledTime() + std::stod(w[1]);
    while (rt_.time().unscaledTime() + dt_ * 0.5 < target && !rt_.app().quitRequested()) frames(1);
  } else if (cmd == "click") {
    Vec2 p = centre(object(w[1], c.line, true));
    in.queueMouseButton(0, true, p);
    frames(1);
    in.queueMouseButton(0, false, p);
    frames(1);
  } else if (cmd == "press") {
    Vec2 p = centre(object(w[1], c.line, true));
    int button = w.size() == 3 ? std::stoi(w[2]) : 0;
    in.queueMouseButton(button, true, p);
    pressed_ = Held{kMousePointerId, p.x, p.y, button};
  } else if (cmd == "release") {
    if (!pressed_) throw Failure{2, "release without a press"};
    in.queueMouseButton(pressed_->button, false, {pressed_->x, pressed_->y});
    pressed_.reset();
  } else if (cmd == "touch") {
    int id = std::stoi(w[1]);
    if (w[2] == "down") {
      Vec2 p = centre(object(w[3], c.line, true));
      in.queueTouch(id, true, p);
      touches_.push_back({id, p.x, p.y, 0});
    } else {
      auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Held& h) { return h.id == id; });
      if (it == touches_.end()) throw Failure{2, "touch " + w[1] + " is not down"};
      in.queueTouch(id, false, {it->x, it->y});
      touches_.erase(it);
    }
  } else if (cmd == "key") {
    int k = ScriptParser::keyCode(w[1]);
    in.queueKeyDown(k);
    keysToRelease_.push_back(k);
  } else if (cmd == "tilt") {
    in.setAcceleration({std::stof(w[1]), std::stof(w[2]), std::stof(w[3])});
  } else if (cmd == "call") {
    size_t dot = w[1].find('.');
    std::string cls = w[1].substr(0, dot), op = w[1].substr(dot + 1);
    Component* target = rt_.scene().findComponentByClass(cls);
    if (!target) throw Failure{2, "no active " + cls + " in the scene"};
    if (!rt_.bindings().has(cls, op)) throw Failure{2, cls + " has no bound operation \"" + op + "\""};
    BoundArg arg = w.size() == 3 ? ScriptParser::parseArg(w[2]) : BoundArg{};
    rt_.scene().guarded(*target, op.c_str(), [&] { rt_.bindings().call(*target, op, arg); });
  } else if (cmd == "print") {
    // Flushed line by line: a watcher on a pipe sees each value as soon as it is printed.
    out_ << printValue(w, 1, c.line) << std::endl;
  } else if (cmd == "expect") {
    std::string full = printValue(w, 1, c.line);
    std::string got = full.substr(full.find(" = ") + 3);
    if (got != c.expected) throw Failure{1, "expect failed: " + full.substr(0, full.find(" = ")) + ": expected " + c.expected + ", got " + got};
  } else if (cmd == "set") {
    if (w[1] == "pref") {
      rt_.prefs().write(w[2], static_cast<int32_t>(std::stol(w[3])));
    } else {
      auto* v = rt_.scene().findComponent<SimVehicle>();
      if (!v) throw Failure{2, "no simulated vehicle in the scene"};
      try {
        v->bus().write(std::stoi(w[2]), std::stoi(w[3]), static_cast<int32_t>(std::stol(w[4])));
      } catch (const std::out_of_range& e) {
        throw Failure{2, e.what()};
      }
    }
  } else if (cmd == "moveto") {
    SceneObject& o = object(w[1], c.line, true);
    SceneObject& t = object(w[2], c.line, false);
    Vec3 p = t.position();
    // A body is teleported, so the physics world agrees at once (and triggers see it enter).
    if (auto* body = o.getComponent<RigidBody>()) body->teleport(p, o.rotation());
    else o.setPosition(p);
  } else if (cmd == "screenshot") {
    if (!screenshot_) throw Failure{2, "screenshot needs a window (not available headless)"};
    std::string error;
    if (!screenshot_(w[1], error)) throw Failure{2, "screenshot failed: " + error};
  }
}

}  // namespace g51
