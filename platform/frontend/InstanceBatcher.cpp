/*
 * Sorts a pass's items into groups that can share a draw call, then draws each group instanced.
 * Draw first fills the groups, asking the resource cache for meshes and textures, then joins their
 * instances into one array, uploads it to this pass's buffer and walks the groups in the same
 * order, pointing each mesh at its own stretch. BeginFrame has to come before a frame's first
 * Draw, because each Draw that has items takes the next buffer.
 */
#include "platform/frontend/InstanceBatcher.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>
#include "platform/frontend/GlApi.h"

#include "platform/frontend/GpuResourceCache.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

InstanceBatcher::~InstanceBatcher() {
  if (!buffers_.empty()) glDeleteBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
}

void InstanceBatcher::PointInstanceAttributes(const GpuMesh& mesh, size_t firstInstance) {
  static_assert(sizeof(Instance) == 32 * sizeof(float), "the instance attributes are tightly packed");
  // The draw call used takes no first instance, so the offset goes into the pointers instead. An
  // instance is 128 bytes: from instance 10 the base is 1280, and the model's column 2 starts at
  // 1312. glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at that moment, so
  // Draw must have the instance buffer bound.
  glBindVertexArray(mesh.instancedVao);
  constexpr GLsizei stride = sizeof(Instance);
  const size_t base = firstInstance * sizeof(Instance);
  const auto at = [&](size_t offset) { return reinterpret_cast<void*>(base + offset); };
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, model) + column * sizeof(glm::vec4)));
  for (GLuint column = 0; column < 3; ++column)
    glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(Instance, normalMat) + column * sizeof(glm::vec3)));
  glVertexAttribPointer(10, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, size)));
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
}

int InstanceBatcher::Draw(const std::vector<const WorldDrawItem*>& items, GpuResourceCache& resources,
                          const LitPrograms& programs, ShadowMode mode) {
  // Clearing empties the lists but keeps their storage, and a group reused below relies on finding
  // its list empty.
  for (size_t i = 0; i < usedGroups_; ++i) groups_[i].instances.clear();
  usedGroups_ = 0;
  // Items come nearest first; groups keep that order by their nearest member,
  // and so do the instances inside a group.
  for (const WorldDrawItem* item : items) {
    const MeshRenderer& r = *item->renderer;
    const Material& material = *r.material;
    const GpuTexture& texture = resources.TextureOf(material);
    // Groups are told apart by this address and keep it until drawn; the cache's arrays and map do
    // not move their entries when others are added.
    const GpuMesh* mesh = &resources.MeshOf(r, item->pixelRadius);
    // Content meshes (vehicle bodies, parked cars among them) are grouped as
    // shapes are: a car park's cars of one model are one call.
    const bool bevel = r.shape == MeshShape::Box && !r.mesh, cull = r.shape != MeshShape::Quad;
    // Groups are drawn one after another: kept to bands of distance that
    // double outwards, a far group cannot be drawn before what hides it.
    const int band =
        item->viewDistance < 4.0f ? 0 : 1 + static_cast<int>(std::log2(item->viewDistance / 4.0f));
    // A distance under 4 is band 0, 4 to 8 band 1, 8 to 16 band 2. At 20, log2(5) is 2.32, cut to
    // 2, so the band is 3.
    Group* group = nullptr;
    for (size_t i = 0; i < usedGroups_ && !group; ++i) {
      Group& g = groups_[i];
      if (g.band == band && g.mesh == mesh && g.texture == texture.id && g.emission == material.emission)
        group = &g;
    }
    if (!group) {
      if (usedGroups_ == groups_.size()) groups_.emplace_back();
      // `group` is good for this item only: a later emplace_back may move the whole vector.
      group = &groups_[usedGroups_++];
      group->band = band;
      group->mesh = mesh;
      group->texture = texture.id;
      group->tile = texture.tileMetres;
      group->textured = texture.id != resources.White().id;
      group->emission = material.emission;
      group->bevel = bevel;
      group->cull = cull;
    }
    // Opacity is clamped before it scales the alpha: an alpha of 0.5 with an opacity of 1.5 stays
    // 0.5.
    group->instances.push_back(
        {item->model, item->normalMat, r.size,
         glm::vec4(glm::vec3(material.color), material.color.a * std::clamp(r.opacity, 0.0f, 1.0f))});
  }

  // Joined in group order, which the drawing loop relies on to find where each group starts.
  upload_.clear();
  for (size_t i = 0; i < usedGroups_; ++i)
    upload_.insert(upload_.end(), groups_[i].instances.begin(), groups_[i].instances.end());
  // Leaves before a buffer is taken, so an empty pass does not use one up.
  if (upload_.empty()) return 0;
  if (pass_ == buffers_.size()) {
    buffers_.push_back(0);
    glGenBuffers(1, &buffers_.back());
  }
  // Stays bound through the loop below, as binding a vertex array does not change GL_ARRAY_BUFFER.
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[pass_++]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(Instance)), upload_.data(),
               GL_STREAM_DRAW);

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
  size_t first = 0;
  int draws = 0;
  const GlShader* bound = nullptr;
  for (size_t i = 0; i < usedGroups_; ++i) {
    const Group& g = groups_[i];
    if (g.cull)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    const GlShader& lit = programs.Instanced(mode, g.textured, g.bevel);
    if (&lit != bound) {
      lit.Use();
      bound = &lit;
    }
    glBindTexture(GL_TEXTURE_2D, g.texture);
    // Uniform values belong to the program and outlast the draw, so both are set for each group
    // even when the program has not changed.
    glUniform1f(lit.Uniform("uTile"), g.tile);
    glUniform1f(lit.Uniform("uEmission"), g.emission);
    PointInstanceAttributes(*g.mesh, first);
    glDrawElementsInstanced(GL_TRIANGLES, g.mesh->indexCount, g.mesh->indexType, nullptr,
                            static_cast<GLsizei>(g.instances.size()));
    // With groups of 3 and 5 instances, the second starts at 3 and a third at 8.
    first += g.instances.size();
    ++draws;
  }
  return draws;
}

}  // namespace platform
