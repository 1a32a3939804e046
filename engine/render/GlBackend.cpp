/*
 * Draws a frame with OpenGL into an offscreen target and copies it to the window. Draw uploads the
 * opaque instances once, renders the shadow map if it is needed, then runs DrawCamera for each
 * camera and DrawOverlay for the screen-space UI. Meshes go through DrawBatch as instanced draws,
 * while lines, particles and UI are gathered as triangles in stream_ and go through DrawStream.
 * MeshFor and TextureFor create GPU copies on first use, and SweepCaches deletes those whose
 * source object is gone. The GL context must be current from construction to destruction.
 */
#include "engine/render/GlBackend.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Quality.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shaders.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

constexpr int kShadowMapSize = 2048;
// Casters this far beyond the covered area, towards the light, still cast.
constexpr float kShadowCasterReach = 200;

// A 64-byte matrix, a 16-byte colour and 16 bytes of uv data make 96; the offsets below and the
// attribute pointers in DrawBatch must change together with the structure.
static_assert(sizeof(InstanceData) == 96, "the instance attributes below assume this layout");
constexpr size_t kModelOffset = 0, kColorOffset = 64, kUvOffset = 80;
static_assert(sizeof(StreamVertex) == 40, "the stream attributes below assume this layout");
// Textures one unlit draw binds at most (GL 3.3 and GLES 3.0 offer at least 16 units).
constexpr int kMaxStreamSlots = 16;

// With a buffer bound, GL takes the pointer argument of an attribute call as a byte offset into
// that buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Pixels of `src` (w x h) averaged two by two.
std::vector<uint8_t> Halve(const std::vector<uint8_t>& src, int& w, int& h) {
  // An odd size rounds down: a width of 5 becomes 2, made from columns 0 to 3. A side of 1 stays
  // 1, and the clamps below then read the same pixel twice.
  const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
  std::vector<uint8_t> out(static_cast<size_t>(nw) * nh * 4);
  for (int y = 0; y < nh; ++y) {
    for (int x = 0; x < nw; ++x) {
      const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
      const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int px, int py) { return src[(static_cast<size_t>(py) * w + px) * 4 + c]; };
        // The sum is an int, so four bytes cannot overflow it, and adding 2 rounds to nearest: 1,
        // 2, 2, 2 gives 9 / 4 = 2.
        out[(static_cast<size_t>(y) * nw + x) * 4 + c] =
            static_cast<uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
      }
    }
  }
  // Written last, since the loops index the source with the old width.
  w = nw;
  h = nh;
  return out;
}

// The light's view of a sphere around the part of `camera`'s view where shadows are drawn,
// moved in whole shadow-map texels so that shadow edges do not crawl as the camera moves.
Mat4 ShadowMatrix(const Camera& camera, Vec3 direction) {
  const float w = static_cast<float>(camera.pixelWidth()), h = static_cast<float>(camera.pixelHeight());
  const float nearZ = camera.nearClipPlane;
  // Shadows end at shadowDistance if that is nearer than the far plane: with far 1000 and a
  // distance of 50, the covered part ends at 50. The lower bound keeps the volume from collapsing
  // when the distance is below the near plane.
  const float farZ = std::max(std::min(camera.farClipPlane, RenderSettings::shadowDistance), nearZ + 0.01f);
  Vec3 corners[8];
  int n = 0;
  for (float z : {nearZ, farZ})
    for (float x : {0.f, w})
      for (float y : {0.f, h}) corners[n++] = camera.ScreenToWorldPoint({x, y, z});
  Vec3 centre(0);
  for (const Vec3& c : corners) centre += c / 8.f;
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  // Rounded up to a sixteenth of a unit, 10.01 to 10.0625, so that tiny float differences between
  // frames do not change the size of a texel and undo the snapping below.
  radius = std::ceil(radius * 16) / 16;

  direction = math::Normalized(direction);
  // A zero direction cannot be normalised to length 1, so it falls back to straight down.
  if (glm::length(direction) < 0.5f) direction = Vec3(0, -1, 0);
  // lookAt needs an up vector that is not parallel to the view, so a nearly vertical light uses Z.
  const Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // The eye stands back by the radius plus the reach, and the depth range runs from there to the
  // far side of the sphere. Casters outside the view but nearer the light thus still land in the
  // map.
  Mat4 view = glm::lookAtLH(centre - direction * (radius + kShadowCasterReach), centre, up);
  Mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.f, 2 * radius + kShadowCasterReach);
  Vec4 origin = projection * view * Vec4(0, 0, 0, 1);
  const float half = kShadowMapSize / 2.f;
  // Clip space runs from -1 to 1 over 2048 texels, so one unit is 1024 texels. If the world origin
  // falls on texel 300.3, the projection is shifted by -0.3 / 1024, which puts it on 300. The
  // texel grid then stays fixed to the world while the camera moves.
  Vec2 texel = Vec2(origin) * half;
  Vec2 shift = (glm::round(texel) - texel) / half;
  projection[3][0] += shift.x;
  projection[3][1] += shift.y;
  return projection * view;
}

int Samples(GLint maxSamples) {
  int asked = Quality::antiAliasing();
  // One sample is the same as none, and 0 selects plain storage in EnsureTarget. A request for 8
  // where the driver allows 4 gives 4.
  if (asked < 2) return 0;
  return std::min(asked, static_cast<int>(maxSamples));
}

}  // namespace

GlBackend::GlBackend() {
  lit_ = std::make_unique<GlShader>("lit", shaders::kLitVertex, shaders::kLitFragment);
  depth_ = std::make_unique<GlShader>("depth", shaders::kDepthVertex, shaders::kDepthFragment);
  GLint units = 0;
  glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
  const int slots = std::clamp(static_cast<int>(units), 1, kMaxStreamSlots);
  // Builds unlit shaders for 1, 2, 4 and so on up to the slot count: 16 slots give five shaders,
  // 12 slots give 1, 2, 4, 8 and 12. DrawStream relies on this ascending order to pick the
  // smallest that fits.
  for (int n = 1;; n = std::min(n * 2, slots)) {
    const std::string fragment = shaders::UnlitFragment(n);
    auto shader = std::make_unique<GlShader>("unlit", shaders::kUnlitVertex, fragment.c_str());
    // glUniform1i sets the program in use, so Use must come first. Sampler i reads texture unit i
    // for the program's whole life.
    shader->Use();
    for (int i = 0; i < n; ++i) glUniform1i(shader->uniform(("uTexture" + std::to_string(i)).c_str()), i);
    const GLint matrix = shader->uniform("uMatrix");
    unlit_.push_back({n, std::move(shader), matrix});
    if (n == slots) break;
  }
  // The stream is told the same limit as the largest shader, so that one draw does not need more
  // textures than that shader has.
  stream_.SetSlots(slots);
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &transparentVbo_);

  glGenVertexArrays(1, &streamVao_);
  glGenBuffers(1, &streamVbo_);
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), Offset(0));
  glEnableVertexAttribArray(1);
  // The offsets follow the 40-byte vertex: three floats of position, two of uv, four of colour,
  // then one more float at byte 36.
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), Offset(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), Offset(20));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(StreamVertex), Offset(36));
  glBindVertexArray(0);

  lit_->Use();
  // Unit 0 holds the surface texture and unit 1 the shadow map; DrawCamera binds them to match.
  glUniform1i(lit_->uniform("uTexture"), 0);
  glUniform1i(lit_->uniform("uShadowMap"), 1);
}

GlBackend::~GlBackend() {
  for (auto& [id, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto* cache : {&worldTextures_, &uiTextures_})
    for (auto& [id, t] : *cache) glDeleteTextures(1, &t.id);
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteBuffers(1, &transparentVbo_);
  glDeleteBuffers(1, &streamVbo_);
  glDeleteVertexArrays(1, &streamVao_);
  // Deleting the name 0 does nothing in GL, so a target or shadow map that was never created needs
  // no test.
  glDeleteFramebuffers(1, &targetFbo_);
  glDeleteRenderbuffers(1, &targetColor_);
  glDeleteRenderbuffers(1, &targetDepth_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
}

void GlBackend::Draw(const RenderQueue& queue, const std::vector<Camera*>& cameras, const Light* light,
                     const std::vector<UiCanvasDraw>& ui, int width, int height) {
  stats_ = {};
  SweepCaches();
  width = std::max(width, 1);
  height = std::max(height, 1);
  EnsureTarget(width, height, Samples(maxSamples_));
  // Must come before the shadow and camera passes, which both read the instance buffer and
  // batchOffsets_ that it fills.
  UploadInstances(queue);

  const int mode = std::clamp(Quality::shadows(), 0, 2);
  const Camera* focus = Camera::main();
  // One shadow map serves all cameras of the frame and is fitted to this one: the main camera, or
  // the first in the list when there is none.
  if (!focus && !cameras.empty()) focus = cameras.front();
  bool casters = false;
  for (auto& b : queue.batches()) casters = casters || b.castShadows;
  int shadowMode = 0;
  Mat4 lightViewProjection(1);
  // The shadow pass is skipped unless shadows are on, the light casts them, a camera gives the
  // area to cover and at least one opaque batch casts. shadowMode then stays 0 and nothing samples
  // the map.
  if (mode > 0 && light && light->shadows && focus && casters) {
    lightViewProjection = ShadowMatrix(*focus, light->direction());
    EnsureShadowMap(mode);
    DrawShadowMap(queue, lightViewProjection);
    shadowMode = mode;
  }

  // Bound again after the shadow pass, which leaves its own frame buffer and a 2048-pixel viewport
  // behind.
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
  glViewport(0, 0, width, height);
  // The first camera would have cleared the target; with none, it is cleared here so that the last
  // frame does not show through under the UI.
  if (cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (size_t i = 0; i < cameras.size(); ++i)
    DrawCamera(*cameras[i], i == 0, queue, light, shadowMode, lightViewProjection, ui);
  DrawOverlay(ui, width, height);

  glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Also resolves a multisampled target. GL requires source and destination of such a copy to have
  // the same size.
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The error is fetched each frame, which clears it in GL, but it is logged only once so that a
  // lasting problem does not flood the log.
  if (GLenum error = glGetError(); error != GL_NO_ERROR && !reportedGlError_) {
    Log::Error("OpenGL reported error " + std::to_string(error) + " while drawing a frame");
    reportedGlError_ = true;
  }
}

// Reads the last frame from the offscreen target, not from the window: the
// window's pixels are undefined where another window covers it (several
// screenshot runs share one virtual display) and after a buffer swap. A
// multisampled target is resolved into a plain one first.
std::vector<uint8_t> GlBackend::ReadPixels(int width, int height) const {
  // Four bytes a pixel, bottom row first as GL delivers them. The size should not exceed that of
  // the last Draw, since pixels outside the frame buffer are undefined.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  GLuint resolveFbo = 0, resolveColor = 0;
  if (targetSamples_ > 0) {
    glGenFramebuffers(1, &resolveFbo);
    glGenRenderbuffers(1, &resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
  } else {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
  }
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (resolveFbo) {
    glDeleteFramebuffers(1, &resolveFbo);
    glDeleteRenderbuffers(1, &resolveColor);
  }
  // The target's alpha may be below 1 after a translucent clear colour, so the picture is made
  // opaque.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return pixels;
}

void GlBackend::EnsureTarget(int width, int height, int samples) {
  // The target is rebuilt only when the size or the requested sample count changes.
  if (targetFbo_ && width == targetWidth_ && height == targetHeight_ && samples == targetSamples_) return;
  glDeleteFramebuffers(1, &targetFbo_);
  glDeleteRenderbuffers(1, &targetColor_);
  glDeleteRenderbuffers(1, &targetDepth_);
  glGenFramebuffers(1, &targetFbo_);
  glGenRenderbuffers(1, &targetColor_);
  glGenRenderbuffers(1, &targetDepth_);
  auto storage = [&](GLuint rb, GLenum format, int s) {
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (s > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, s, format, width, height);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  };
  // Colour and depth need the same sample count, or the frame buffer is incomplete.
  storage(targetColor_, GL_RGBA8, samples);
  storage(targetDepth_, GL_DEPTH24_STENCIL8, samples);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, targetColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE && samples > 0) {
    Log::Warning("multisampling with " + std::to_string(samples) + " samples is not available; drawing without it");
    // Gives the renderbuffers already attached new storage, so they need not be attached again.
    storage(targetColor_, GL_RGBA8, 0);
    storage(targetDepth_, GL_DEPTH24_STENCIL8, 0);
    status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  }
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("the offscreen frame buffer is incomplete (status " + std::to_string(status) + ")");
  targetWidth_ = width;
  targetHeight_ = height;
  // Holds the count asked for even after the fallback to none. The next frame's request then
  // matches and returns early, instead of rebuilding the target and warning every frame.
  targetSamples_ = samples;
}

void GlBackend::EnsureShadowMap(int mode) {
  if (!shadowFbo_) {
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling the map now returns the result of comparing a reference depth with the stored one,
    // instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    // There is no colour attachment, so drawing and reading colour are switched off; desktop GL
    // 3.3 may otherwise call the frame buffer incomplete.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("the shadow map frame buffer is incomplete");
  }
  if (mode != shadowFilterMode_) {
    // Hard shadows compare one texel; soft ones let the comparison blend neighbours too.
    GLint filter = mode == 1 ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    shadowFilterMode_ = mode;
  }
}

void GlBackend::UploadInstances(const RenderQueue& queue) {
  instances_.clear();
  batchOffsets_.clear();
  for (auto& b : queue.batches()) {
    // Records where each batch starts in the shared buffer: batches of 3, 5 and 2 instances give
    // 0, 3 and 8. The entries match queue.batches() by index, so that list must not change until
    // the frame is drawn.
    batchOffsets_.push_back(instances_.size());
    instances_.insert(instances_.end(), b.instances.begin(), b.instances.end());
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)), instances_.data(),
               GL_STREAM_DRAW);
}

void GlBackend::DrawShadowMap(const RenderQueue& queue, const Mat4& lightViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  // glClear obeys the depth mask, so writing must be on before the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // With culling off, both sides of a surface cast, and mirrored batches need no special winding
  // here.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth slightly away from the light, so that lit surfaces do not shadow
  // themselves in stripes.
  glPolygonOffset(2.f, 4.f);
  depth_->Use();
  glUniformMatrix4fv(depth_->uniform("uLightViewProjection"), 1, GL_FALSE, &lightViewProjection[0][0]);
  const auto& batches = queue.batches();
  for (size_t i = 0; i < batches.size(); ++i)
    if (batches[i].castShadows) DrawBatch(batches[i], batchOffsets_[i], instanceVbo_);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlBackend::DrawCamera(const Camera& camera, bool first, const RenderQueue& queue, const Light* light,
                           int shadowMode, const Mat4& lightViewProjection, const std::vector<UiCanvasDraw>& ui) {
  const Mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  glDepthMask(GL_TRUE);
  if (first) {
    const Color& c = camera.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Later cameras keep the picture drawn so far and clear only depth, so they draw over it
    // whatever the distances.
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // left-handed meshes wind clockwise
  glDisable(GL_BLEND);
  lit_->Use();
  glUniformMatrix4fv(lit_->uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
  glUniformMatrix4fv(lit_->uniform("uLightViewProjection"), 1, GL_FALSE, &lightViewProjection[0][0]);
  Vec3 direction = light ? math::Normalized(light->direction()) : Vec3(0, -1, 0);
  Vec3 lightColor = light ? Vec3(light->color.r, light->color.g, light->color.b) * light->intensity : Vec3(0);
  const Color& ambient = RenderSettings::ambientLight;
  glUniform3f(lit_->uniform("uLightDirection"), direction.x, direction.y, direction.z);
  glUniform3f(lit_->uniform("uLightColor"), lightColor.x, lightColor.y, lightColor.z);
  glUniform3f(lit_->uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
  glUniform1f(lit_->uniform("uShadowTexel"), 1.f / kShadowMapSize);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMode > 0 ? shadowTexture_ : 0);
  // Unit 0 must be active from here on: TextureFor and the bind in draw act on the active unit,
  // and would otherwise replace the shadow map on unit 1.
  glActiveTexture(GL_TEXTURE0);
  const GLint shadowUniform = lit_->uniform("uShadowMode"), cutoutUniform = lit_->uniform("uCutout");

  auto draw = [&](const MeshBatch& b, size_t first, GLuint instances) {
    // Mirroring turns a mesh's winding round, so the front face is swapped; otherwise culling
    // would remove the visible side.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    glUniform1i(shadowUniform, b.receiveShadows ? shadowMode : 0);
    glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture, true));
    DrawBatch(b, first, instances);
  };
  glUniform1i(cutoutUniform, 1);
  const auto& batches = queue.batches();
  for (size_t i = 0; i < batches.size(); ++i) draw(batches[i], batchOffsets_[i], instanceVbo_);

  const Transform* view = camera.transform();
  // Made anew for each camera, because the order depends on where that camera stands and looks.
  transparent_ = queue.TransparentBatches(view->position(), view->forward(), camera.orthographic);
  if (!transparent_.empty()) {
    // instances_ serves as scratch space here. The opaque data is already in instanceVbo_, which
    // is left alone along with batchOffsets_, since the next camera draws from them again.
    instances_.clear();
    for (const MeshBatch& b : transparent_) instances_.insert(instances_.end(), b.instances.begin(), b.instances.end());
    glBindBuffer(GL_ARRAY_BUFFER, transparentVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceData)),
                 instances_.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5 over
    // 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces test depth but do not write it, so they are hidden by opaque ones without
    // hiding each other.
    glDepthMask(GL_FALSE);
    glUniform1i(cutoutUniform, 0);
    size_t first = 0;
    for (const MeshBatch& b : transparent_) {
      draw(b, first, transparentVbo_);
      first += b.instances.size();
    }
  }
  glFrontFace(GL_CW);

  // Comes after the transparent meshes, so lines, particles and world canvases are blended over
  // them, sorted only among themselves.
  BuildWorldStream(camera, queue, ui);
  if (!stream_.draws().empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    DrawStream(stream_, viewProjection);
  }
  // Restored for later clears, which would leave depth untouched with the mask off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlBackend::BuildWorldStream(const Camera& camera, const RenderQueue& queue, const std::vector<UiCanvasDraw>& ui) {
  stream_.Clear();
  const Transform* view = camera.transform();
  const Vec3 eye = view->position(), forward = view->forward(), right = view->right(), up = view->up();
  // An orthographic view orders by depth along its forward axis, since its eye is not a point that
  // rays spread from; a perspective view uses the straight distance.
  auto distance = [&](const Vec3& p) { return camera.orthographic ? glm::dot(p - eye, forward) : glm::length(p - eye); };

  // Everything here is blended, so it is drawn from the farthest item to the nearest.
  struct Item {
    float distance;
    LineRenderer* line = nullptr;
    const ParticleSystem* particles = nullptr;
    const UiCanvasDraw* canvas = nullptr;
  };
  std::vector<Item> items;
  for (LineRenderer* line : queue.lines()) {
    Vec3 centre(0);
    // A line is sorted as a whole by the average of its points, which is moved into world space
    // next if the points are local.
    for (const Vec3& p : line->positions) centre += p / static_cast<float>(line->positions.size());
    if (!line->useWorldSpace) centre = line->transform()->TransformPoint(centre);
    items.push_back({distance(centre), line, nullptr, nullptr});
  }
  for (const ParticleSystem* ps : queue.particleSystems())
    items.push_back({distance(ps->transform()->position()), nullptr, ps, nullptr});
  // Column 3 of the matrix is its translation, so a canvas is sorted by its origin.
  for (const UiCanvasDraw& canvas : ui)
    if (canvas.worldSpace) items.push_back({distance(Vec3(canvas.worldMatrix[3])), nullptr, nullptr, &canvas});
  // Stable, so items at equal distance keep the order in which they were added: lines, particles,
  // then canvases.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });

  std::vector<const ParticleSystem::Particle*> order;
  for (const Item& item : items) {
    // Each part notes where its vertices begin before appending them, then passes that index to
    // Add.
    size_t first = stream_.vertices.size();
    if (item.line) {
      item.line->BuildStrip(eye, forward, camera.orthographic, stream_.vertices);
      stream_.Add(item.line->activeMaterial()->texture, true, first);
    } else if (item.particles) {
      order.clear();
      for (const auto& p : item.particles->particles()) order.push_back(&p);
      // Particles are sorted within their own system; two overlapping systems are still drawn one
      // after the other, not mixed.
      std::stable_sort(order.begin(), order.end(), [&](auto* a, auto* b) {
        return distance(a->position) > distance(b->position);
      });
      for (const auto* p : order) {
        // Half the size each way along the camera's own axes, so the square faces the view: size 2
        // reaches 1 unit left and right of the centre.
        Vec3 r = right * (p->size * 0.5f), u = up * (p->size * 0.5f);
        StreamVertex bl{p->position - r - u, {0, 0}, p->color}, tl{p->position - r + u, {0, 1}, p->color};
        StreamVertex tr{p->position + r + u, {1, 1}, p->color}, br{p->position + r - u, {1, 0}, p->color};
        stream_.vertices.insert(stream_.vertices.end(), {bl, tl, tr, bl, tr, br});
      }
      stream_.Add(ParticleTexture(item.particles->texture), true, first);
    } else {
      for (const UiBatch& batch : item.canvas->batches) {
        // Taken again for each batch, as the one before has added vertices.
        first = stream_.vertices.size();
        for (const UiVertex& v : batch.vertices)
          stream_.vertices.push_back({Vec3(item.canvas->worldMatrix * Vec4(v.position, 0, 1)), v.uv, v.color});
        stream_.Add(batch.texture, false, first);
      }
    }
  }
}

void GlBackend::DrawOverlay(const std::vector<UiCanvasDraw>& ui, int width, int height) {
  std::vector<const UiCanvasDraw*> canvases;
  for (const UiCanvasDraw& c : ui)
    if (!c.worldSpace) canvases.push_back(&c);
  if (canvases.empty()) return;
  // Lower sort orders are drawn first and end up underneath; equal ones keep their order in the
  // list.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const UiCanvasDraw* a, const UiCanvasDraw* b) { return a->sortOrder < b->sortOrder; });
  // Reuses the builder of the world pass, whose contents DrawStream has already uploaded.
  stream_.Clear();
  for (const UiCanvasDraw* canvas : canvases) {
    for (const UiBatch& batch : canvas->batches) {
      size_t first = stream_.vertices.size();
      for (const UiVertex& v : batch.vertices) stream_.vertices.push_back({Vec3(v.position, 0), v.uv, v.color});
      stream_.Add(batch.texture, false, first);
    }
  }
  // UI covers the scene whatever its depth, so order alone decides. DrawCamera switches the test
  // on again in the next frame.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // One unit is one pixel, with (0, 0) at the bottom-left corner.
  DrawStream(stream_, glm::ortho(0.f, static_cast<float>(width), 0.f, static_cast<float>(height), -1.f, 1.f));
  glDisable(GL_BLEND);
}

void GlBackend::DrawBatch(const MeshBatch& batch, size_t firstInstance, GLuint instances) {
  if (batch.instances.empty()) return;
  // Must precede the buffer bind below: on first use MeshFor binds its own array buffer, and the
  // attribute pointers take whichever buffer is bound when they are set.
  GpuMesh& m = MeshFor(batch.mesh);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  // The attributes are pointed at the batch's first instance, because GL 3.3 and GLES 3.0 have no
  // draw call with a base instance. For first instance 3, the base is 3 * 96 = 288 and the colour
  // starts at 352.
  const size_t base = firstInstance * sizeof(InstanceData);
  // A matrix attribute takes one location per column, here 3 to 6, each column being 16 bytes.
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), Offset(base + kModelOffset + c * 16));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), Offset(base + kColorOffset));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), Offset(base + kUvOffset));
  const auto count = static_cast<GLsizei>(batch.instances.size());
  glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, count);
  glBindVertexArray(0);
  ++stats_.drawCalls;
  // 36 indices drawn for 10 instances count as 12 * 10 = 120 triangles.
  stats_.triangles += m.indexCount / 3 * count;
}

void GlBackend::DrawStream(const StreamBuilder& stream, const Mat4& matrix) {
  glBindVertexArray(streamVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream.vertices.size() * sizeof(StreamVertex)),
               stream.vertices.data(), GL_STREAM_DRAW);
  std::vector<GLuint> ids;
  for (const StreamDraw& d : stream.draws()) {
    // Uploads happen on unit 0 first; then each texture goes to its slot's unit.
    ids.clear();
    for (const StreamTexture& t : d.textures) ids.push_back(TextureFor(t.texture, t.world));
    // Takes the first shader with enough slots, so three textures use the one with four. The last
    // shader is accepted in any case, so the search cannot end without a result.
    const UnlitShader& unlit = *std::find_if(unlit_.begin(), unlit_.end(), [&](const UnlitShader& u) {
      return u.slots >= static_cast<int>(ids.size()) || &u == &unlit_.back();
    });
    unlit.shader->Use();
    glUniformMatrix4fv(unlit.matrix, 1, GL_FALSE, &matrix[0][0]);
    // Binds from the last unit down to 0, which leaves unit 0 active for uploads in the next draw.
    for (size_t i = ids.size(); i-- > 0;) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(i));
      glBindTexture(GL_TEXTURE_2D, ids[i]);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(d.first), static_cast<GLsizei>(d.count));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(d.count / 3);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
}

GlBackend::GpuMesh& GlBackend::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& m = meshes_[mesh->id()];
  // A mesh is uploaded once per id, so later edits to the same mesh object do not reach the GPU.
  if (m.vao) return m;
  m.source = mesh;
  m.indexCount = static_cast<GLsizei>(mesh->indices.size());
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(24));
  // The vertex array remembers its index buffer, so this bind must happen while m.vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  for (GLuint a = 3; a <= 8; ++a) {
    glEnableVertexAttribArray(a);
    // These six attributes advance once per instance, not per vertex. DrawBatch sets their
    // pointers before each draw.
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return m;
}

GLuint GlBackend::TextureFor(const std::shared_ptr<Texture>& texture, bool world) {
  const std::shared_ptr<Texture>& t = texture ? texture : Texture::White();
  // The caches are separate because one texture may be used both ways: reduced, repeating and
  // mipmapped in the scene, and at full size in the UI.
  auto& cache = world ? worldTextures_ : uiTextures_;
  const int limit = world ? std::clamp(Quality::masterTextureLimit(), 0, 8) : 0;
  GpuTexture& g = cache[t->id()];
  // A hit binds nothing, so callers must bind the returned name themselves. A new version or a
  // changed limit uploads again under the same name.
  if (g.id && g.version == t->version() && g.limit == limit) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  g.version = t->version();
  g.limit = limit;
  g.source = t;

  int w = t->width(), h = t->height();
  std::vector<uint8_t> scaled;
  const std::vector<uint8_t>* pixels = &t->pixels();
  static const std::vector<uint8_t> kWhite(4, 255);
  // A 2x2 texture must hold 16 bytes. Otherwise GL would read past the end of the vector, so a
  // single white pixel is uploaded instead.
  if (w <= 0 || h <= 0 || pixels->size() != static_cast<size_t>(w) * h * 4) {
    if (w > 0 && h > 0) Log::Error("texture \"" + t->name + "\" holds the wrong number of pixels; drawn white");
    w = h = 1;
    pixels = &kWhite;
  }
  // Each step halves both sides: 1024x512 with limit 2 is uploaded as 256x128. Halve returns a new
  // vector, so reading from scaled while replacing it is fine.
  for (int i = 0; i < limit && (w > 1 || h > 1); ++i) {
    scaled = Halve(*pixels, w, h);
    pixels = &scaled;
  }
  glBindTexture(GL_TEXTURE_2D, g.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels->data());
  // Scene textures repeat (materials scroll them) and are mipmapped; widget textures follow their own flags.
  const GLint wrap = world || t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->linearFilter ? GL_LINEAR : GL_NEAREST);
  if (world && t->linearFilter) {
    // Built from the level just uploaded, so it has to follow glTexImage2D.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t->linearFilter ? GL_LINEAR : GL_NEAREST);
  }
  return g.id;
}

const std::shared_ptr<Texture>& GlBackend::ParticleTexture(const std::string& name) {
  auto it = particleTextures_.find(name);
  if (it != particleTextures_.end()) return it->second;
  std::shared_ptr<Texture> texture;
  if (name.empty()) {
    // Untextured particles are soft round spots.
    constexpr int kSize = 32;
    texture = Texture::Create(kSize, kSize);
    texture->name = "Particle";
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
        // Fades from the centre to the rim: a middle pixel has a = 0.956 and alpha 232, while a
        // corner lies outside the circle and is clamped to 0.
        float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
        uint8_t* p = &texture->pixels()[(static_cast<size_t>(y) * kSize + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(a * a * 255);
      }
  } else if (auto sprite = Sprite::Load(name)) {
    texture = sprite->texture();
  }
  // A failed load is stored as null, so it is not tried again each frame, and TextureFor draws
  // null as white. The map owns its textures, so SweepCaches does not see them expire.
  return particleTextures_[name] = texture;
}

void GlBackend::SweepCaches() {
  for (auto* cache : {&worldTextures_, &uiTextures_}) {
    for (auto it = cache->begin(); it != cache->end();) {
      // The cache does not keep its source alive; once the last owner lets go, the GL name is
      // freed here at the start of the next Draw.
      if (it->second.source.expired()) {
        glDeleteTextures(1, &it->second.id);
        it = cache->erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
