/*
 * Reads a script of JSON lines into steps and plays them into the engine by frame number. LoadFile
 * passes a file's text to Parse, which checks each line and appends it to steps_; Apply then looks
 * for the steps whose frame equals the one given. Steps that press something queue an entry in
 * releases_, which a later Apply carries out. Both matches are exact, so Apply needs to be called
 * for each frame number in turn, as a skipped number leaves its steps and releases undone.
 */
#include "app/ScriptedInput.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/ButtonLookup.h"
#include "platform/ui/UiSnapshot.h"
#include "platform/vehicle/DriveButton.h"
#include "shell/GameEvents.h"

namespace {

// Takes whole numbers from 0 up, leaving out untouched on failure: 400 passes, while -1, 4.0 and a
// quoted 400 are refused. The type test comes before get, which throws on a value that is not a
// number.
bool ReadFrame(const nlohmann::json& line, const char* field, uint64_t& out) {
  if (!line.contains(field)) return false;
  const nlohmann::json& v = line[field];
  if (!v.is_number_integer() || v.get<int64_t>() < 0) return false;
  out = v.get<uint64_t>();
  return true;
}

// One "UI" event with what is on screen: panels, buttons, texts, in layout order.
void EmitUiDump(const platform::Engine& engine) {
  const platform::UiSnapshot ui = platform::TakeUiSnapshot(engine);
  // Made as arrays from the start, since a default json is null and a screen without buttons would
  // print null instead of [].
  nlohmann::json buttons = nlohmann::json::array(), texts = nlohmann::json::array();
  for (const auto& b : ui.buttons) buttons.push_back({{"name", b.name}, {"interactable", b.interactable}});
  for (const auto& t : ui.texts) texts.push_back({{"name", t.name}, {"text", t.text}});
  GameEvents::Emit("UI", {{"scene", engine.ActiveScene().name},
                          {"panels", ui.panels},
                          {"buttons", std::move(buttons)},
                          {"texts", std::move(texts)}});
}

// A finger on (or off) the on-screen drive control of that name; on a
// desktop it may be hidden still, until the touch shows it this frame.
void PressDriveControl(platform::Engine& engine, const std::string& name, bool pressed) {
  // The first live object with that name and a DriveButton wins; one already marked for
  // destruction or without the component is passed over, and activity is not asked about.
  for (const auto& object : engine.Objects())
    if (object->Name() == name && !object->IsDestroyPending())
      if (auto* control = object->GetComponent<platform::DriveButton>()) {
        control->pressed = pressed;
        return;
      }
  platform::Log::Error("no drive control named '" + name + "' to touch");
}

}  // namespace

bool ScriptedInput::Parse(const std::string& text, const std::string& source, std::string& error) {
  source_ = source;
  std::set<std::string> unknownKeys;
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    // Blank lines are skipped after the count went up, so messages keep the file's own numbering;
    // \r covers files with Windows line ends.
    if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
    const std::string where = source + ":" + std::to_string(number) + ": ";
    // With exceptions switched off, broken JSON comes back as a discarded value, which is_object
    // refuses along with arrays and plain numbers.
    nlohmann::json line = nlohmann::json::parse(raw, nullptr, false);
    if (!line.is_object()) {
      error = where + "not a JSON object";
      return false;
    }
    Step step;
    step.line = number;
    if (!ReadFrame(line, "frame", step.frame)) {
      error = where + "field 'frame' must be a frame number";
      return false;
    }
    // Expects the field to be there: each caller tests contains first, because operator[] would
    // add a missing one as null.
    auto name = [&](const char* field) -> bool {
      if (!line[field].is_string() || line[field].get<std::string>().empty()) {
        error = where + "field '" + field + "' must be a non-empty text";
        return false;
      }
      step.name = line[field].get<std::string>();
      return true;
    };
    // The first field matched in this order decides the kind, so a line with both key and button
    // is a key step, and hold wins over touch.
    if (line.contains("key")) {
      if (!name("key")) return false;
      step.kind = Step::Kind::Key;
    } else if (line.contains("button")) {
      if (!name("button")) return false;
      step.kind = Step::Kind::Button;
    } else if (line.contains("hold") || line.contains("touch")) {
      const bool hold = line.contains("hold");
      if (!name(hold ? "hold" : "touch")) return false;
      step.kind = hold ? Step::Kind::Hold : Step::Kind::Touch;
      if (!ReadFrame(line, "frames", step.frames) || step.frames == 0) {
        error = where + "field 'frames' must be a positive number of frames";
        return false;
      }
    } else if (line.contains("slider")) {
      if (!name("slider")) return false;
      step.kind = Step::Kind::Slider;
      if (!line.contains("value") || !line["value"].is_number()) {
        error = where + "field 'value' must be a number";
        return false;
      }
      step.value = line["value"].get<float>();
    } else if (line.contains("dump")) {
      if (line["dump"] != "ui") {
        error = where + "field 'dump' must be \"ui\"";
        return false;
      }
      step.kind = Step::Kind::Dump;

    } else if (line.contains("dropdown")) {
      if (!name("dropdown")) return false;
      step.kind = Step::Kind::Dropdown;
      // The range is checked on 64 bits before the value is narrowed to int, so 4294967300 is
      // refused instead of wrapping to 4.
      if (!line.contains("value") || !line["value"].is_number_integer() || line["value"].get<int64_t>() < 0 ||
          line["value"].get<int64_t>() > 1000) {
        error = where + "field 'value' must be an entry number from 0";
        return false;
      }
      step.entry = line["value"].get<int>();
    } else {
      error = where + "needs one of 'key', 'button', 'hold', 'slider', 'touch', 'dump' or 'dropdown'";
      return false;
    }
    const bool isKey = step.kind == Step::Kind::Key || step.kind == Step::Kind::Hold;
    if (isKey && !platform::Input::IsKeyName(step.name)) {
      if (unknownKeys.insert(step.name).second)
        platform::Log::Warning(where + "unknown key '" + step.name +
                               "' (keys are named like W, Space, Return, Left, F1); its steps are skipped");
      continue;
    }
    steps_.push_back(std::move(step));
  }
  return true;
}

bool ScriptedInput::LoadFile(const std::string& path, std::string& error) {
  // A folder opens like a file and reads as nothing, which would be a run
  // without its input and without a word.
  std::error_code ec;
  // A missing path makes this false without throwing, and the failed open below reports it.
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot read input file " + path + ": it is a folder";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    error = "cannot read input file " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path, error);
}

void ScriptedInput::Apply(platform::Engine& engine, uint64_t frame) {
  platform::Input& input = platform::Input::Of(engine);
  // Releases go first, so a drive control let go and touched again on one frame ends it pressed.
  std::erase_if(releases_, [&](const Release& r) {
    if (r.frame != frame) return false;
    if (!r.touch.empty())
      PressDriveControl(engine, r.touch, false);
    else
      input.ReleaseKey(r.key);
    return true;
  });
  for (const Step& step : steps_) {
    if (step.frame != frame) continue;
    switch (step.kind) {
      case Step::Kind::Key:
      case Step::Kind::Hold:
        input.PressKey(step.name);
        // A key pressed on 400 is let go on 401; a hold of 120 from 600 is down through 719 and
        // let go on 720.
        releases_.push_back({frame + (step.kind == Step::Kind::Key ? 1 : step.frames), step.name, ""});
        break;
      case Step::Kind::Button:
        if (platform::ClickButtonNamed(engine, step.name)) break;
        if (!platform::AnyButtonNamed(engine, step.name)) {
          if (unknownButtons_.insert(step.name).second)
            platform::Log::Warning(Where(step.line) + "unknown button '" + step.name +
                                   "': no button in the scene has that name; its clicks are skipped");
        } else {
          platform::Log::Warning(Where(step.line) + "button '" + step.name + "' is not shown on frame " +
                                 std::to_string(frame) + "; the click is skipped");
        }
        break;
      case Step::Kind::Slider:
        platform::DragSliderNamed(engine, step.name, step.value);
        break;
      case Step::Kind::Dump:
        EmitUiDump(engine);
        break;
      case Step::Kind::Touch:
        engine.device.touchSeen = true;
        PressDriveControl(engine, step.name, true);
        releases_.push_back({frame + step.frames, "", step.name});
        break;
      case Step::Kind::Dropdown:
        platform::PickDropdownNamed(engine, step.name, step.entry);
        break;
    }
  }
}
