/*
 * Reads a vehicle body from JSON into pieces, each a mesh with the paint it is drawn in. Text that
 * does not parse or is not an object gives an empty list, and a part with errors is left out while
 * the others are kept.
 */
#include "gameplay/content/MeshLoader.h"

#include "gameplay/content/ContentReader.h"

const std::vector<std::pair<std::string_view, Paint>>& PaintNames() {
  // Built once on the first call and kept for the program's life, so the returned reference stays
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

std::vector<BodyPiece> ParseBodyMesh(std::string_view text, const std::string& file,
                                     std::vector<std::string>& errors) {
  std::vector<BodyPiece> pieces;
  std::optional<nlohmann::json> json = ContentReader::Parse(text, file, errors);
  if (!json) return pieces;
  ContentReader r(*json, file, "mesh", errors);
  if (!r.IsObject()) return pieces;
  r.Each("parts", Need::Required, [&](ContentReader& item, size_t index) {
    const size_t before = item.ErrorCount();
    auto mesh = std::make_shared<platform::Mesh>();
    mesh->name = file + " part " + std::to_string(index);
    BodyPiece piece;
    item.Enum("paint", piece.paint, PaintNames());
    item.FlatVec3List("positions", mesh->positions);
    if (item.FlatVec3List("normals", mesh->normals) && mesh->normals.size() != mesh->positions.size())
      item.Fail("normals", "needs one normal per position");
    // Positions must be read before this, as their count is handed over as the limit for the
    // indices.
    if (item.IndexList("indices", mesh->indices, static_cast<uint32_t>(mesh->positions.size())) &&
        mesh->indices.size() % 3 != 0)
      item.Fail("indices", "must come in threes, one per triangle");
    // Leaves only this part's callback; the parts that follow are still read.
    if (item.ErrorCount() != before) return;
    piece.mesh = std::move(mesh);
    pieces.push_back(std::move(piece));
  });
  r.Finish();
  return pieces;
}
