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
