#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of the localisation table: a key that labels refer to and its
// translations, indexed by `Languages` (0 English ... 4 German).
struct LocalizationItem {
  std::string key;
  std::vector<std::string> values;
};

// The data asset "LocalizationData" (content/LocalizationData.json):
//   {"localizationItems": [{"key": "pause.title",
//                           "values": ["Paused", "Pause", "Pausa", "Pausa", "Pause"]}, ...]}
struct LocalizationData {
  std::vector<LocalizationItem> localizationItems;
};

// The resource name the table is loaded under, and its file in content/.
inline constexpr std::string_view kLocalizationDataName = "LocalizationData";
inline constexpr std::string_view kLocalizationDataFile = "LocalizationData.json";

// Reads the table from JSON text. Every problem (not JSON, an item without a
// key, a value that is not text, a key given twice) becomes one line in
// `errors` naming `file` and the item; an item with a problem is left out
// and the rest are kept. A second item with a key already read is an
// authoring mistake: the first one stays, so what a label shows does not
// depend on where in the file a copy was pasted. Items may hold fewer or
// more than five texts; lookups treat a missing one as empty.
LocalizationData ParseLocalizationData(std::string_view text, const std::string& file,
                                       std::vector<std::string>& errors);

// Loads the resource from content/, logging any problem; an unreadable file
// gives an empty table (every label keeps its authored English text).
LocalizationData LoadLocalizationData();
