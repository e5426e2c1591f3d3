/*
 * Turns the argument list into AppOptions or a single error message, and writes the usage text.
 * One table of flags drives both, so a flag added there is parsed and documented at once. The
 * parser looks up each argument, takes the next one as its value if the flag declares one, and
 * hands it to the flag's own function, stopping at the first error. Rules that involve several
 * options are checked after the last argument, because flags may come in any order.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/StdCompat.h"
#include "platform/device/WallClock.h"

namespace {

// The whole text must be a number that fits an int, so an empty text, "12x" and an overflowing
// value all fail. A failed call may still have written to out: "12x" leaves 12 there, so callers
// must go by the result and not by the value.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Six significant digits at most, with an exponent for large values, so the text fits the buffer
// easily: 2^64 comes out as 1.84467e+19.
std::string Shown(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// The parser also reads words such as "inf" and "nan", hence the separate test for a finite value:
// a frame count is later computed from this number. Zero is accepted, negative values are not.
bool ParseSeconds(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = platform::compat::FromChars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0;
}

// One command-line flag: its name, the value it takes (empty: none), its help
// line(s) and what it does to the options. Apply returns an error, or empty.
struct Flag {
  const char* name;
  // An empty string, never null: the parser and the usage text both look at its first character to
  // tell whether a value follows.
  const char* valueName;
  // A line break in here starts a new line in the usage text, indented to the help column.
  const char* help;
  bool forPrefsDump;  // also understood by `prefs dump`
  // A plain function pointer, so the table's lambdas can capture nothing; what they change goes
  // through the options. A returned error ends the parsing.
  std::string (*apply)(AppOptions& options, const std::string& flag, const std::string& value);
};

std::string WholeNumber(const std::string& flag, const std::string& value, int& out) {
  if (!ParseInt(value, out)) return flag + " needs a whole number, not '" + value + "'";
  return {};
}

// Zero is refused because a count of 0 in the options stands for "not asked for". The value is
// read as an int before it is widened, so the largest count accepted is the largest int.
std::string CountAboveZero(const std::string& flag, const std::string& value, uint64_t& out) {
  int n = 0;
  if (!ParseInt(value, n) || n < 1) return flag + " needs a whole number above 0, not '" + value + "'";
  out = static_cast<uint64_t>(n);
  return {};
}

// The option is set only on success, so a flag that was left out stays distinct from one given as
// 0.
std::string ChosenRun(const std::string& flag, const std::string& value, std::optional<int>& out) {
  int n = 0;
  std::string error = WholeNumber(flag, value, n);
  if (error.empty()) out = n;
  return error;
}

// The order here is the order of the usage text. Names are matched whole, so each must be unique:
// the first match wins.
const Flag kFlags[] = {
    {"--headless", "", "run without a window, sound or rendering", false,
     [](AppOptions& o, const std::string&, const std::string&) {
       o.headless = true;
       return std::string();
     }},
    {"--data-dir", "DIR",
     "keep progress and logs in DIR\n"
     "(default $VELMORA_DATA_DIR, else $XDG_DATA_HOME/velmora,\n"
     "else ~/.local/share/velmora)",
     true,
     [](AppOptions& o, const std::string& flag, const std::string& v) {
       // The parser only checks that an argument follows, so an empty one, as from an unset shell
       // variable in quotes, gets this far and is caught here.
       if (v.empty()) return flag + " needs a folder";
       o.dataDir = v;
       return std::string();
     }},
    {"--fps", "N", "headless frame rate (default 60)", false,
     [](AppOptions& o, const std::string& flag, const std::string& v) {
       // The lower bound matters beyond this check: the frame length is 1 / fps, and the limit on
       // --seconds divides by fps too. A refused value may remain in the options, which is
       // harmless only because the error stops the run.
       if (!ParseInt(v, o.fps) || o.fps < 1 || o.fps > 1000)
         return flag + " needs a whole number from 1 to 1000, not '" + v + "'";
       return std::string();
     }},
    {"--seconds", "S", "stop after S seconds of frames (paused time counts)", false,
     [](AppOptions& o, const std::string& flag, const std::string& v) {
       double s = 0;
       if (!ParseSeconds(v, s)) return flag + " needs a number of seconds, not '" + v + "'";
       o.seconds = s;
       return std::string();
     }},
    {"--mode", "M", "play mode M (0 free mode, 1 city levels, 2 port levels)", false,
     [](AppOptions& o, const std::string& flag, const std::string& v) { return ChosenRun(flag, v, o.mode); }},
    {"--level", "L", "play level L of that mode", false,
     [](AppOptions& o, const std::string& flag, const std::string& v) {
       return ChosenRun(flag, v, o.level);
     }},
    {"--vehicle", "V", "drive vehicle V", false,
     [](AppOptions& o, const std::string& flag, const std::string& v) {
       return ChosenRun(flag, v, o.vehicle);
     }},
    {"--input", "FILE",
     "timed input: JSON lines like {\"frame\": 400, \"key\": \"O\"},\n"
     "{\"frame\": 500, \"button\": \"Pause\"},\n"
     "{\"frame\": 600, \"hold\": \"W\", \"frames\": 120},\n"
     "{\"frame\": 700, \"slider\": \"MoveSlider\", \"value\": 1.5},\n"
     "{\"frame\": 800, \"dump\": \"ui\"} (prints what is on screen),\n"
     "{\"frame\": 900, \"dropdown\": \"LanguageDropdown\", \"value\": 4}",
     false,
     [](AppOptions& o, const std::string&, const std::string& v) {
       o.inputFile = v;
       return std::string();
     }},
    {"--deploy", "FILE", "deployment settings from FILE, merged over content/deploy.json", false,
     [](AppOptions& o, const std::string& flag, const std::string& v) {
       if (v.empty()) return flag + " needs a file";
       o.deployFile = v;
       return std::string();
     }},
    {"--autopilot", "", "let the built-in driver play the run", false,
     [](AppOptions& o, const std::string&, const std::string&) {
       o.autopilot = true;
       return std::string();
     }},
    {"--traffic", "N", "N moving cars in every world that has traffic, spread over its lanes (the bench)",
     false,
     [](AppOptions& o, const std::string& flag, const std::string& v) {
       int n = 0;
       // Zero is a real choice here: it overrides the traffic with no cars, while leaving the flag
       // out keeps each world's own number.
       if (!ParseInt(v, n) || n < 0 || n > 2000)
         return flag + " needs a number of cars from 0 to 2000, not '" + v + "'";
       o.traffic = n;
       return std::string();
     }},
    {"--lesson", "", "teach the first lesson in the run chosen with --mode (it has none otherwise)", false,
     [](AppOptions& o, const std::string&, const std::string&) {
       o.lesson = true;
       return std::string();
     }},
    {"--now", "TIME", "the date and time it is, in UTC (2027-01-01T10:00:00Z); the clock runs on from it",
     false,
     [](AppOptions& o, const std::string& flag, const std::string& v) {
       o.now = platform::ParseUtcTime(v);
       // The parsed time is optional and stays empty when the text cannot be read, so the field
       // itself tells whether parsing worked.
       if (!o.now) return flag + " needs a UTC time like 2027-01-01T10:00:00Z, not '" + v + "'";
       return std::string();
     }},
    {"--fly-camera", "",
     "fly a free camera through the run: W/A/S/D, E/Q, Shift;\n"
     "drag with the right mouse button to look (development aid)",
     false,
     [](AppOptions& o, const std::string&, const std::string&) {
       o.flyCamera = true;
       return std::string();
     }},
    {"--frames", "N", "stop after N frames of 1/fps seconds each", false,
     [](AppOptions& o, const std::string& flag, const std::string& v) {
       return CountAboveZero(flag, v, o.frames);
     }},
    {"--screenshot", "F", "save the window as a PNG after the last frame (needs --frames)", false,
     [](AppOptions& o, const std::string&, const std::string& v) {
       // Whether --frames was given cannot be told yet, since it may come later on the line;
       // ParseCommandLine checks the pair at the end.
       o.screenshot = v;
       return std::string();
     }},
    {"--thumbnail", "",
     "frame the level from above without the HUD, for its picture in the level grid;\n"
     "--screenshot then saves it at thumbnail size",
     false,
     [](AppOptions& o, const std::string&, const std::string&) {
       o.thumbnail = true;
       return std::string();
     }},
    {"--bench-frames", "N", "run N frames in the window and print frame-time p50, p99 and fps", false,
     [](AppOptions& o, const std::string& flag, const std::string& v) {
       return CountAboveZero(flag, v, o.benchFrames);
     }},
    {"--quality", "Q", "graphics preset: 1 low, 2 medium, 3 high", false,
     [](AppOptions& o, const std::string& flag, const std::string& v) {
       int q = 0;
       if (!ParseInt(v, q) || q < 1 || q > 3) return flag + " needs 1, 2 or 3, not '" + v + "'";
       o.quality = q;
       return std::string();
     }},
    {"--auto-scale", "on|off", "lower the 3D view's resolution while frames run slow (default on)", false,
     [](AppOptions& o, const std::string& flag, const std::string& v) {
       if (v != "on" && v != "off") return flag + " needs on or off, not '" + v + "'";
       // Both answers set the option, and a set option pins the scale for the run; only leaving
       // the flag out lets the player's stored setting decide.
       o.autoScale = v == "on";
       return std::string();
     }},
    {"--touch-controls", "", "drive with the on-screen controls (mouse or touch), as on a phone", false,
     [](AppOptions& o, const std::string&, const std::string&) {
       o.touchControls = true;
       return std::string();
     }},
    {"--scene", "NAME", "open the scene NAME after the first one (AdsTest, GamePlay: the test screens)",
     false,
     [](AppOptions& o, const std::string& flag, const std::string& v) {
       if (v.empty()) return flag + " needs a scene name";
       o.scene = v;
       return std::string();
     }},
    {"--help", "", "show this text", true,
     [](AppOptions& o, const std::string&, const std::string&) {
       // Only the command changes and parsing goes on, so a mistake further along is still
       // reported instead of the help. Of --help and --version, the later one wins.
       o.command = AppOptions::Command::Help;
       return std::string();
     }},
    {"--version", "", "show the version", true,
     [](AppOptions& o, const std::string&, const std::string&) {
       o.command = AppOptions::Command::Version;
       return std::string();
     }},
};

// Gives a pointer into the static table, valid for the whole run, or null for an unknown name. The
// short form -h is resolved by a second lookup and so does not appear in the usage text.
const Flag* FindFlag(const std::string& name) {
  if (name == "-h") return FindFlag("--help");
  for (const Flag& flag : kFlags)
    if (name == flag.name) return &flag;
  return nullptr;
}

}  // namespace

std::string UsageText() {
  std::string text =
      "usage: velmora [options]\n"
      "       velmora prefs dump [--data-dir DIR]\n"
      "\n"
      "options:\n";
  constexpr size_t kHelpColumn = 19;
  for (const Flag& flag : kFlags) {
    std::string left = std::string("  ") + flag.name;
    if (*flag.valueName) left += std::string(" ") + flag.valueName;
    // Pads the flag to the help column, or to one space past its own end if it is longer. "  --fps
    // N" has 9 characters and grows to 19; "  --auto-scale on|off" has 21 and grows to 22, so its
    // help starts further right.
    left.resize(std::max(kHelpColumn, left.size() + 1), ' ');
    std::string help = flag.help;
    // Each pass prints one line of the help. The last line ends at the text's size, which puts
    // start one past it and ends the loop; using <= lets a flag with empty help still get its
    // line.
    for (size_t start = 0; start <= help.size();) {
      size_t end = help.find('\n', start);
      if (end == std::string::npos) end = help.size();
      text += left + help.substr(start, end - start) + "\n";
      left.assign(kHelpColumn, ' ');
      start = end + 1;
    }
  }
  text += "\nprefs dump prints the whole preference store as one JSON object.\n";
  return text;
}

// On an error the options may be half filled, so the caller must look at the error before using
// them. When a flag is repeated, the later value replaces the earlier one.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  AppOptions& o = result.options;
  size_t i = 0;
  // The two words count only at the very front. After an option, "prefs" is looked up as a flag
  // and reported as unknown.
  if (args.size() >= 2 && args[0] == "prefs" && args[1] == "dump") {
    o.command = AppOptions::Command::PrefsDump;
    i = 2;
  } else if (!args.empty() && args[0] == "prefs") {
    result.error = "unknown prefs command (expected: prefs dump)";
    return result;
  }

  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const Flag* flag = FindFlag(arg);
    if (!flag || (o.command == AppOptions::Command::PrefsDump && !flag->forPrefsDump)) {
      result.error = "unknown option '" + arg + "'";
      return result;
    }
    std::string value;
    if (*flag->valueName) {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return result;
      }
      // Moving the index here keeps the loop from reading the value as a flag. The value is taken
      // as it stands, even with leading dashes: "--data-dir --fps" names a folder called "--fps".
      value = args[++i];
    }
    result.error = flag->apply(o, arg, value);
    if (!result.error.empty()) return result;
  }
  // These checks do not return early, so when several fail the last message stands: --headless
  // with --screenshot and no --frames reports the missing window.
  if (!o.screenshot.empty() && !o.frames) result.error = "--screenshot needs --frames N";
  if (o.headless && !o.screenshot.empty())
    result.error = "--screenshot needs a window; it cannot be used with --headless";
  if (o.headless && o.benchFrames)
    result.error = "--bench-frames needs a window; it cannot be used with --headless";
  // The run counts frames in 64 bits; more than that would wrap to no frames at all.
  constexpr double kFrameCounterLimit = 18446744073709551616.0;  // 2^64
  // Checked here because --fps may follow --seconds. The limit itself is refused too, as a 64-bit
  // counter ends at 2^64 - 1. At 60 fps the message gives 3.07446e+17 seconds as the most allowed.
  if (o.seconds && *o.seconds * o.fps >= kFrameCounterLimit)
    result.error = "--seconds " + Shown(*o.seconds) + " is more frames than the frame counter holds at " +
                   std::to_string(o.fps) + " fps (at most " + Shown(kFrameCounterLimit / o.fps) + " seconds)";
  return result;
}
