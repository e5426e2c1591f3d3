#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/content/LevelDef.h"

// Reads a level file ("levels/city/00.json"). Every problem is appended to
// `errors`, naming the file, the object and the field; what could be read is
// still returned. nullopt only when the text is not a JSON object at all.
std::optional<LevelDef> ParseLevelDef(std::string_view text, const std::string& file,
                                      std::vector<std::string>& errors);

// The level type's name in files: "ForkLifter", "Truck" or "Parking".
std::string_view LevelTypeName(LevelType type);
