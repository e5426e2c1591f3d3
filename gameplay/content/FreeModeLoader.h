#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/content/FreeModeDef.h"

// Reads the free-mode world file ("freemode.json"). Problems are appended to
// `errors` as for levels; nullopt only when the text is not a JSON object.
std::optional<FreeModeDef> ParseFreeModeDef(std::string_view text, const std::string& file,
                                            std::vector<std::string>& errors);
