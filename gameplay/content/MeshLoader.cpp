/*
 * Reads a vehicle's body mesh file into pieces, each a paint and a mesh. ReadParts runs twice, for
 * the full parts and for the optional coarse ones, and ParseBodyMesh then pairs the two lists by
 * position. Coarse meshes are attached only if the whole list fits.
 */
#include "gameplay/content/MeshLoader.h"

#include "gameplay/content/ContentReader.h"

const std::vector<std::pair<std::string_view, Paint>>& PaintNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<std::pair<std::string_view, Paint>> names = {
      {"body", Paint::Body},     {"glass", Paint::Glass},
      {"tyre", Paint::Tyre},     {"rim", Paint::Rim},
      {"trim", Paint::Trim},     {"lamp", Paint::Lamp},
      {"tail", Paint::TailLamp}, {"metal", Paint::Metal},
      {"seat", Paint::Seat},     {"container", Paint::Container},
      {"crate", Paint::Crate}};
  return names;
}

namespace {

// The parts listed under `key`, each checked; a part with a problem is left out.
std::vector<std::pair<BodyPiece, std::shared_ptr<platform::Mesh>>> ReadParts(ContentReader& r,
                                                                             std::string_view key, Need need,
                                                                             const std::string& file) {
  std::vector<std::pair<BodyPiece, std::shared_ptr<platform::Mesh>>> parts;
  r.Each(key, need, [&](ContentReader& item, size_t index) {
    const size_t before = item.ErrorCount();
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->name = file + " " + std::string(key == "parts" ? "part " : "coarse part ") + std::to_string(index);
    BodyPiece piece;
    item.Enum("paint", piece.paint, PaintNames());
    item.FlatVec3List("positions", mesh->positions);
    // The counts are compared only if the list itself was read, so one bad list is not reported
    // twice.
    if (item.FlatVec3List("normals", mesh->normals) && mesh->normals.size() != mesh->positions.size())
      item.Fail("normals", "needs one normal per position");
    // The number of positions is the limit for the indices, so positions must be read before them.
    if (item.IndexList("indices", mesh->indices, static_cast<uint32_t>(mesh->positions.size())) &&
        mesh->indices.size() % 3 != 0)
      item.Fail("indices", "must come in threes, one per triangle");
    if (item.ErrorCount() != before) return;
    parts.emplace_back(std::move(piece), std::move(mesh));
  });
  return parts;
}

}  // namespace

std::vector<BodyPiece> ParseBodyMesh(std::string_view text, const std::string& file,
                                     std::vector<std::string>& errors) {
  std::vector<BodyPiece> pieces;
  std::optional<nlohmann::json> json = ContentReader::Parse(text, file, errors);
  if (!json) return pieces;
  ContentReader r(*json, file, "mesh", errors);
  if (!r.IsObject()) return pieces;
  auto parts = ReadParts(r, "parts", Need::Required, file);
  // Counted after the full parts, so that only problems in the coarse list itself are measured
  // below. A full part left out still makes the sizes differ, and then no coarse mesh is used.
  const size_t before = r.ErrorCount();
  const auto coarse = ReadParts(r, "coarse", Need::Optional, file);
  // A coarse body is all or nothing: a car drawn far away with a piece
  // missing, or painted as another piece, would show it.
  bool matching = r.ErrorCount() == before && coarse.size() == parts.size();
  // Equal sizes are already part of `matching`, which keeps parts[i] in range.
  for (size_t i = 0; matching && i < coarse.size(); ++i)
    matching = coarse[i].first.paint == parts[i].first.paint;
  if (!coarse.empty() && !matching && r.ErrorCount() == before)
    r.Fail("coarse", "needs the parts' paints in the parts' order");
  for (size_t i = 0; i < parts.size(); ++i) {
    // This must come before the move below, which leaves parts[i].second empty. It is also the
    // last chance to change the mesh, since a piece holds it as const.
    if (matching) parts[i].second->coarse = coarse[i].second;
    parts[i].first.mesh = std::move(parts[i].second);
    pieces.push_back(std::move(parts[i].first));
  }
  r.Finish();
  return pieces;
}
