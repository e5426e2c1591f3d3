#include "platform/frontend/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include "platform/frontend/GlApi.h"

#include "platform/core/Engine.h"
#include "platform/frontend/PostShaders.h"
#include "platform/frontend/WorldShaders.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderTexture.h"

namespace platform {

namespace {

// The look of the world: a warm late-morning sun and a clear sky.
const glm::vec3 kToSun = glm::normalize(glm::vec3(0.45f, 0.82f, 0.35f));
const glm::vec3 kSunColor{1.05f, 0.97f, 0.84f};
const glm::vec3 kSkyAmbient{0.5f, 0.58f, 0.7f};
const glm::vec3 kGroundAmbient{0.34f, 0.31f, 0.27f};
const glm::vec3 kZenith{0.27f, 0.53f, 0.86f};
const glm::vec3 kHorizon{0.78f, 0.87f, 0.95f};
const glm::vec3 kBelowHorizon{0.55f, 0.6f, 0.62f};

// The main view's camera, the insets to draw over it in depth order, and the
// cameras that draw into textures.
const Camera* ActiveCameras(RenderScene& scene, std::vector<const Camera*>& insets,
                            std::vector<const Camera*>& textureCameras) {
  const Camera* best = nullptr;
  insets.clear();
  textureCameras.clear();
  for (const Camera* camera : scene.cameras.Items()) {
    if (camera->GetObject().IsDestroyPending()) continue;
    if (camera->targetTexture) {
      textureCameras.push_back(camera);
    } else if (camera->IsInset()) {
      insets.push_back(camera);
    } else if (!best || camera->depth > best->depth) {
      best = camera;
    }
  }
  std::stable_sort(insets.begin(), insets.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return best;
}

// Scatters the bits so that neighbouring inputs such as h and h + 1 give unrelated values. The
// multiplications wrap at 32 bits, which is well defined for unsigned numbers.
uint32_t Mix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  return h ^ (h >> 16);
}
// Maps the low 24 bits to 0..1, both ends included. 24 bits is as much as a float holds exactly,
// so the largest value gives exactly 1.
float Unit(uint32_t h) { return static_cast<float>(Mix32(h) & 0xffffff) / 16777215.0f; }

}  // namespace

GlRenderer::GlRenderer() : shadows_(kToSun) {}

GlRenderer::~GlRenderer() {
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteVertexArrays(1, &particleVao_);
  glDeleteBuffers(1, &particleVbo_);
}

bool GlRenderer::Init(std::string& error) {
  namespace ws = world_shaders;
  if (!litPrograms_.Build(error) || !shadows_.Init(error) ||
      !sky_.Build("sky", ws::kSkyVertex, ws::kSkyFragment, error) ||
      !particles_.Build("particles", ws::kParticleVertex, ws::kParticleFragment, error) ||
      !edgeFilter_.Build("edge filter", post_shaders::kEdgeVertex, post_shaders::kEdgeFragment, error))
    return false;
  resources_.Init();

  // A full-screen triangle for the sky.
  const float sky[] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(skyVao_);
  GLuint skyVbo = 0;
  glGenBuffers(1, &skyVbo);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof sky, sky, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  glGenBuffers(1, &particleVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  constexpr GLsizei stride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

// ============================================================================
// Frame
// ============================================================================

void GlRenderer::CollectDrawItems(bool detailProps) {
  items_.clear();
  for (const MeshRenderer* renderer : scene_->meshRenderers.Items()) {
    const Object& object = renderer->GetObject();
    if (object.IsDestroyPending() || !renderer->material) continue;
    if (renderer->detail && !detailProps) continue;
    WorldDrawItem item;
    item.renderer = renderer;
    item.model = glm::scale(object.GetTransform().LocalToWorld(), renderer->size);
    item.normalMat = glm::inverseTranspose(glm::mat3(item.model));
    item.centre = glm::vec3(item.model[3]);
    item.radius = 0.5f * std::sqrt(glm::dot(glm::vec3(item.model[0]), glm::vec3(item.model[0])) +
                                   glm::dot(glm::vec3(item.model[1]), glm::vec3(item.model[1])) +
                                   glm::dot(glm::vec3(item.model[2]), glm::vec3(item.model[2])));
    if (renderer->mesh) item.radius *= resources_.MeshOf(*renderer).radius / 0.8660254f;
    items_.push_back(item);
  }
}

void GlRenderer::DrawSky(const glm::mat4& viewProj, const glm::vec3& cameraPos) {
  glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets a fragment at the cleared depth of 1.0 pass, where a plain less-than would
  // reject it.
  glDepthFunc(GL_LEQUAL);
  // The sky must not write depth, and the mask is put back at the end because the next view's
  // depth clear depends on it. The sky program stays bound, so the caller has to bind its own
  // again.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  sky_.Use();
  glUniformMatrix4fv(sky_.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
  glUniform3fv(sky_.Uniform("uCamPos"), 1, glm::value_ptr(cameraPos));
  glUniform3fv(sky_.Uniform("uLightDir"), 1, glm::value_ptr(kToSun));
  glUniform3fv(sky_.Uniform("uZenith"), 1, glm::value_ptr(kZenith));
  glUniform3fv(sky_.Uniform("uHorizon"), 1, glm::value_ptr(kHorizon));
  glUniform3fv(sky_.Uniform("uGround"), 1, glm::value_ptr(kBelowHorizon));
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawItems(const std::vector<const WorldDrawItem*>& items, bool transparent) {
  const GlShader& lit = Lit();
  lit.Use();
  const GLint uModel = lit.Uniform("uModel"), uNormalMat = lit.Uniform("uNormalMat");
  const GLint uSize = lit.Uniform("uSize"), uTile = lit.Uniform("uTile");
  const GLint uColor = lit.Uniform("uColor"), uEmission = lit.Uniform("uEmission");
  const GLint uBevel = lit.Uniform("uBevel");
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  for (const WorldDrawItem* item : items) {
    const MeshRenderer& r = *item->renderer;
    const Material& material = *r.material;
    const GpuTexture& texture = resources_.TextureOf(material);
    // Translucent volumes show their far side too; quads are seen from both sides.
    if (transparent || r.shape == MeshShape::Quad)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(item->model));
    glUniformMatrix3fv(uNormalMat, 1, GL_FALSE, glm::value_ptr(item->normalMat));
    glUniform3fv(uSize, 1, glm::value_ptr(r.size));
    glUniform1f(uTile, texture.tileMetres);
    const glm::vec4 color{glm::vec3(material.color), material.color.a * std::clamp(r.opacity, 0.0f, 1.0f)};
    glUniform4fv(uColor, 1, glm::value_ptr(color));
    glUniform1f(uEmission, material.emission);
    glUniform1f(uBevel, r.shape == MeshShape::Box && !r.mesh ? 1.0f : 0.0f);
    const GpuMesh& mesh = resources_.MeshOf(r, item->pixelRadius);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr);
    ++lastDrawCount_;
  }
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawParticles(const glm::mat4& view, const glm::mat4& viewProj) {
  particleVertices_.clear();
  const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
  const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
  for (const ParticleEffect* effect : scene_->particleEffects.Items()) {
    const Object* object = &effect->GetObject();
    if (object->IsDestroyPending() || !effect->IsPlaying()) continue;
    const glm::vec3 origin = object->GetTransform().Position();
    const float age = effect->Age();
    const float life = std::max(effect->duration, 0.05f);
    const float fade = 1.0f - std::clamp(age / life, 0.0f, 1.0f);
    // Each burst is the same every time it plays: its sparks come from a seed.
    const uint32_t seed = object->HandleId().index * 7919u + static_cast<uint32_t>(effect->PlayCount());
    for (int i = 0; i < effect->particles; ++i) {
      const uint32_t h = seed * 131u + static_cast<uint32_t>(i) * 977u;
      const float angle = 6.2831853f * Unit(h);
      const float lift = 0.35f + 0.65f * Unit(h + 1);
      const float speed = 2.5f + 3.5f * Unit(h + 2);
      const glm::vec3 dir = glm::normalize(glm::vec3(std::cos(angle), lift * 1.6f, std::sin(angle)));
      const glm::vec3 p = origin + dir * speed * age + glm::vec3(0, -4.0f * age * age, 0);
      const float size = (0.12f + 0.2f * Unit(h + 3)) * (0.4f + 0.6f * fade);
      const float twinkle = 0.75f + 0.25f * std::sin(age * 30.0f + static_cast<float>(i));
      const glm::vec4 color{glm::vec3(effect->color), effect->color.a * fade * twinkle};
      const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
      for (const glm::vec2& c : corners) {
        const glm::vec3 v = p + (right * c.x + up * c.y) * size;
        particleVertices_.insert(particleVertices_.end(),
                                 {v.x, v.y, v.z, c.x, c.y, color.r, color.g, color.b, color.a});
      }
    }
  }
  if (particleVertices_.empty()) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  particles_.Use();
  glUniformMatrix4fv(particles_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVertices_.size() * sizeof(float)),
               particleVertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size() / 9));
  ++lastDrawCount_;
  glDepthMask(GL_TRUE);
}

GlRenderer::View GlRenderer::SetUpView(const Camera* camera, glm::ivec2 drawable,
                                       const RenderQuality& quality) const {
  View v;
  v.drawable = drawable;
  v.size = glm::max(glm::ivec2(glm::vec2(drawable) * quality.resolutionScale), glm::ivec2(1));
  // Without scaling or anti-aliasing the window itself is the target: a copy saved.
  v.direct = v.size == drawable && quality.msaaSamples == 0 && !quality.edgeFilter;
  v.farPlane = quality.drawDistance;
  v.fogStart = quality.fogStart;
  v.camera = camera;
  v.region = {glm::ivec2(0), v.size};
  if (!v.camera) return v;
  if (camera->IsInset()) {
    const glm::vec4 r = glm::clamp(camera->viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    v.region.min = glm::ivec2(glm::vec2(r.x, r.y) * glm::vec2(v.size));
    v.region.size = glm::max(glm::ivec2(glm::vec2(r.z, r.w) * glm::vec2(v.size)), glm::ivec2(1));
  }
  const Transform& t = v.camera->GetTransform();
  v.position = t.Position();
  v.forward = t.Forward();
  // The world is left-handed (+X right of +Z forward, +Y up), as the game's
  // rules and content assume: a right-handed view would draw it mirrored.
  v.view = glm::lookAtLH(v.position, v.position + v.forward, t.Up());
  v.farPlane = std::min(v.camera->farPlane, quality.drawDistance);
  const float aspect = static_cast<float>(v.region.size.x) / static_cast<float>(v.region.size.y);
  const float nearPlane = std::max(v.camera->nearPlane, 0.01f);
  const float halfHeight = std::max(v.camera->orthographicSize, 0.01f);
  glm::mat4 projection =
      v.camera->orthographic
          ? glm::orthoLH_NO(-halfHeight * aspect, halfHeight * aspect, -halfHeight, halfHeight, nearPlane,
                            v.farPlane)
          : glm::perspectiveLH_NO(glm::radians(v.camera->fieldOfView), aspect, nearPlane, v.farPlane);
  if (camera->mirrored) projection = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) * projection;
  v.orthographic = v.camera->orthographic;
  v.pixelsPerMetre = 0.5f * static_cast<float>(v.region.size.y) /
                     (v.orthographic ? halfHeight : std::tan(glm::radians(v.camera->fieldOfView) * 0.5f));
  v.viewProj = projection * v.view;
  return v;
}

void GlRenderer::SortVisibleItems(const View& v) {
  const auto planes = FrustumPlanes(v.viewProj);
  opaque_.standing.clear();
  opaque_.floors.clear();
  opaque_.ground.clear();
  transparent_.clear();
  const uint32_t layers = v.camera->cullingMask;
  for (WorldDrawItem& item : items_) {
    if (!(item.renderer->layer & layers) || !SphereVisible(planes, item.centre, item.radius)) continue;
    item.viewDistance = glm::dot(item.centre - v.position, v.forward);
    const float distance = v.orthographic ? 1.0f : glm::distance(item.centre, v.position) - item.radius;
    item.pixelRadius = item.radius * v.pixelsPerMetre / std::max(distance, 0.01f);
    // Less than a pixel across: it would hardly touch a pixel centre.
    if (item.pixelRadius < 0.5f) continue;
    const bool seeThrough = item.renderer->material->transparent ||
                            item.renderer->material->color.a * item.renderer->opacity < 0.999f;
    (seeThrough ? transparent_ : IsFloor(item) ? opaque_.floors : opaque_.standing).push_back(&item);
  }
  // Opaque things in the order that shades the fewest hidden pixels (DrawOrder.h);
  // translucent ones far to near, so they blend in the right order.
  SortForDrawing(opaque_, v.position);
  std::sort(transparent_.begin(), transparent_.end(),
            [](auto* a, auto* b) { return a->viewDistance > b->viewDistance; });
}

void GlRenderer::UseLitShader(const View& v) {
  // The programs of this frame's shadows get the view's values; the plain one stays bound.
  const ShadowMode mode = shadows_.Mode();
  const GlShader* programs[] = {
      &litPrograms_.Instanced(mode, false, false), &litPrograms_.Instanced(mode, false, true),
      &litPrograms_.Instanced(mode, true, false), &litPrograms_.Instanced(mode, true, true), &Lit()};
  for (const GlShader* program : programs) {
    const GlShader& lit = *program;
    lit.Use();
    glUniformMatrix4fv(lit.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(v.viewProj));
    glUniformMatrix4fv(lit.Uniform("uShadowMat"), 1, GL_FALSE, glm::value_ptr(shadows_.Matrix()));
    glUniform3fv(lit.Uniform("uCamPos"), 1, glm::value_ptr(v.position));
    glUniform3fv(lit.Uniform("uLightDir"), 1, glm::value_ptr(kToSun));
    glUniform3fv(lit.Uniform("uLightColor"), 1, glm::value_ptr(kSunColor));
    glUniform3fv(lit.Uniform("uSkyAmbient"), 1, glm::value_ptr(kSkyAmbient));
    glUniform3fv(lit.Uniform("uGroundAmbient"), 1, glm::value_ptr(kGroundAmbient));
    glUniform3fv(lit.Uniform("uFogColor"), 1, glm::value_ptr(kHorizon));
    glUniform1f(lit.Uniform("uFogStart"), v.fogStart);
    // Haze thickens by e^-1.2 over the draw distance; the shader works in powers of two.
    glUniform1f(lit.Uniform("uFogDensity"), 1.2f * 1.4426950f / std::max(v.farPlane, 1.0f));
    glUniform1f(lit.Uniform("uDrawDistance"), v.farPlane);
    glUniform1f(lit.Uniform("uShadowTexel"), 1.0f / static_cast<float>(std::max(shadows_.MapSize(), 1)));
    glUniform1i(lit.Uniform("uTex"), 0);
    glUniform1i(lit.Uniform("uShadowMap"), 1);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows_.MapTexture());
  // Unit 0 active again: a texture made in the middle of the pass (its
  // first use) binds where it is made, and on unit 1 it would replace the
  // shadow map, leaving the shadow sampler with a colour texture (WebGL then
  // refuses those draws; desktop drivers drew them without sun shadows).
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::DrawWorldPass(const View& v) {
  glBindFramebuffer(GL_FRAMEBUFFER, v.target   ? v.target
                                    : v.direct ? output_
                                               : viewTargets_.SceneFramebuffer());
  glViewport(v.region.min.x, v.region.min.y, v.region.size.x, v.region.size.y);
  // An inset clears only its own rectangle, inside a dark frame.
  glEnable(GL_SCISSOR_TEST);
  if (v.camera && v.camera->IsInset()) {
    const int frame = std::max(2, v.size.y / 240);
    glScissor(v.region.min.x - frame, v.region.min.y - frame, v.region.size.x + 2 * frame,
              v.region.size.y + 2 * frame);
    glClearColor(0.08f, 0.09f, 0.11f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glScissor(v.region.min.x, v.region.min.y, v.region.size.x, v.region.size.y);
  glClearColor(kHorizon.r, kHorizon.g, kHorizon.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  if (!v.camera) return;
  SortVisibleItems(v);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  // The left-handed view turns the meshes' counter-clockwise fronts around; a mirror turns them back.
  glFrontFace(v.camera->mirrored ? GL_CCW : GL_CW);
  UseLitShader(v);
  // Each list in calls of its own, so that instancing keeps their order.
  lastDrawCount_ += batcher_.Draw(opaque_.standing, resources_, litPrograms_, shadows_.Mode());
  lastDrawCount_ += batcher_.Draw(opaque_.floors, resources_, litPrograms_, shadows_.Mode());
  glDepthFunc(GL_LESS);  // the ground loses every tie
  lastDrawCount_ += batcher_.Draw(opaque_.ground, resources_, litPrograms_, shadows_.Mode());
  glDepthFunc(GL_LEQUAL);
  // The sky goes behind everything drawn so far, so only uncovered pixels pay for it.
  DrawSky(v.viewProj, v.position);
  // The sky left its own program bound: translucent things drawn with it came
  // out as a flat band of sky across the upper middle of the view, the
  // projected unit box of every translucent mesh, wherever no world was behind.
  Lit().Use();
  DrawItems(transparent_, true);
  DrawParticles(v.view, v.viewProj);
}

// The frame's passes: shadows, the lit world, then the view into the window.
void GlRenderer::Render(const Engine& engine, glm::ivec2 drawable, const RenderQuality& quality,
                        unsigned output) {
  lastDrawCount_ = 0;
  batcher_.BeginFrame();
  output_ = output;
  if (drawable.x <= 0 || drawable.y <= 0) return;
  // Before anything has joined a render scene there is none: draw an empty one.
  RenderScene* scene = RenderScene::Find(engine);
  scene_ = scene ? scene : &nothingToDraw_;
  const View view = SetUpView(ActiveCameras(*scene_, insets_, textureCameras_), drawable, quality);
  if (view.direct)
    viewTargets_.Free();
  else
    viewTargets_.Ensure(view.size, quality.msaaSamples, quality.edgeFilter);
  shadows_.Ensure(quality);

  CollectDrawItems(quality.detailProps);
  if (view.camera)
    lastDrawCount_ += shadows_.Render(view.position, view.forward, items_, quality.softShadows, resources_);
  else
    shadows_.Off();
  DrawWorldPass(view);
  // Insets reuse the main view's shadow map: it covers what is near the vehicle.
  for (const Camera* inset : insets_) DrawWorldPass(SetUpView(inset, drawable, quality));
  RenderTextureCameras(quality);
  if (!view.direct && quality.edgeFilter)
    PresentEdgeFiltered(view);
  else if (!view.direct)
    viewTargets_.Present(view.size, view.drawable, output_);
  glBindVertexArray(0);
}

void GlRenderer::PresentEdgeFiltered(const View& v) {
  viewTargets_.Resolve(v.size);
  glBindFramebuffer(GL_FRAMEBUFFER, output_);
  glViewport(0, 0, v.drawable.x, v.drawable.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  edgeFilter_.Use();
  glUniform1i(edgeFilter_.Uniform("uScene"), 0);
  glUniform2f(edgeFilter_.Uniform("uTexel"), 1.0f / static_cast<float>(v.size.x),
              1.0f / static_cast<float>(v.size.y));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, viewTargets_.SceneTexture());
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++lastDrawCount_;
  glEnable(GL_DEPTH_TEST);
}

// Each texture camera draws at its texture's size, plainly (no scaling, no
// anti-aliasing), reusing the main view's shadows.
void GlRenderer::RenderTextureCameras(const RenderQuality& quality) {
  resources_.ForgetReleasedTargets();
  RenderQuality plain = quality;
  plain.resolutionScale = 1.0f;
  plain.msaaSamples = 0;
  plain.edgeFilter = false;
  for (const Camera* camera : textureCameras_) {
    const RenderTexture& texture = *camera->targetTexture;
    const glm::ivec2 size = glm::max(texture.size, glm::ivec2(1));
    const GpuResourceCache::RenderTarget& target = resources_.TargetFor(camera->targetTexture, size);
    View view = SetUpView(camera, size, plain);
    view.target = target.fbo;
    DrawWorldPass(view);
  }
}

unsigned GlRenderer::TextureOf(const RenderTexture* texture) const { return resources_.ColorOf(texture); }

}  // namespace platform
