#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gameplay/content/VehicleDef.h"

// Reads the vehicle list ("vehicles.json": {"vehicles": [...]}), one def per
// vehicle index. A vehicle with mistakes is still returned (what was read,
// defaults for the rest) so the showroom keeps its order; an entry that is not
// an object at all is left out. Problems are appended to `errors`.
std::vector<VehicleDef> ParseVehicleDefs(std::string_view text, const std::string& file,
                                         std::vector<std::string>& errors);
