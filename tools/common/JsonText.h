#pragma once

#include <string>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

// Writes a content file the way the hand-made ones are laid out: one line per
// top-level field, one line per element of a list of objects, numbers
// rounded to the centimetre, so a regenerated file diffs line by line.
std::string ContentText(const Json& file);

// A number rounded to `decimals` places, as the files store it.
double Rounded(double value, int decimals = 2);
