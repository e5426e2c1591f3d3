#include "app/EventPrinter.h"

#include <array>
#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "shell/DatabaseManager.h"
#include "shell/GameEvents.h"

namespace {

// Room for the longest lines a run prints: no line grows the buffer mid-drive.
constexpr size_t kLineRoom = 4096;

// A key or an event name as a JSON string, escaped as the JSON library does.
void AppendQuoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char c : text) {
    switch (c) {
      case '"':
        out.append("\\\"");
        break;
      case '\\':
        out.append("\\\\");
        break;
      case '\b':
        out.append("\\b");
        break;
      case '\f':
        out.append("\\f");
        break;
      case '\n':
        out.append("\\n");
        break;
      case '\r':
        out.append("\\r");
        break;
      case '\t':
        out.append("\\t");
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out.append("\\u00");
          out.push_back(kHex[(c >> 4) & 0xf]);
          out.push_back(kHex[c & 0xf]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

}  // namespace

// The JSON library's writer, kept with the line it writes into, so a line is
// written into room the run already has.
struct EventPrinter::Writer {
  std::string line;
  nlohmann::detail::serializer<nlohmann::json> serializer{nlohmann::detail::output_adapter<char>(line), ' '};

  Writer() { line.reserve(kLineRoom); }
  void Value(const nlohmann::json& value) { serializer.dump(value, false, false, 0); }
};

EventPrinter::EventPrinter(platform::Engine& engine, std::FILE* out)
    : engine_(engine), out_(out), writer_(std::make_unique<Writer>()) {
  listener_ = GameEvents::AddListener([this](std::string_view event, const nlohmann::json& fields) {
    if (event == "MissionFail") outcome_ = "fail";
    if (event == "MissionComplete" || event == "LevelComplete") outcome_ = "complete";
    PrintEvent(event, fields);
  });
  engine_.onSceneStarted.push_back([](const platform::SceneInfo& scene) {
    GameEvents::Emit("Scene", {{"name", scene.name}});
  });
}

EventPrinter::~EventPrinter() { GameEvents::RemoveListener(listener_); }

// {"event": ..., "frame": ..., "t": ...} with the event's fields, every key in
// order (a field named like one of the three wins), as one line: written
// straight from the fields into the kept line.
void EventPrinter::PrintEvent(std::string_view event, const nlohmann::json& fields) {
  std::string& line = writer_->line;
  line.clear();
  line.push_back('{');
  bool first = true;
  const auto key = [&](std::string_view name) {
    if (!first) line.push_back(',');
    first = false;
    AppendQuoted(line, name);
    line.push_back(':');
  };
  // The line's own keys, in their order, each written where it falls among the fields'.
  enum Own { kEvent, kFrame, kTime, kOwnKeys };
  static constexpr std::array<std::string_view, kOwnKeys> kOwn = {"event", "frame", "t"};
  const auto own = [&](int which) {
    key(kOwn[which]);
    if (which == kEvent)
      AppendQuoted(line, event);
    else if (which == kFrame)
      writer_->Value(nlohmann::json(engine_.time.frameCount));
    else
      writer_->Value(nlohmann::json(engine_.time.time));
  };
  int next = 0;
  if (fields.is_object()) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const std::string& name = it.key();
      for (; next < kOwnKeys && kOwn[next] < name; ++next) own(next);
      if (next < kOwnKeys && kOwn[next] == name) ++next;  // the field's value stands
      key(name);
      writer_->Value(it.value());
    }
  }
  for (; next < kOwnKeys; ++next) own(next);
  line.append("}\n");
  std::fwrite(line.data(), 1, line.size(), out_);
  printedThisFrame_ = true;
}

bool EventPrinter::EndFrame() {
  if (!printedThisFrame_) return false;
  std::fflush(out_);
  printedThisFrame_ = false;
  return true;
}

void EventPrinter::PrintResult() {
  nlohmann::json result = {{"outcome", outcome_}, {"t", engine_.time.time}};
  if (DatabaseManager* db = DatabaseManager::instance.Get()) {
    result["coins"] = db->GetCoins();
    result["LevelsUnlockedCity"] = db->GetCityLevelsUnlocked();
    result["LevelsUnlockedPort"] = db->GetPortLevelsUnlocked();
  }
  std::fprintf(out_, "%s\n", nlohmann::json{{"result", result}}.dump().c_str());
  std::fflush(out_);
}
