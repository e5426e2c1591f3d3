#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The game's notable moments ("Count", "MissionFail", "Coins", ...) with their
// details, for whoever listens: the headless app prints them as JSON lines,
// tests record them. Emitting with no listener costs next to nothing.
namespace GameEvents {

// One detail's value: a number, a truth or a text, kept as the caller handed
// it over (a text is viewed, not copied: it lives as long as the Emit call).
class Value {
 public:
  enum class Kind { Integer, Unsigned, Real, Truth, Text };

  Value(bool truth) : kind_(Kind::Truth), truth_(truth) {}
  template <std::signed_integral T>
  Value(T number) : kind_(Kind::Integer), integer_(number) {}
  template <std::unsigned_integral T>
  Value(T number) : kind_(Kind::Unsigned), unsigned_(number) {}
  template <std::floating_point T>
  Value(T number) : kind_(Kind::Real), real_(static_cast<double>(number)) {}
  Value(const char* text) : kind_(Kind::Text), text_(text) {}
  Value(std::string_view text) : kind_(Kind::Text), text_(text) {}
  Value(const std::string& text) : kind_(Kind::Text), text_(text) {}

  Kind kind() const { return kind_; }
  int64_t Integer() const { return integer_; }
  uint64_t Unsigned() const { return unsigned_; }
  double Real() const { return real_; }
  bool Truth() const { return truth_; }
  std::string_view Text() const { return text_; }
  // The value as the JSON library holds it (a text is copied).
  nlohmann::json ToJson() const;

 private:
  Kind kind_;
  union {
    int64_t integer_;
    uint64_t unsigned_;
    double real_;
    bool truth_;
  };
  std::string_view text_;
};

// A named detail. An event's details are told in the order the caller gave;
// the JSON seen by listeners of the object form orders them by name, and of
// two with one name keeps the first, as a JSON object built from the same
// list would.
struct Field {
  std::string_view key;
  Value value;
};

// What an event carries: plain details, told without building anything, or,
// for the few events whose details nest (the UI dump), a JSON object.
struct Details {
  std::span<const Field> fields;
  const nlohmann::json* object = nullptr;  // set for the nested kind, fields then empty

  // The details as a JSON object (built for plain ones).
  nlohmann::json ToJson() const;
};

// A listener of the object form, for tests and tools: the JSON is built once
// per event, and only when such a listener is there.
using Listener = std::function<void(std::string_view event, const nlohmann::json& fields)>;
// A listener that takes the details as they come: telling it an event of
// plain details builds and allocates nothing (the headless event printer).
using DetailsListener = std::function<void(std::string_view event, const Details& details)>;

// Plain details: `Emit("Coins", {{"balance", coins}})`.
void Emit(std::string_view event, std::initializer_list<Field> fields = {});
// Details that nest: arrays or objects among the values.
void Emit(std::string_view event, const nlohmann::json& fields);

// Return an id for RemoveListener.
int AddListener(Listener listener);
int AddDetailsListener(DetailsListener listener);
void RemoveListener(int id);

}  // namespace GameEvents
