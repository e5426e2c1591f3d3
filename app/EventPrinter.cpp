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
  // A text detail is copied in here and written by the library, so that it
  // is escaped (and its UTF-8 checked) exactly as the JSON form's would be.
  nlohmann::json text = std::string();
  // A plain event's details in the order of their names, at most this many.
  static constexpr size_t kMostFields = 32;
  std::array<const GameEvents::Field*, kMostFields> sorted{};

  Writer() {
    line.reserve(kLineRoom);
    text.get_ref<std::string&>().reserve(kLineRoom);
  }
  void Value(const nlohmann::json& value) { serializer.dump(value, false, false, 0); }
  // Numbers and truths go through the library as values that hold no heap.
  void Value(const GameEvents::Value& value) {
    using Kind = GameEvents::Value::Kind;
    switch (value.kind()) {
      case Kind::Integer:
        return Value(nlohmann::json(value.Integer()));
      case Kind::Unsigned:
        return Value(nlohmann::json(value.Unsigned()));
      case Kind::Real:
        return Value(nlohmann::json(value.Real()));
      case Kind::Truth:
        return Value(nlohmann::json(value.Truth()));
      case Kind::Text:
        break;
    }
    text.get_ref<std::string&>().assign(value.Text());
    Value(text);
  }
};

EventPrinter::EventPrinter(platform::Engine& engine, std::FILE* out)
    : engine_(engine), out_(out), writer_(std::make_unique<Writer>()) {
  listener_ =
      GameEvents::AddDetailsListener([this](std::string_view event, const GameEvents::Details& details) {
        if (event == "MissionFail") outcome_ = "fail";
        if (event == "MissionComplete" || event == "LevelComplete") outcome_ = "complete";
        PrintEvent(event, details);
      });
  engine_.onSceneStarted.push_back([](const platform::SceneInfo& scene) {
    GameEvents::Emit("Scene", {{"name", scene.name}});
  });
}

EventPrinter::~EventPrinter() { GameEvents::RemoveListener(listener_); }

// {"event": ..., "frame": ..., "t": ...} with the event's details, every key
// in order (a detail named like one of the three wins), as one line: written
// straight from the details into the kept line.
void EventPrinter::PrintEvent(std::string_view event, const GameEvents::Details& details) {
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
  // The line's own keys, in their order, each written where it falls among the details'.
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
  const auto detail = [&](std::string_view name, const auto& value) {
    for (; next < kOwnKeys && kOwn[next] < name; ++next) own(next);
    if (next < kOwnKeys && kOwn[next] == name) ++next;  // the detail's value stands
    key(name);
    writer_->Value(value);
  };
  if (details.object) {
    if (details.object->is_object())
      for (auto it = details.object->begin(); it != details.object->end(); ++it) detail(it.key(), it.value());
  } else {
    // By name, as a JSON object holds them; of two of one name the first stands.
    auto& sorted = writer_->sorted;
    size_t count = 0;
    for (const GameEvents::Field& field : details.fields) {
      if (count == sorted.size()) break;
      size_t at = count;
      while (at > 0 && field.key < sorted[at - 1]->key) --at;
      if (at > 0 && sorted[at - 1]->key == field.key) continue;
      for (size_t i = count; i > at; --i) sorted[i] = sorted[i - 1];
      sorted[at] = &field;
      ++count;
    }
    for (size_t i = 0; i < count; ++i) detail(sorted[i]->key, sorted[i]->value);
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
  // Without a database the result still carries outcome and t, just no coins or level counts.
  if (DatabaseManager* db = DatabaseManager::instance.Get()) {
    result["coins"] = db->GetCoins();
    result["LevelsUnlockedCity"] = db->GetCityLevelsUnlocked();
    result["LevelsUnlockedPort"] = db->GetPortLevelsUnlocked();
  }
  std::fprintf(out_, "%s\n", nlohmann::json{{"result", result}}.dump().c_str());
  std::fflush(out_);
}
