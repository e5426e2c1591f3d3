/*
 * Turns a JSON content resource into the list of creatives that ads are drawn from. LoadCreatives
 * reads and parses the text, passes each list entry to ReadCreative and keeps the ones that pass,
 * so a bad entry costs only itself. An unreadable file, a missing list or a list with no usable
 * entry all end in StandIn, so the result has at least one element.
 */
#include "platform/ads/HouseAds.h"

#include <nlohmann/json.hpp>

#include "platform/device/Log.h"
#include "platform/device/Resources.h"

namespace platform::ads {

namespace {

std::vector<Creative> StandIn() {
  Creative plain;
  plain.image = "ad:car";
  plain.headline = "Velmora";
  plain.body = "Park it like a pro.";
  plain.callToAction = "Play";
  return {plain};
}

// Fills `out` as it goes, so after a false return it may be half written and the caller has to
// drop it. The image and accent are optional, but one of the wrong type rejects the whole entry.
bool ReadCreative(const nlohmann::json& entry, Creative& out) {
  if (!entry.is_object()) return false;
  for (const char* field : {"headline", "body", "callToAction"})
    if (!entry.contains(field) || !entry[field].is_string()) return false;
  out.headline = entry["headline"].get<std::string>();
  out.body = entry["body"].get<std::string>();
  out.callToAction = entry["callToAction"].get<std::string>();
  if (entry.contains("image")) {
    if (!entry["image"].is_string()) return false;
    out.image = entry["image"].get<std::string>();
  }
  if (entry.contains("accent")) {
    const nlohmann::json& c = entry["accent"];
    if (!c.is_array() || c.size() != 3) return false;
    // Only r, g and b are replaced and nothing is clamped; alpha keeps its default, so [1, 0.5, 0]
    // becomes (1, 0.5, 0, 1).
    for (size_t i = 0; i < 3; ++i) {
      if (!c[i].is_number()) return false;
      out.accent[static_cast<int>(i)] = c[i].get<float>();
    }
  }
  return true;
}

}  // namespace

std::vector<Creative> LoadCreatives(const std::string& resource) {
  Resources::ReadResult file = Resources::ReadText(resource);
  if (!file) {
    Log::Error(file.error + "; ads show a plain creative");
    return StandIn();
  }
  // With exceptions turned off, malformed text parses to a discarded value. That is not an object,
  // so the next check catches it too.
  nlohmann::json json = nlohmann::json::parse(*file.text, nullptr, false);
  if (!json.is_object() || !json.contains("creatives") || !json["creatives"].is_array()) {
    Log::Error("content/" + resource + ": needs a list 'creatives'; ads show a plain creative");
    return StandIn();
  }
  std::vector<Creative> creatives;
  for (size_t i = 0; i < json["creatives"].size(); ++i) {
    Creative creative;
    if (ReadCreative(json["creatives"][i], creative))
      creatives.push_back(std::move(creative));
    else
      Log::Error("content/" + resource + ": creatives[" + std::to_string(i) +
                 "] needs texts 'headline', 'body', 'callToAction' (and an 'image' text, an 'accent' [r, g, "
                 "b]); left out");
  }
  return creatives.empty() ? StandIn() : creatives;
}

}  // namespace platform::ads
