#pragma once
// Draws a frame with OpenGL 3.3 core (GLES 3.0-compatible): an optional
// shadow map from the directional light, every camera's view of the mesh
// batches (instanced: one draw call per batch) and of the unlit strips,
// particles and world-space canvases (drawn in order, several textures to a
// draw call), then the overlay canvases; all into
// an offscreen target, multisampled when Quality asks, resolved to the window.
// Needs the window's GL context to be current for its whole life.
#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GlShader.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderStats.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Camera;
class Light;

class GlBackend {
 public:
  GlBackend();
  ~GlBackend();
  GlBackend(const GlBackend&) = delete;
  GlBackend& operator=(const GlBackend&) = delete;

  void Draw(const RenderQueue& queue, const std::vector<Camera*>& cameras, const Light* light,
            const std::vector<UiCanvasDraw>& ui, int width, int height);
  // The window's last drawn frame, bottom row first, opaque.
  std::vector<uint8_t> ReadPixels(int width, int height) const;
  const RenderStats& stats() const { return stats_; }

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::weak_ptr<const Mesh> source;
  };
  struct GpuTexture {
    GLuint id = 0;
    uint32_t version = 0;
    int limit = -1;
    std::weak_ptr<Texture> source;
  };
  // The unlit shader for draws of up to `slots` textures.
  struct UnlitShader {
    int slots;
    std::unique_ptr<GlShader> shader;
    GLint matrix;
  };

  void EnsureTarget(int width, int height, int samples);
  void EnsureShadowMap(int mode);
  void UploadInstances(const RenderQueue& queue);
  void DrawShadowMap(const RenderQueue& queue, const Mat4& lightViewProjection);
  void DrawCamera(const Camera& camera, bool first, const RenderQueue& queue, const Light* light, int shadowMode,
                  const Mat4& lightViewProjection, const std::vector<UiCanvasDraw>& ui);
  void BuildWorldStream(const Camera& camera, const RenderQueue& queue, const std::vector<UiCanvasDraw>& ui);
  void DrawOverlay(const std::vector<UiCanvasDraw>& ui, int width, int height);
  void DrawBatch(const MeshBatch& batch, size_t firstInstance, GLuint instances);
  void DrawStream(const StreamBuilder& stream, const Mat4& matrix);
  GpuMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh);
  GLuint TextureFor(const std::shared_ptr<Texture>& texture, bool world);
  const std::shared_ptr<Texture>& ParticleTexture(const std::string& name);
  void SweepCaches();

  std::unique_ptr<GlShader> lit_, depth_;
  std::vector<UnlitShader> unlit_;  // ascending slots
  GLuint instanceVbo_ = 0, transparentVbo_ = 0, streamVao_ = 0, streamVbo_ = 0;
  std::vector<InstanceData> instances_;
  std::vector<size_t> batchOffsets_;
  std::vector<MeshBatch> transparent_;
  StreamBuilder stream_;

  GLuint targetFbo_ = 0, targetColor_ = 0, targetDepth_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0, targetSamples_ = -1;
  GLint maxSamples_ = 0;

  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowFilterMode_ = -1;

  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> worldTextures_, uiTextures_;
  std::unordered_map<std::string, std::shared_ptr<Texture>> particleTextures_;
  RenderStats stats_;
  bool reportedGlError_ = false;  // once is enough to know
};

}  // namespace engine
