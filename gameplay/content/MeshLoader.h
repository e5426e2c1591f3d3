#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/content/VehicleDef.h"
#include "platform/render/Mesh.h"

// One piece of a vehicle's shaped body, drawn with one of its paints.
struct BodyPiece {
  Paint paint = Paint::Body;
  std::shared_ptr<const platform::Mesh> mesh;
};

// Reads a body mesh file (meshes/<name>.json):
//   {"parts": [{"paint": "body", "positions": [x, y, z, ...],
//               "normals": [...], "indices": [...]}, ...],
//    "coarse": [...]}
// where the optional "coarse" parts are the same paints in the same order in
// fewer triangles, each kept as its part's coarse mesh. Problems go into
// `errors` naming the file, the part and the field; a part with a problem is
// left out, and so are coarse parts that do not match the parts.
std::vector<BodyPiece> ParseBodyMesh(std::string_view text, const std::string& file,
                                     std::vector<std::string>& errors);

// The paint names the vehicle and mesh files use ("body", "glass", ...).
const std::vector<std::pair<std::string_view, Paint>>& PaintNames();
