#pragma once
// One parsed script command: a typed value per command kind, so every number is read and
// range-checked once, by the parser, and the runner only carries commands out.
#include <cstdint>
#include <string>
#include <variant>

#include "platform/core/BoundArg.h"
#include "platform/math/Vec.h"

namespace g51 {

namespace script {

struct Frames {
  long count = 0;
};
struct Seconds {
  double seconds = 0;  ///< of unscaled time
};
struct Click {
  std::string target;
};
struct Press {
  std::string target;
  int button = 0;  ///< 0 primary, 1 secondary, 2 middle
};
struct Release {};
struct TouchDown {
  int id = 0;
  std::string target;
};
struct TouchUp {
  int id = 0;
};
struct Key {
  int code = 0;
  enum class Hold { Tap, Down, Up };
  Hold hold = Hold::Tap;  ///< a tap goes up by itself in the frame after; down stays until up
};
struct Tilt {
  Vec3 acceleration;  ///< g
};
struct Call {
  std::string className, operation;
  BoundArg arg;
};

/// What `print` and `expect` read.
struct Query {
  enum class Kind { Pref, Text, Active, Position, Exists, Color, Fill, Rotation, TimeScale, Bus };
  Kind kind = Kind::Pref;
  std::string word;  ///< the kind as written ("pref")
  std::string name;  ///< the pref key or the object's name (empty for timescale and bus)
  int channel = 0, item = 0;  ///< bus only
};
struct Print {
  Query query;
};
struct Expect {
  Query query;
  std::string expected;  ///< the text after "== "
};
struct SetPref {
  std::string key;
  int32_t value = 0;
};
struct SetBus {
  int channel = 0, item = 0;
  int32_t value = 0;
};
struct MoveTo {
  std::string object, target;
};
struct Screenshot {
  std::string file;
};

using Action = std::variant<Frames, Seconds, Click, Press, Release, TouchDown, TouchUp, Key, Tilt, Call, Print,
                            Expect, SetPref, SetBus, MoveTo, Screenshot>;

}  // namespace script

struct ScriptCommand {
  int line = 0;
  script::Action action;
};

}  // namespace g51
