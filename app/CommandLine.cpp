/*
 * Turns the argument list into a CommandLine in one left-to-right pass. Each branch of the loop
 * handles one option and writes its field, so an omitted option keeps the default from the struct
 * and a repeated one ends with its last value. A bad option or value ends the parse at once with a
 * message in `error`. Rules that involve several options wait until the loop is done, because
 * options may come in any order.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace g51 {

namespace {
// Succeeds only when the whole string is one number: the end pointer must reach the end of the
// text, so "12x", " 12", "+12" and the empty string all fail. A number too large for a long fails
// through the error code.
bool parseLong(const std::string& s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine c;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the current option by moving `i` on, so the loop does not read it
    // again as an option. `a` stays bound to the option itself, which lets later messages still
    // name it. The next argument is taken whatever it looks like: "--scene --headless" asks for a
    // scene called "--headless".
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs " + what;
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a == "--headless") {
      c.headless = true;
    } else if (a == "--fullscreen") {
      c.fullscreen = true;
    } else if (a == "--no-vsync") {
      c.vsync = false;
    } else if (a == "--scene") {
      auto v = value("a scene name");
      if (!v) return std::nullopt;
      c.scene = *v;
    } else if (a == "--prefs") {
      auto v = value("a file path");
      if (!v) return std::nullopt;
      c.prefsPath = *v;
    } else if (a == "--dt") {
      auto v = value("seconds");
      if (!v) return std::nullopt;
      // `end` shows how far strtod got: still at the start means no number was read, and short of
      // the terminator means text follows it, as in "0.1s".
      char* end = nullptr;
      double d = std::strtod(v->c_str(), &end);
      // Below a tenth of a millisecond a frame time rounds towards zero as a float and a
      // "seconds" wait would never end; above a second nothing behaves like a game frame.
      if (end == v->c_str() || *end != '\0' || !std::isfinite(d) || d < kMinDt || d > kMaxDt) {
        error = "--dt needs a frame time from 0.0001 to 1 seconds, not \"" + *v + "\"";
        return std::nullopt;
      }
      c.dt = static_cast<float>(d);
    } else if (a == "--seed") {
      auto v = value("a number");
      if (!v) return std::nullopt;
      long s = 0;
      // The sign is checked before the cast to uint64_t, where -1 would become a huge seed.
      if (!parseLong(*v, s) || s < 0) {
        error = "--seed needs a non-negative integer, not \"" + *v + "\"";
        return std::nullopt;
      }
      c.seed = static_cast<uint64_t>(s);
    } else if (a == "--script") {
      auto v = value("a file (or - for standard input)");
      if (!v) return std::nullopt;
      c.script = *v;
    } else if (a == "--ads") {
      auto v = value("offline or test");
      if (!v) return std::nullopt;
      if (*v != "offline" && *v != "test") {
        error = "--ads takes offline or test, not \"" + *v + "\"";
        return std::nullopt;
      }
      c.ads = *v;
    } else if (a == "--screenshot") {
      auto v = value("a PNG file");
      if (!v) return std::nullopt;
      c.screenshot = *v;
    } else if (a == "--frames") {
      auto v = value("a frame count");
      if (!v) return std::nullopt;
      long n = 0;
      if (!parseLong(*v, n) || n < 0) {
        error = "--frames needs a non-negative integer, not \"" + *v + "\"";
        return std::nullopt;
      }
      c.frames = n;
    } else if (a == "--size") {
      auto v = value("WIDTHxHEIGHT");
      if (!v) return std::nullopt;
      auto x = v->find('x');
      long w = 0, h = 0;
      // For "1280x720" the x is at 4, giving "1280" and "720". "1280x" fails on the empty height
      // and "1280x720x2" on the text left after 720. The missing-x test must come first, since the
      // substr calls rely on a valid position.
      if (x == std::string::npos || !parseLong(v->substr(0, x), w) || !parseLong(v->substr(x + 1), h) || w < 64 ||
          h < 64 || w > 16384 || h > 16384) {
        error = "--size needs WIDTHxHEIGHT such as 1280x720, not \"" + *v + "\"";
        return std::nullopt;
      }
      c.width = static_cast<int>(w);
      c.height = static_cast<int>(h);
    } else if (a == "--font") {
      auto v = value("a TrueType font file");
      if (!v) return std::nullopt;
      c.font = *v;
    } else {
      error = "unknown option \"" + a + "\" (see --help)";
      return std::nullopt;
    }
  }
  // `frames` is tested for being given, not for its value, so "--headless --frames 0" passes.
  if (c.headless && !c.script && !c.frames) {
    error = "--headless needs --script FILE (or --frames N)";
    return std::nullopt;
  }
  if (c.headless && c.screenshot) {
    // Headless nothing is drawn: a run that took no picture must not end as if it had.
    error = "--screenshot needs a window (leave out --headless)";
    return std::nullopt;
  }
  return c;
}

// The defaults in this text are typed by hand, so a changed initializer in CommandLine needs the
// same change here.
std::string CommandLine::usage() {
  return R"(garage51 - arcade car game and vehicle instrument kit

Usage: garage51 [options]
  --scene NAME        scene to start: game (default) or kit
  --prefs PATH        preference store file (default: $XDG_DATA_HOME/garage51/prefs.sqlite,
                      else ~/.local/share/garage51/prefs.sqlite)
  --seed N            random seed (default 51, so runs repeat exactly)
  --ads offline|test  advertising: offline (every load fails, the default) or the local
                      test network (placeholder adverts)
  --fullscreen        full-screen window
  --size WxH          window size (default 1280x720)
  --no-vsync          present without vsync; the target frame rate is honoured
  --font FILE         TrueType font for the UI (default DejaVu Sans)
  --screenshot FILE   write FILE.png after --frames N frames (default 60), then quit
  --frames N          stop after N frames
  --headless          no window: fixed frame time, driven by --script
  --dt SECONDS        headless frame time (default 1/60)
  --script FILE       run a script (- reads standard input); see README "Scripting"
  --help              this text

Controls on desktop: arrows or WASD drive, space handbrake, shift boost, E / Q gear up /
down; tilt steering is emulated with the Z (left) and X (right) keys or by dragging with
the right mouse button; Escape and P as the kit describes. A game controller drives with
the left stick, the triggers, A (handbrake), B or X (boost) and the shoulder buttons
(gears); its Start button is Escape and Back is P.
)";
}

}  // namespace g51
