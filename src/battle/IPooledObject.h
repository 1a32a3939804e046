#pragma once
// The reset hook of pooled objects: every pool spawn calls OnObjectSpawn on
// the first component of the spawned object that implements it, right after
// the object is activated and placed (on first use, before its Start).
class IPooledObject {
 public:
  virtual ~IPooledObject() = default;
  virtual void OnObjectSpawn() = 0;
};
