/*
 * Turns game events into JSON lines and closes a run with one result line. The constructor
 * subscribes a listener that writes through the stream's buffer, EndFrame flushes only after a
 * frame that wrote something, and the listener keeps the outcome that PrintResult reports.
 */
#include "app/EventPrinter.h"

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "shell/DatabaseManager.h"
#include "shell/GameEvents.h"

EventPrinter::EventPrinter(platform::Engine& engine, std::FILE* out) : engine_(engine), out_(out) {
  listener_ = GameEvents::AddListener([this](std::string_view event, const nlohmann::json& fields) {
    if (event == "MissionFail") outcome_ = "fail";
    if (event == "MissionComplete" || event == "LevelComplete") outcome_ = "complete";
    nlohmann::json line = {{"t", engine_.time.time}, {"frame", engine_.time.frameCount}, {"event", event}};
    // Copied last, so an event field called t, frame or event replaces the value set above.
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    std::fprintf(out_, "%s\n", line.dump().c_str());
    printedThisFrame_ = true;
  });
  engine_.onSceneStarted.push_back([](const platform::SceneInfo& scene) {
    GameEvents::Emit("Scene", {{"name", scene.name}});
  });
}

EventPrinter::~EventPrinter() { GameEvents::RemoveListener(listener_); }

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
