/*
 * Turns the localisation JSON into a table in two steps: LoadLocalizationData reads the resource
 * and logs problems, while ParseLocalizationData works on plain text and collects its errors for
 * the caller. A bad entry costs only itself; the good ones around it are kept in file order.
 */
#include "shell/LocalizationData.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/device/Log.h"
#include "platform/device/Resources.h"

LocalizationData ParseLocalizationData(std::string_view text, const std::string& file,
                                       std::vector<std::string>& errors) {
  LocalizationData data;
  // With exceptions turned off, malformed text comes back as a discarded value, which is checked
  // next.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    errors.push_back(file + ": not valid JSON");
    return data;
  }
  if (!json.is_object() || !json.contains("localizationItems") || !json["localizationItems"].is_array()) {
    errors.push_back(file + ": expected an object with a list 'localizationItems'");
    return data;
  }
  std::set<std::string, std::less<>> seen;
  const nlohmann::json& items = json["localizationItems"];
  for (size_t i = 0; i < items.size(); ++i) {
    const nlohmann::json& item = items[i];
    const std::string where = file + ": localizationItems[" + std::to_string(i) + "]: ";
    if (!item.is_object() || !item.contains("key") || !item["key"].is_string() ||
        item["key"].get<std::string>().empty()) {
      errors.push_back(where + "needs a non-empty text 'key'");
      continue;
    }
    LocalizationItem entry;
    entry.key = item["key"].get<std::string>();
    if (!item.contains("values") || !item["values"].is_array()) {
      errors.push_back(where + "'" + entry.key + "': needs a list of texts 'values'");
      continue;
    }
    bool texts = true;
    for (const nlohmann::json& value : item["values"]) {
      if (!value.is_string())
        texts = false;
      else
        entry.values.push_back(value.get<std::string>());
    }
    // Checked after the loop, so an entry with several wrong values is reported once and dropped
    // whole, never kept with a gap that would shift later languages.
    if (!texts) {
      errors.push_back(where + "'" + entry.key + "': every value must be a text");
      continue;
    }
    // An unknown field is reported, but the entry is still used.
    for (const auto& [field, value] : item.items())
      if (field != "key" && field != "values") errors.push_back(where + "unknown field '" + field + "'");
    // The first valid copy of a key wins. Entries rejected above never reach this set, so a later
    // correct entry with the same key is accepted.
    if (!seen.insert(entry.key).second) {
      errors.push_back(where + "key '" + entry.key + "' is already in the table; this copy is ignored");
      continue;
    }
    data.localizationItems.push_back(std::move(entry));
  }
  return data;
}

// An unreadable file gives an empty table and a logged error; errors in single entries are logged
// and the rest is returned.
LocalizationData LoadLocalizationData() {
  const auto read = platform::Resources::ReadText(kLocalizationDataFile);
  if (!read) {
    platform::Log::Error(read.error);
    return {};
  }
  std::vector<std::string> errors;
  LocalizationData data = ParseLocalizationData(*read.text, std::string(kLocalizationDataFile), errors);
  for (const std::string& error : errors) platform::Log::Error(error);
  return data;
}
