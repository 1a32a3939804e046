#pragma once
// The frame's drawing work gathered from the scene on the CPU: mesh
// instances grouped into batches by mesh, texture and shadow switches (one
// instanced draw call each), and the lines and particles, whose quads depend
// on the camera. Opaque instances group whatever their order, since the depth
// test sorts them out; see-through ones are blended, so they are grouped per
// camera, farthest first, and only neighbours in that order share a draw.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/StreamBuilder.h"

namespace engine {

class LineRenderer;
class ParticleSystem;

// Per-object data of an instanced draw.
struct InstanceData {
  Mat4 model;
  Color color;
  Vec4 uvTransform;  // scale x, scale y, offset x, offset y
};

struct MeshBatch {
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Texture> texture;  // nullptr: white
  bool castShadows = true;
  bool receiveShadows = true;
  bool transparent = false;  // some colour alpha below 1: blended, after the opaque batches
  bool mirrored = false;     // a negative scale turns the winding round
  std::vector<InstanceData> instances;
};

class RenderQueue {
 public:
  void Clear();
  // Every active, enabled renderer of the running scene.
  void Collect();

  void AddMesh(const std::shared_ptr<const Mesh>& mesh, const Material& material, const Mat4& model, bool castShadows,
               bool receiveShadows);
  void AddLine(LineRenderer* line) { lines_.push_back(line); }

  // The opaque batches.
  const std::vector<MeshBatch>& batches() const { return batches_; }
  // The see-through instances as a camera at `eye` looking along `forward`
  // draws them: farthest first (by the object's origin; submission order
  // among equals), neighbours with equal mesh and material in one batch.
  std::vector<MeshBatch> TransparentBatches(const Vec3& eye, const Vec3& forward, bool orthographic) const;
  const std::vector<LineRenderer*>& lines() const { return lines_; }
  // Enabled systems on active objects with live particles.
  const std::vector<const ParticleSystem*>& particleSystems() const { return particleSystems_; }
  size_t instanceCount() const;

 private:
  struct Key {
    const Mesh* mesh;
    const Texture* texture;
    unsigned flags;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      size_t h = std::hash<const void*>()(k.mesh);
      h = h * 31 + std::hash<const void*>()(k.texture);
      return h * 31 + k.flags;
    }
  };
  struct SeeThrough {
    Key key;
    size_t kind;  // its key's entry in transparentKinds_
    InstanceData instance;
  };
  std::vector<MeshBatch> batches_;
  std::unordered_map<Key, size_t, KeyHash> index_;
  std::vector<MeshBatch> transparentKinds_;  // one empty batch per key, the template of its draws
  std::unordered_map<Key, size_t, KeyHash> transparentIndex_;
  std::vector<SeeThrough> transparent_;
  std::vector<LineRenderer*> lines_;
  std::vector<const ParticleSystem*> particleSystems_;
};

}  // namespace engine
