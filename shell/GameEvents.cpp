/*
 * Hands each event to the registered listeners in the order they were added, synchronously, before
 * Emit returns.
 */
#include "shell/GameEvents.h"

#include <utility>
#include <vector>

namespace GameEvents {
namespace {

// Created on first use, so a listener may be added even during static initialisation.
std::vector<std::pair<int, Listener>>& Listeners() {
  static std::vector<std::pair<int, Listener>> listeners;
  return listeners;
}
int nextId = 1;

}  // namespace

// Since the round runs on a copy, a listener added during it first hears the next event, and one
// removed during it may still be called.
void Emit(std::string_view event, const nlohmann::json& fields) {
  // Copy: a listener may remove itself.
  auto listeners = Listeners();
  for (auto& [id, listener] : listeners) listener(event, fields);
}

int AddListener(Listener listener) {
  Listeners().emplace_back(nextId, std::move(listener));
  return nextId++;
}

void RemoveListener(int id) {
  std::erase_if(Listeners(), [id](const auto& entry) { return entry.first == id; });
}

}  // namespace GameEvents
