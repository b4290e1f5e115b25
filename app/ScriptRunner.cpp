/*
 * Plays a parsed script against a front end. Each command is dispatched to its own execute
 * overload, which queues input, steps frames, changes the scene or a store, or prints a value.
 * Mouse, touch and key commands other than a click step no frame themselves, so a script must step
 * frames after them for the game to react. A command that cannot go on throws Failure, which the
 * command loop turns into a message with the script line and an exit status.
 */
#include "app/ScriptRunner.h"

#include "app/ScriptParser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "platform/core/FrontEnd.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/PrefStore.h"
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
  // At three decimals -0.0004 formats as "-0.000"; made up only of '-', '0' and '.', it loses its
  // sign, while "-0.050" keeps it because of the 5. An expect of "0.000" then holds whichever side
  // of zero the value was rounded from.
  if (s.rfind("-0.", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);  // no "-0.000"
  return s;
}

// %g gives up to six significant digits and drops trailing zeros, so 1.0 prints as "1" and 0.25 as
// "0.25"; an expect must spell the number the same way.
std::string shortNumber(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

ScriptRunner::ScriptRunner(FrontEnd& frontEnd, float dt, std::ostream& out, std::ostream& err)
    : frontEnd_(frontEnd), rt_(frontEnd.runtime()), dt_(dt), out_(out), err_(err) {}

int ScriptRunner::runFile(const std::string& path) {
  std::string text, error;
  if (!ScriptParser::readFile(path, text, error)) {
    err_ << "garage51: " << error << "\n";
    return 2;
  }
  std::istringstream in(text);
  return run(in);
}

int ScriptRunner::run(std::istream& script) {
  std::vector<Command> commands;
  std::string error;
  if (!ScriptParser::parse(script, commands, error)) {
    err_ << error << "\n";
    return 2;
  }
  return run(commands);
}

// Stops at the first Failure and returns its status; any other exception passes through to the
// caller. A quit is looked at after each command, so the commands behind it are skipped and the
// status is still 0, which lets runUnattended put the game's own exit code in its place.
int ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
  for (const Command& c : commands) {
    try {
      std::visit([this](const auto& action) { execute(action); }, c.action);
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

// Key-ups are queued after the step, so a tapped key is seen down in that frame and up in the
// next, even when the two frames come from different commands. A quit ends the loop early.
void ScriptRunner::frames(long n) {
  for (long i = 0; i < n && !rt_.app().quitRequested(); ++i) {
    frontEnd_.stepFrame(dt_);
    queueKeyUps();
  }
}

void ScriptRunner::queueKeyUps() {
  // A scripted key is a tap: down in one frame, up in the next.
  for (int k : keysToRelease_) rt_.input().queueKeyUp(k);
  keysToRelease_.clear();
}

// Resolves a script's object name or throws a status 2 Failure, so callers never handle null.
// "tag:Player" searches for the tag "Player", and there mustBeActive makes no difference because a
// tag finds active objects only.
SceneObject& ScriptRunner::object(const std::string& name, bool mustBeActive) {
  Scene& s = rt_.scene();
  SceneObject* o = nullptr;
  if (name.rfind("tag:", 0) == 0) {
    o = s.findWithTag(name.substr(4));
    if (!o) throw Failure{2, "no active object with tag \"" + name.substr(4) + "\""};
    return *o;
  }
  // Active objects are tried first, so one of them wins over an inactive namesake even when
  // inactive ones are allowed.
  o = s.find(name, false);
  if (!o && !mustBeActive) o = s.find(name, true);
  if (!o) {
    // This second search only picks the message: present but inactive, or not there at all.
    if (s.find(name, true)) throw Failure{2, "object \"" + name + "\" is not active"};
    throw Failure{2, "no object named \"" + name + "\""};
  }
  return *o;
}

Vec2 ScriptRunner::centre(SceneObject& o) {
  auto* rt = o.getComponent<RectTransform>();
  if (!rt) throw Failure{2, "object \"" + o.name() + "\" is not a UI object"};
  return rt->canvasCenter();
}

// Builds the "NAME = VALUE" line for print, and expect cuts the same line at " = ", so changing
// the separator or a number format here changes what scripts must expect. Kinds that need no scene
// object return before the lookup.
std::string ScriptRunner::printValue(const script::Query& q) {
  using Kind = script::Query::Kind;
  if (q.kind == Kind::TimeScale) return "timescale = " + shortNumber(rt_.time().timeScale());
  if (q.kind == Kind::Bus) {
    auto* v = rt_.scene().findComponent<SimVehicle>();
    if (!v) throw Failure{2, "no simulated vehicle in the scene"};
    try {
      return "bus " + std::to_string(q.channel) + " " + std::to_string(q.item) + " = " +
             std::to_string(v->bus().read(q.channel, q.item));
    } catch (const std::out_of_range& e) {
      // Turned into a Failure because the command loop catches nothing else; a bad channel or item
      // then ends the script with status 2 and its line number.
      throw Failure{2, e.what()};
    }
  }
  const std::string& name = q.name;
  std::string head = q.word + " " + name + " = ";
  if (q.kind == Kind::Pref) return head + std::to_string(rt_.prefs().read(name));
  // Answered before the object lookup, since a missing object is a valid "false" here and not a
  // failure. A plain name also counts inactive objects; a tag does not.
  if (q.kind == Kind::Exists) {
    bool found = name.rfind("tag:", 0) == 0 ? rt_.scene().findWithTag(name.substr(4)) != nullptr
                                            : rt_.scene().find(name, true) != nullptr;
    return head + (found ? "true" : "false");
  }
  SceneObject& o = object(name, false);
  switch (q.kind) {
    case Kind::Active:
      return head + (o.activeInHierarchy() ? "true" : "false");
    case Kind::Position: {
      Vec3 p = o.position();
      return head + fixed(p.x, 3) + " " + fixed(p.y, 3) + " " + fixed(p.z, 3);
    }
    case Kind::Rotation:
      return head + fixed(o.localEulerAngles().z, 1);
    case Kind::Text: {
      Text* t = o.getComponent<Text>();
      // Falls back to a label among the children, so a script can name a button and read its
      // caption.
      if (!t) t = o.getComponentInChildren<Text>(true);
      if (!t) throw Failure{2, "object \"" + name + "\" has no text label"};
      return head + quote(t->text);
    }
    case Kind::Color: {
      Graphic* g = o.getComponent<Graphic>();
      if (!g) throw Failure{2, "object \"" + name + "\" has no graphic"};
      return head + g->color.toHex();
    }
    case Kind::Fill: {
      Image* im = o.getComponent<Image>();
      if (!im) throw Failure{2, "object \"" + name + "\" has no image"};
      return head + fixed(im->fillAmount(), 3);
    }
    default:
      throw Failure{2, "cannot print \"" + q.word + "\""};
  }
}

void ScriptRunner::execute(const script::Frames& c) { frames(c.count); }

// Waits in unscaled time, so a game paused with a time scale of 0 does not hold the script up for
// ever.
void ScriptRunner::execute(const script::Seconds& c) {
  // The half frame of slack absorbs rounding. With dt 0.02 and 0.1 seconds, five frames may add up
  // to 0.0999999; adding 0.01 passes the target and the loop ends, where a bare comparison would
  // run a sixth frame.
  const double target = rt_.time().unscaledTime() + c.seconds;
  while (rt_.time().unscaledTime() + dt_ * 0.5 < target && !rt_.app().quitRequested()) frames(1);
}

// Down and up go into separate frames, so this command always asks for two. The point is worked
// out once, so the release lands where the press did even if the first frame moves or removes the
// object.
void ScriptRunner::execute(const script::Click& c) {
  Vec2 p = centre(object(c.target, true));
  Input& in = rt_.input();
  in.queueMouseButton(0, true, p);
  frames(1);
  in.queueMouseButton(0, false, p);
  frames(1);
}

// Steps no frame. The point and button are kept so that the release needs no object, which may be
// gone by then.
void ScriptRunner::execute(const script::Press& c) {
  Vec2 p = centre(object(c.target, true));
  rt_.input().queueMouseButton(c.button, true, p);
  pressed_ = Held{kMousePointerId, p.x, p.y, c.button};
}

void ScriptRunner::execute(const script::Release&) {
  if (!pressed_) throw Failure{2, "release without a press"};
  rt_.input().queueMouseButton(pressed_->button, false, {pressed_->x, pressed_->y});
  pressed_.reset();
}

void ScriptRunner::execute(const script::TouchDown& c) {
  Vec2 p = centre(object(c.target, true));
  rt_.input().queueTouch(c.id, true, p);
  touches_.push_back({c.id, p.x, p.y, 0});
}

// The finger lifts where it went down. Its entry is erased, so lifting the same id again without a
// new touch fails with status 2.
void ScriptRunner::execute(const script::TouchUp& c) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Held& h) { return h.id == c.id; });
  if (it == touches_.end()) throw Failure{2, "touch " + std::to_string(c.id) + " is not down"};
  rt_.input().queueTouch(c.id, false, {it->x, it->y});
  touches_.erase(it);
}

// A tap is noted for release after the next frame; a key held with Down stays down until the
// script sends Up.
void ScriptRunner::execute(const script::Key& c) {
  switch (c.hold) {
    case script::Key::Hold::Tap:
      rt_.input().queueKeyDown(c.code);
      keysToRelease_.push_back(c.code);
      break;
    case script::Key::Hold::Down: rt_.input().queueKeyDown(c.code); break;
    case script::Key::Hold::Up: rt_.input().queueKeyUp(c.code); break;
  }
}

void ScriptRunner::execute(const script::Tilt& c) { rt_.input().setAcceleration(c.acceleration); }

void ScriptRunner::execute(const script::Call& c) {
  Component* target = rt_.scene().findComponentByClass(c.className);
  if (!target) throw Failure{2, "no active " + c.className + " in the scene"};
  if (!rt_.bindings().has(c.className, c.operation))
    throw Failure{2, c.className + " has no bound operation \"" + c.operation + "\""};
  // An argument the operation cannot take is the script's fault (status 2); anything else the
  // operation throws is logged like any failing hook and the run goes on.
  std::optional<std::string> badArgument;
  // BoundArgError is caught inside the callback, before guarded can treat it as an ordinary hook
  // failure, and is carried out in badArgument to be thrown as a Failure once guarded has
  // returned.
  rt_.scene().guarded(*target, c.operation.c_str(), [&] {
    try {
      rt_.bindings().call(*target, c.operation, c.arg);
    } catch (const BoundArgError& e) {
      badArgument = e.what();
    }
  });
  if (badArgument) throw Failure{2, c.className + "." + c.operation + ": " + *badArgument};
}

void ScriptRunner::execute(const script::Print& c) {
  // Flushed line by line: a watcher on a pipe sees each value as soon as it is printed.
  out_ << printValue(c.query) << std::endl;
}

// Compares text, not numbers: "timescale = 1" has its separator at 9, so the value starts at 12
// and is "1", which does not match an expected "1.0". A mismatch is status 1, while a value that
// cannot be read at all stays status 2.
void ScriptRunner::execute(const script::Expect& c) {
  std::string full = printValue(c.query);
  const size_t eq = full.find(" = ");
  std::string got = full.substr(eq + 3);
  if (got != c.expected)
    throw Failure{1, "expect failed: " + full.substr(0, eq) + ": expected " + c.expected + ", got " + got};
}

void ScriptRunner::execute(const script::SetPref& c) { rt_.prefs().write(c.key, c.value); }

void ScriptRunner::execute(const script::SetBus& c) {
  auto* v = rt_.scene().findComponent<SimVehicle>();
  if (!v) throw Failure{2, "no simulated vehicle in the scene"};
  try {
    v->bus().write(c.channel, c.item, c.value);
  } catch (const std::out_of_range& e) {
    throw Failure{2, e.what()};
  }
}

// The moved object must be active, but the target may be inactive and serve as a mere marker. Only
// the position is taken over; the object keeps its own rotation.
void ScriptRunner::execute(const script::MoveTo& c) {
  SceneObject& o = object(c.object, true);
  SceneObject& t = object(c.target, false);
  Vec3 p = t.position();
  // A body is teleported, so the physics world agrees at once (and triggers see it enter).
  if (auto* body = o.getComponent<RigidBody>()) body->teleport(p, o.rotation());
  else o.setPosition(p);
}

void ScriptRunner::execute(const script::Screenshot& c) {
  std::string error;
  // Status 2 here, whereas a failed --screenshot outside a script gives 1.
  if (!frontEnd_.screenshot(c.file, error)) throw Failure{2, error};
}

}  // namespace g51
