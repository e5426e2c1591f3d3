#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace {

bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseSeconds(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0;
}

}  // namespace

std::string UsageText() {
  return "usage: velmora [options]\n"
         "       velmora prefs dump [--data-dir DIR]\n"
         "\n"
         "options:\n"
         "  --headless       run without a window, sound or rendering\n"
         "  --data-dir DIR   keep progress and logs in DIR\n"
         "                   (default $VELMORA_DATA_DIR, else $XDG_DATA_HOME/velmora,\n"
         "                   else ~/.local/share/velmora)\n"
         "  --fps N          headless frame rate (default 60)\n"
         "  --seconds S      stop after S seconds of frames (paused time counts)\n"
         "  --mode M         play mode M (0 free mode, 1 city levels, 2 port levels)\n"
         "  --level L        play level L of that mode\n"
         "  --vehicle V      drive vehicle V\n"
         "  --input FILE     timed input: JSON lines like {\"frame\": 400, \"key\": \"O\"},\n"
         "                   {\"frame\": 500, \"button\": \"Pause\"},\n"
         "                   {\"frame\": 600, \"hold\": \"W\", \"frames\": 120},\n"
         "                   {\"frame\": 700, \"slider\": \"MoveSlider\", \"value\": 1.5}\n"
         "  --autopilot      let the built-in driver play the run\n"
         "  --frames N       stop after N frames of 1/fps seconds each\n"
         "  --screenshot F   save the window as a PNG after the last frame (needs --frames)\n"
         "  --bench-frames N run N frames in the window and print frame-time p50, p99 and fps\n"
         "  --quality Q      graphics preset: 1 low, 2 medium, 3 high\n"
         "  --touch-controls drive with the on-screen controls (mouse or touch), as on a phone\n"
         "  --help           show this text\n"
         "  --version        show the version\n"
         "\n"
         "prefs dump prints the whole preference store as one JSON object.\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  AppOptions& o = result.options;
  size_t i = 0;
  if (args.size() >= 2 && args[0] == "prefs" && args[1] == "dump") {
    o.command = AppOptions::Command::PrefsDump;
    i = 2;
  } else if (!args.empty() && args[0] == "prefs") {
    result.error = "unknown prefs command (expected: prefs dump)";
    return result;
  }

  auto value = [&](const std::string& flag) -> const std::string* {
    if (i + 1 >= args.size()) {
      result.error = flag + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };

  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool dump = o.command == AppOptions::Command::PrefsDump;
    if (arg == "--help" || arg == "-h") {
      o.command = AppOptions::Command::Help;
    } else if (arg == "--version") {
      o.command = AppOptions::Command::Version;
    } else if (arg == "--data-dir") {
      const std::string* v = value(arg);
      if (!v) return result;
      if (v->empty()) {
        result.error = "--data-dir needs a folder";
        return result;
      }
      o.dataDir = *v;
    } else if (arg == "--headless" && !dump) {
      o.headless = true;
    } else if (arg == "--fps" && !dump) {
      const std::string* v = value(arg);
      if (!v) return result;
      if (!ParseInt(*v, o.fps) || o.fps < 1 || o.fps > 1000) {
        result.error = "--fps needs a whole number from 1 to 1000, not '" + *v + "'";
        return result;
      }
    } else if (arg == "--seconds" && !dump) {
      const std::string* v = value(arg);
      if (!v) return result;
      double s = 0;
      if (!ParseSeconds(*v, s)) {
        result.error = "--seconds needs a number of seconds, not '" + *v + "'";
        return result;
      }
      o.seconds = s;
    } else if ((arg == "--mode" || arg == "--level" || arg == "--vehicle") && !dump) {
      const std::string* v = value(arg);
      if (!v) return result;
      int n = 0;
      if (!ParseInt(*v, n)) {
        result.error = arg + " needs a whole number, not '" + *v + "'";
        return result;
      }
      (arg == "--mode" ? o.mode : arg == "--level" ? o.level : o.vehicle) = n;
    } else if (arg == "--autopilot" && !dump) {
      o.autopilot = true;
    } else if (arg == "--touch-controls" && !dump) {
      o.touchControls = true;
    } else if (arg == "--quality" && !dump) {
      const std::string* v = value(arg);
      if (!v) return result;
      int q = 0;
      if (!ParseInt(*v, q) || q < 1 || q > 3) {
        result.error = "--quality needs 1, 2 or 3, not '" + *v + "'";
        return result;
      }
      o.quality = q;
    } else if (arg == "--input" && !dump) {
      const std::string* v = value(arg);
      if (!v) return result;
      o.inputFile = *v;
    } else if ((arg == "--frames" || arg == "--bench-frames") && !dump) {
      const std::string* v = value(arg);
      if (!v) return result;
      int n = 0;
      if (!ParseInt(*v, n) || n < 1) {
        result.error = arg + " needs a whole number above 0, not '" + *v + "'";
        return result;
      }
      (arg == "--frames" ? o.frames : o.benchFrames) = static_cast<uint64_t>(n);
    } else if (arg == "--screenshot" && !dump) {
      const std::string* v = value(arg);
      if (!v) return result;
      o.screenshot = *v;
    } else {
      result.error = "unknown option '" + arg + "'";
      return result;
    }
  }
  if (!o.screenshot.empty() && !o.frames) result.error = "--screenshot needs --frames N";
  return result;
}
