#pragma once

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

// The game's notable moments ("Count", "MissionFail", "Coins", ...) with their
// details, for whoever listens: the headless app prints them as JSON lines,
// tests record them. Emitting with no listener costs next to nothing.
namespace GameEvents {

using Listener = std::function<void(std::string_view event, const nlohmann::json& fields)>;

void Emit(std::string_view event, const nlohmann::json& fields = nlohmann::json::object());

// Returns an id for RemoveListener.
int AddListener(Listener listener);
void RemoveListener(int id);

}  // namespace GameEvents

// Records every event while it lives (tests).
class GameEventRecorder {
 public:
  struct Entry {
    std::string event;
    nlohmann::json fields;
  };
  GameEventRecorder()
      : id_(GameEvents::AddListener([this](std::string_view e, const nlohmann::json& f) {
          entries.push_back({std::string(e), f});
        })) {}
  ~GameEventRecorder() { GameEvents::RemoveListener(id_); }
  GameEventRecorder(const GameEventRecorder&) = delete;
  GameEventRecorder& operator=(const GameEventRecorder&) = delete;

  int Count(std::string_view event) const {
    int n = 0;
    for (const Entry& e : entries) n += e.event == event;
    return n;
  }

  std::vector<Entry> entries;

 private:
  int id_;
};
