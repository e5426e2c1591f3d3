#include "shell/GameEvents.h"

#include <array>
#include <utility>
#include <vector>

namespace GameEvents {
namespace {

std::vector<std::pair<int, Listener>>& Listeners() {
  static std::vector<std::pair<int, Listener>> listeners;
  return listeners;
}
int nextId = 1;

}  // namespace

void Emit(std::string_view event, const nlohmann::json& fields) {
  // Copy: a listener may remove itself. The copies are kept, one per depth of
  // events told from inside a listener, so telling an event allocates nothing.
  static std::array<std::vector<std::pair<int, Listener>>, 4> kept;
  static size_t depth = 0;
  std::vector<std::pair<int, Listener>> deeper;
  auto& listeners = depth < kept.size() ? kept[depth] : deeper;
  listeners = Listeners();
  ++depth;
  struct Leave {
    size_t& depth;
    std::vector<std::pair<int, Listener>>& listeners;
    ~Leave() {
      listeners.clear();
      --depth;
    }
  } leave{depth, listeners};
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
