#include "shell/GameEvents.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace GameEvents {
namespace {

// One listener, of either form.
struct Entry {
  int id = 0;
  Listener object;
  DetailsListener details;
};

std::vector<Entry>& Listeners() {
  static std::vector<Entry> listeners;
  return listeners;
}
int nextId = 1;

void Tell(std::string_view event, const Details& details) {
  // Copy: a listener may remove itself. The copies are kept, one per depth of
  // events told from inside a listener, so telling an event allocates nothing.
  static std::array<std::vector<Entry>, 4> kept;
  static size_t depth = 0;
  std::vector<Entry> deeper;
  auto& listeners = depth < kept.size() ? kept[depth] : deeper;
  listeners = Listeners();
  ++depth;
  struct Leave {
    size_t& depth;
    std::vector<Entry>& listeners;
    ~Leave() {
      listeners.clear();
      --depth;
    }
  } leave{depth, listeners};
  // Plain details become JSON once, for the first listener that wants it.
  std::optional<nlohmann::json> built;
  for (const Entry& entry : listeners) {
    if (entry.details) {
      entry.details(event, details);
      continue;
    }
    if (details.object) {
      entry.object(event, *details.object);
      continue;
    }
    if (!built) built = details.ToJson();
    entry.object(event, *built);
  }
}

}  // namespace

nlohmann::json Value::ToJson() const {
  switch (kind_) {
    case Kind::Integer:
      return integer_;
    case Kind::Unsigned:
      return unsigned_;
    case Kind::Real:
      return real_;
    case Kind::Truth:
      return truth_;
    case Kind::Text:
      break;
  }
  return std::string(text_);
}

nlohmann::json Details::ToJson() const {
  if (object) return *object;
  nlohmann::json result = nlohmann::json::object();
  for (const Field& field : fields) result.emplace(std::string(field.key), field.value.ToJson());
  return result;
}

void Emit(std::string_view event, std::initializer_list<Field> fields) {
  Tell(event, Details{std::span<const Field>(fields.begin(), fields.size())});
}

void Emit(std::string_view event, const nlohmann::json& fields) { Tell(event, Details{{}, &fields}); }

int AddListener(Listener listener) {
  Listeners().push_back({nextId, std::move(listener), {}});
  return nextId++;
}

int AddDetailsListener(DetailsListener listener) {
  Listeners().push_back({nextId, {}, std::move(listener)});
  return nextId++;
}

void RemoveListener(int id) {
  std::erase_if(Listeners(), [id](const Entry& entry) { return entry.id == id; });
}

}  // namespace GameEvents
