/*
 * Turns the "ads" section of a JSON configuration into typed settings for three ad networks, and
 * looks those settings up. ReadAdNetworkSettings calls ReadNetwork for each network present, which
 * uses a FieldReader for each ad kind it finds. Bad values are logged with their full path and
 * leave the default in place, so reading always yields a usable result. Later lookups go through
 * Of and then Unit, which supplies default behaviour for kinds the configuration left out.
 */
#include "platform/ads/AdBehaviour.h"

#include <nlohmann/json.hpp>

#include "platform/device/Log.h"

namespace platform::ads {

const char* NetworkName(Network network) {
  switch (network) {
    case Network::A:
      return "A";
    case Network::B:
      return "B";
    case Network::C:
      return "C";
  }
  return "?";
}

// These names are also the keys ReadNetwork looks for in the configuration, so changing one
// changes the accepted format.
const char* KindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::Rewarded:
      return "rewarded";
    case AdKind::Native:
      return "native";
  }
  return "?";
}

// Returns a reference, so the default has to be static; a local one would be gone by the time the
// caller read it.
const UnitBehaviour& NetworkBehaviour::Unit(AdKind kind) const {
  static const UnitBehaviour kDefault;
  auto it = units.find(kind);
  return it == units.end() ? kDefault : it->second;
}

const NetworkBehaviour& AdNetworkSettings::Of(Network network) const {
  switch (network) {
    case Network::A:
      return a;
    case Network::B:
      return b;
    case Network::C:
      return c;
  }
  return a;
}

namespace {

// Reads fields of one JSON object, logging what does not fit and keeping defaults.
class FieldReader {
 public:
  // The JSON object is held by reference and must outlive the reader, while the path is kept as
  // its own copy.
  FieldReader(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {}

  void Seconds(const char* field, double& out) const {
    Number(field, out, 0.0, "must be a number of seconds, 0 or more");
  }
  void Number(const char* field, double& out, double atLeast, const char* rule) const {
    // Reading an absent key from a const JSON object is not allowed, so presence is checked first.
    // An absent field is normal and is not logged.
    if (!object_.contains(field)) return;
    const nlohmann::json& v = object_[field];
    if (v.is_number() && v.get<double>() >= atLeast)
      out = v.get<double>();
    else
      Complain(field, rule);
  }
  void Flag(const char* field, bool& out) const {
    if (!object_.contains(field)) return;
    if (object_[field].is_boolean())
      out = object_[field].get<bool>();
    else
      Complain(field, "must be true or false");
  }
  // Turns the rule into a list of outcomes: ["fill", "fail", "fail"] becomes true, false, false,
  // and "always" a single true. An empty list is rejected, so this method never stores an empty
  // cycle.
  void Fill(const char* field, FillRule& out) const {
    if (!object_.contains(field)) return;
    const nlohmann::json& v = object_[field];
    if (v == "always") {
      out.cycle = {true};
    } else if (v == "never") {
      out.cycle = {false};
    } else if (v.is_array() && !v.empty()) {
      // Built on the side and moved in at the end, so one bad entry discards the whole list and
      // leaves the default untouched.
      std::vector<bool> cycle;
      for (const nlohmann::json& entry : v) {
        if (entry != "fill" && entry != "fail") {
          Complain(field, "lists only \"fill\" and \"fail\"");
          return;
        }
        cycle.push_back(entry == "fill");
      }
      out.cycle = std::move(cycle);
    } else {
      Complain(field, "must be \"always\", \"never\" or a list of \"fill\" and \"fail\"");
    }
  }
  void Complain(const char* field, const char* rule) const {
    Log::Error(where_ + "." + field + " " + rule + "; keeping the default");
  }

 private:
  const nlohmann::json& object_;
  std::string where_;
};

NetworkBehaviour ReadNetwork(const nlohmann::json& network, const std::string& where) {
  NetworkBehaviour behaviour;
  if (!network.is_object()) {
    Log::Error(where + " must be an object; keeping the defaults");
    return behaviour;
  }
  for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::Native}) {
    const char* name = KindName(kind);
    if (!network.contains(name)) continue;
    const std::string unitWhere = where + "." + name;
    if (!network[name].is_object()) {
      Log::Error(unitWhere + " must be an object; keeping the defaults");
      continue;
    }
    // Starts from the defaults, so a section that sets only "latency" keeps the default for every
    // other field. Keys that are not asked for here are ignored without a log entry.
    UnitBehaviour unit;
    FieldReader fields(network[name], unitWhere);
    fields.Fill("fill", unit.fill);
    fields.Seconds("latency", unit.latency);
    fields.Seconds("length", unit.length);
    fields.Flag("raises", unit.raises);
    fields.Flag("images", unit.images);
    behaviour.units[kind] = unit;
  }
  return behaviour;
}

}  // namespace

AdNetworkSettings ReadAdNetworkSettings(const nlohmann::json& ads, const std::string& source) {
  AdNetworkSettings settings;
  const std::string where = source + ": ads";
  if (!ads.is_object()) {
    Log::Error(where + " must be an object; keeping the defaults");
    return settings;
  }
  if (ads.contains("A")) settings.a = ReadNetwork(ads["A"], where + ".A");
  if (ads.contains("B")) settings.b = ReadNetwork(ads["B"], where + ".B");
  if (ads.contains("C")) settings.c = ReadNetwork(ads["C"], where + ".C");
  FieldReader fields(ads, where);
  // The lower bound keeps the scale above zero: 0.005 is logged and refused, 0.01 is accepted.
  fields.Number("deviceScale", settings.deviceScale, 0.01, "must be a number of 0.01 or more");
  return settings;
}

}  // namespace platform::ads
