#include "platform/ads/HouseAds.h"

#include <cmath>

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

// An accent is [r, g, b] with parts from 0 to 1; anything else is said (as the
// content reader says it) and the creative keeps the default accent.
void ReadAccent(const nlohmann::json& c, const std::string& where, Creative& out) {
  bool ok = c.is_array() && c.size() == 3;
  // Parts go into a copy, so [1, 0.5, 2], which fails at its third part, leaves out.accent
  // untouched. The alpha keeps its default.
  glm::vec4 accent = out.accent;
  for (size_t i = 0; ok && i < 3; ++i) {
    // A part that is not a number becomes -1 and so fails the range check below.
    const double part = c[i].is_number() ? c[i].get<double>() : -1.0;
    ok = std::isfinite(part) && part >= 0.0 && part <= 1.0;
    accent[static_cast<int>(i)] = static_cast<float>(part);
  }
  if (ok) {
    out.accent = accent;
    return;
  }
  Log::Error(where + ": field 'accent': expected [r, g, b] with parts from 0 to 1, got " + c.dump() +
             "; the default accent is used");
}

bool ReadCreative(const nlohmann::json& entry, const std::string& where, Creative& out) {
  if (!entry.is_object()) return false;
  for (const char* field : {"headline", "body", "callToAction"})
    if (!entry.contains(field) || !entry[field].is_string()) return false;
  out.headline = entry["headline"].get<std::string>();
  out.body = entry["body"].get<std::string>();
  out.callToAction = entry["callToAction"].get<std::string>();
  // The image may be left out, but one that is not a text rejects the whole entry.
  if (entry.contains("image")) {
    if (!entry["image"].is_string()) return false;
    out.image = entry["image"].get<std::string>();
  }
  if (entry.contains("accent")) ReadAccent(entry["accent"], where, out);
  return true;
}

}  // namespace

std::vector<Creative> LoadCreatives(const std::string& resource) {
  Resources::ReadResult file = Resources::ReadText(resource);
  if (!file) {
    Log::Error(file.error + "; ads show a plain creative");
    return StandIn();
  }
  // With exceptions turned off, malformed JSON yields a discarded value, which is not an object
  // and so fails the next check.
  nlohmann::json json = nlohmann::json::parse(*file.text, nullptr, false);
  if (!json.is_object() || !json.contains("creatives") || !json["creatives"].is_array()) {
    Log::Error("content/" + resource + ": needs a list 'creatives'; ads show a plain creative");
    return StandIn();
  }
  std::vector<Creative> creatives;
  for (size_t i = 0; i < json["creatives"].size(); ++i) {
    Creative creative;
    const std::string where = "content/" + resource + ": creatives[" + std::to_string(i) + "]";
    if (ReadCreative(json["creatives"][i], where, creative))
      creatives.push_back(std::move(creative));
    else
      Log::Error(where + " needs texts 'headline', 'body', 'callToAction' (and an 'image' text); left out");
  }
  // An empty list, or one whose entries were all left out, ends up here too.
  return creatives.empty() ? StandIn() : creatives;
}

}  // namespace platform::ads
