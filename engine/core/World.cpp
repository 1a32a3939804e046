/*
 * Owns the game objects and drives them: RunFrame sets the clock and then runs modules, physics
 * steps, starts, updates, routines and end-of-frame work in a fixed order. Activation works in two
 * phases: RefreshActive recomputes flags over a tree and only collects components, then
 * ApplyActivation calls their callbacks. Destroying is split as well: Destroy queues,
 * ProcessDestroys runs the callbacks and moves the memory into a graveyard, and Free empties that
 * once the lists have let go of the pointers. Templates live in a list of their own and take no
 * part in frames or finds.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"

namespace engine {

namespace detail {
double GameTimeNow() { return Time::timeAsDouble(); }
double RealTimeNow() { return Time::unscaledTimeAsDouble(); }
uint64_t FrameNow() { return Time::frameCount(); }
}  // namespace detail

World& World::instance() {
  static World w;
  return w;
}

// ---- objects -----------------------------------------------------------------

GameObject* World::NewObject(std::string name, bool isTemplate) {
  auto go = std::make_unique<GameObject>(std::move(name));
  GameObject* p = go.get();
  p->isTemplate_ = isTemplate;
  p->sequence_ = nextSequence_++;
  // Templates stay out of objects_, which is what keeps them from finds, scene unloading and the
  // frame.
  if (isTemplate) {
    templates_.push_back(std::move(go));
  } else {
    p->registered_ = true;
    // The slot is the object's index in both objects_ and owned_; DestroyNow and Free rely on the
    // two staying in step.
    p->slot_ = objects_.size();
    objects_.push_back(p);
    owned_.push_back(std::move(go));  // same slot as in objects_
  }
  return p;
}

Component* World::AddComponent(GameObject* go, const TypeInfo& type) {
  if (!type.create) throw std::logic_error("component type " + type.name + " cannot be created");
  Component* c = go->Attach(type.create(), type);
  // A component on a template is attached and nothing more; it gets no callbacks and no place in
  // the update lists.
  if (go->isTemplate_) return c;
  ListComponent(c);
  // On an active object Awake and OnEnable have run by the time this returns. On an inactive one
  // Awake waits until RefreshActive finds the object active.
  if (go->activeInHierarchy_) {
    c->awoken_ = true;
    SafeCall(c, "Awake", [&] { c->Awake(); });
    if (c->enabled_ && !c->destroyed_) EnableComponent(c);
  }
  return c;
}

void World::ListComponent(Component* c) {
  const TypeInfo& t = *c->type_;
  if (t.hasFixedUpdate) Insert(fixedList_, c);
  if (t.hasUpdate) Insert(updateList_, c);
  if (t.hasLateUpdate) Insert(lateList_, c);
}

void World::Insert(UpdateList& l, Component* c) {
  // RunList walks the raw array, and an insert could move it; what arrives meanwhile waits in
  // pending until the pass ends.
  if (l.iterating) {
    l.pending.push_back(c);
    return;
  }
  // Sorted by execution order, then object creation, then position on the object: with order 0, a
  // component of object 7 goes after those of object 5 and before those of object 9.
  auto key = [](const Component* x) {
    return std::tuple(x->type().executionOrder, x->gameObject()->sequence(), x->index_);
  };
  auto it = std::upper_bound(l.items.begin(), l.items.end(), c,
                             [&](const Component* a, const Component* b) { return key(a) < key(b); });
  l.items.insert(it, c);
}

// Only components whose type has the list's call are ever listed.
void World::Purge(UpdateList& l) {
  if (!l.holdsDestroyed) return;
  l.holdsDestroyed = false;
  std::erase_if(l.items, [](Component* c) { return c->destroyed_; });
  std::erase_if(l.pending, [](Component* c) { return c->destroyed_; });
}

// Recomputes activeInHierarchy below `go`, collecting the components whose
// state changes.
void World::RefreshActive(GameObject* go, bool parentActive, std::vector<Component*>& woken,
                          std::vector<Component*>& enabled, std::vector<Component*>& disabled) {
  // Calls no component code: callbacks could change the children and components this walk is
  // iterating over. Results go into the three lists for ApplyActivation.
  bool now = parentActive && go->activeSelf_ && !go->isTemplate_ && go->alive();
  bool was = go->activeInHierarchy_;
  go->activeInHierarchy_ = now;
  if (now != was) {
    go->NoteChange(false);
    if (go->transform_.parent_) go->transform_.parent_->owner_->NoteChange(false);
  }
  if (was && !now && go->routineEntries_ > 0) anyDeactivated_ = true;
  for (auto& c : go->components_) c->RefreshReady();
  if (now != was) {
    for (auto& c : go->components_) {
      if (c->destroyed_) continue;
      if (now) {
        // Awake is due even when the component is disabled, hence no look at enabled_; OnEnable
        // for it is decided later.
        if (!c->awoken_) woken.push_back(c.get());
        else if (c->enabled_) enabled.push_back(c.get());
      } else if (c->enabled_ && c->awoken_) {
        disabled.push_back(c.get());
      }
    }
  }
  for (Transform* t : go->transform_.children_) RefreshActive(t->owner_, now, woken, enabled, disabled);
}

void World::ApplyActivation(std::vector<Component*>& woken, std::vector<Component*>& enabled,
                            std::vector<Component*>& disabled) {
  for (Component* c : disabled) DisableComponent(c);
  if (anyDeactivated_) {
    anyDeactivated_ = false;
    KillRoutinesOfInactive();
  }
  // Waking follows the types' execution order, then scene order.
  std::stable_sort(woken.begin(), woken.end(), [](const Component* a, const Component* b) {
    return a->type().executionOrder < b->type().executionOrder;
  });
  for (Component* c : woken) {
    // Asked again because an Awake earlier in the loop may have woken, destroyed or deactivated
    // this one.
    if (c->awoken_ || c->destroyed_ || !c->owner_->activeInHierarchy_) continue;
    c->awoken_ = true;
    SafeCall(c, "Awake", [&] { c->Awake(); });
    if (c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy_) EnableComponent(c);
  }
  for (Component* c : enabled)
    if (c->enabled_ && !c->destroyed_ && c->owner_->activeInHierarchy_) EnableComponent(c);
}

void World::EnableComponent(Component* c) {
  SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
  if (!c->started_) QueueStart(c);
}

void World::DisableComponent(Component* c) { SafeCall(c, "OnDisable", [&] { c->OnDisable(); }); }

void World::Wake(GameObject* root) { WakeAll({root}); }

// Every tree is marked active before the first Awake, so that Awake can find
// any object of the batch (a whole scene loads this way).
void World::WakeAll(const std::vector<GameObject*>& roots) {
  std::vector<Component*> woken, enabled, disabled;
  for (GameObject* root : roots) {
    if (!root->alive()) continue;
    bool parentActive = root->transform_.parent_ ? root->transform_.parent_->owner_->activeInHierarchy_ : true;
    root->activeInHierarchy_ = false;  // force a fresh pass over the new tree
    RefreshActive(root, parentActive, woken, enabled, disabled);
  }
  ApplyActivation(woken, enabled, disabled);
}

void World::SetActive(GameObject* go, bool active) {
  if (go->activeSelf_ == active) return;
  go->activeSelf_ = active;
  if (go->isTemplate_) return;
  std::vector<Component*> woken, enabled, disabled;
  // Under an inactive parent the flag changes but activeInHierarchy_ stays false, so no component
  // is collected and no callback runs.
  bool parentActive = go->transform_.parent_ ? go->transform_.parent_->owner_->activeInHierarchy_ : true;
  RefreshActive(go, parentActive, woken, enabled, disabled);
  ApplyActivation(woken, enabled, disabled);
}

void World::SetEnabled(Component* c, bool e) {
  if (c->enabled_ == e) return;
  c->enabled_ = e;
  c->owner_->NoteChange(false);
  c->RefreshReady();
  if (c->owner_->isTemplate_ || !c->owner_->activeInHierarchy_ || c->destroyed_) return;
  // Before Awake the flag is all that matters; the waking pass reads it and calls OnEnable if it
  // is set.
  if (!c->awoken_) return;
  if (e) EnableComponent(c);
  else DisableComponent(c);
}

void World::SetParent(Transform* child, Transform* parent, bool stays) {
  // IsChildOf is true for the transform itself, so this refuses self-parenting as well as cycles,
  // which would make the parent walks endless.
  if (parent && parent->IsChildOf(child)) throw std::logic_error("cannot parent an object under its own child");
  // The world pose is read before the links change; afterwards it would be computed from the new
  // parent.
  Vec3 wp = child->position();
  Quat wr = child->rotation();
  Vec3 ws = child->lossyScale();
  child->owner_->NoteChange(false);
  if (child->parent_) child->parent_->owner_->NoteChange(true);
  if (parent) parent->owner_->NoteChange(true);
  if (child->parent_) std::erase(child->parent_->children_, child);
  child->parent_ = parent;
  if (parent) parent->children_.push_back(child);
  // Needed even when no local value changes, since the same local pose gives another world pose
  // under another parent.
  child->MarkMoved();
  ++GameObject::treeVersion_;
  if (stays) {
    child->setPosition(wp);
    child->setRotation(wr);
    Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
    // Local scale is world scale over the parent's: 6 under a parent of 2 becomes 3. An axis where
    // the parent's scale is 0 gets 0 instead of a division by zero.
    child->setLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0));
  }
  ++child->version_;
  GameObject* go = child->owner_;
  if (go->isTemplate_) return;
  std::vector<Component*> woken, enabled, disabled;
  RefreshActive(go, parent ? parent->owner_->activeInHierarchy_ : true, woken, enabled, disabled);
  ApplyActivation(woken, enabled, disabled);
}

GameObject* World::CloneTree(const GameObject* original, Transform* parent, bool asTemplate) {
  // Works in passes: copy the whole tree and record old-to-new pairs in ctx, then copy fields,
  // then list the components. CopyFields has to wait for the last object, because a field can
  // refer to one that comes later in the tree. The copy is not woken; Instantiate does that, or
  // the scene load does for its roots.
  CloneContext ctx;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::function<GameObject*(const GameObject*, Transform*)> copy = [&](const GameObject* src, Transform* p) {
    GameObject* dst = NewObject(src->name, asTemplate);
    dst->tag = src->tag;
    dst->layer = src->layer;
    dst->activeSelf_ = src->activeSelf_;
    dst->transform_.localPosition_ = src->transform_.localPosition_;
    dst->transform_.localRotation_ = src->transform_.localRotation_;
    dst->transform_.localScale_ = src->transform_.localScale_;
    if (p) {
      dst->transform_.parent_ = p;
      p->children_.push_back(&dst->transform_);
      ++GameObject::treeVersion_;
      p->owner_->NoteChange(true);
    }
    ctx.Map(src, dst);
    ctx.Map(&src->transform_, &dst->transform_);
    for (auto& sc : src->components_) {
      if (sc->destroyed_) continue;
      Component* dc = dst->Attach(sc->type_->create(), *sc->type_);
      dc->enabled_ = sc->enabled_;
      ctx.Map(sc.get(), dc);
      pairs.emplace_back(sc.get(), dc);
    }
    for (Transform* c : src->transform_.children_) copy(c->owner_, &dst->transform_);
    return dst;
  };
  GameObject* root = copy(original, parent);
  for (auto& [s, d] : pairs) s->type_->CopyFields(s, d, ctx);
  if (!asTemplate)
    for (auto& [s, d] : pairs) ListComponent(d);
  return root;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent, const Vec3* position,
                               const Quat* rotation, bool rename) {
  if (!original) throw MissingReference("Instantiate of a missing object");
  GameObject* root = CloneTree(original, parent, false);
  if (rename) root->name = original->name + "(Clone)";
  // The pose is a world pose and is set before Wake, so Awake already sees it. Null pointers keep
  // the original's local pose under the new parent.
  if (position) root->transform_.setPosition(*position);
  if (rotation) root->transform_.setRotation(*rotation);
  Wake(root);
  return root;
}

void World::KeepAcrossLoads(GameObject* go) {
  // UnloadScene looks at the mark on roots alone, so it goes on the root of the tree.
  if (go->transform_.parent_) go = go->transform_.root()->owner_;
  go->keepAcrossLoads_ = true;
}

bool World::isKept(const GameObject* go) const {
  const Transform* t = &go->transform_;
  while (t->parent_) t = t->parent_;
  return t->owner_->keepAcrossLoads_;
}

// ---- destroy -------------------------------------------------------------------

void World::Destroy(GameObject* go, float delay) {
  if (!go || !go->alive() || go->isTemplate_) return;
  if (delay > 0) {
    double due = Time::timeAsDouble() + delay;
    // A second delayed call can bring the time forward but not push it back: 5 seconds and then 2
    // gives 2, and a later 9 changes nothing.
    for (auto& [g, t] : delayedDestroys_)
      if (g.get() == go) {
        t = std::min(t, due);
        return;
      }
    delayedDestroys_.emplace_back(go, due);
    return;
  }
  if (go->destroyRequested_) return;
  go->destroyRequested_ = true;
  destroyQueue_.push_back(go);
}

void World::Destroy(Component* c, float delay) {
  if (!c || !c->alive() || c->owner_->isTemplate_) return;
  if (delay > 0) {
    double due = Time::timeAsDouble() + delay;
    for (auto& [x, t] : delayedComponentDestroys_)
      if (x.get() == c) {
        t = std::min(t, due);
        return;
      }
    delayedComponentDestroys_.emplace_back(c, due);
    return;
  }
  if (c->destroyRequested_) return;
  c->destroyRequested_ = true;
  componentDestroyQueue_.push_back(c);
}

void World::ProcessDestroys() {
  double now = Time::timeAsDouble();
  for (size_t i = 0; i < delayedDestroys_.size();) {
    // An erase moves the next entry into slot i, so i advances only when the entry stays. An empty
    // handle means the object has gone in the meantime.
    auto [g, t] = delayedDestroys_[i];
    if (!g) {
      delayedDestroys_.erase(delayedDestroys_.begin() + i);
    } else if (t <= now + 1e-9) {
      delayedDestroys_.erase(delayedDestroys_.begin() + i);
      Destroy(g.get(), 0);
    } else {
      ++i;
    }
  }
  for (size_t i = 0; i < delayedComponentDestroys_.size();) {
    auto [c, t] = delayedComponentDestroys_[i];
    if (!c) {
      delayedComponentDestroys_.erase(delayedComponentDestroys_.begin() + i);
    } else if (t <= now + 1e-9) {
      delayedComponentDestroys_.erase(delayedComponentDestroys_.begin() + i);
      Destroy(c.get(), 0);
    } else {
      ++i;
    }
  }
  // OnDestroy may destroy more; loop until nothing is left.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queue is moved out first, as an OnDestroy may add to it during the loop. An object may
    // also have died with its parent earlier in the batch, hence the alive test; the memory is not
    // released before Free.
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* g : objs)
      if (g->alive()) DestroyNow(g);
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps)
      if (c->alive() && !c->destroyed_) DestroyComponentNow(c);
  }
  Free();
}

static void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* t : go->transform()->children()) CollectTree(t->gameObject(), out);
}

void World::DestroyNow(GameObject* go) {
  // Parents come before children, and the snapshot keeps the loops below independent of links that
  // callbacks change.
  std::vector<GameObject*> tree;
  CollectTree(go, tree);
  if (go->transform_.parent_) go->transform_.parent_->owner_->NoteChange(true);
  for (const GameObject* g : tree) g->NoteChange(false);
  // OnDisable for what is active, then OnDestroy for every awake component.
  for (GameObject* g : tree) {
    if (!g->activeInHierarchy_) continue;
    for (auto& c : g->components_)
      if (c->awoken_ && c->enabled_ && !c->destroyed_) DisableComponent(c.get());
  }
  // The whole tree is switched to inactive between the two rounds of callbacks, so OnDestroy finds
  // it inactive but still linked and alive.
  for (GameObject* g : tree) {
    g->activeInHierarchy_ = false;
    for (auto& c : g->components_) c->RefreshReady();
  }
  for (GameObject* g : tree)
    for (auto& c : g->components_)
      if (c->awoken_ && !c->destroyed_) SafeCall(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
  if (go->transform_.parent_) {
    std::erase(go->transform_.parent_->children_, &go->transform_);
    go->transform_.parent_ = nullptr;
    go->transform_.MarkMoved();
    ++GameObject::treeVersion_;
  }
  for (GameObject* g : tree) {
    for (auto& c : g->components_) MarkDestroyed(c.get());
    g->lifeToken()->alive = false;
  }
  if (std::any_of(tree.begin(), tree.end(), [](const GameObject* g) { return g->routineEntries_ > 0; }))
    KillRoutinesOfInactive();
  for (GameObject* g : tree) {
    if (!g->registered_) continue;
    // Keeps the lowest empty slot: holes at 7, 3 and 5 give 3, and Free starts compacting there.
    if (!objectsDirty_ || g->slot_ < firstHole_) firstHole_ = g->slot_;
    // A null instead of an erase keeps the other slots' numbers valid.
    objects_[g->slot_] = nullptr;
    graveyardObjects_.push_back(std::move(owned_[g->slot_]));
    objectsDirty_ = true;
  }
}

void World::MarkDestroyed(Component* c) {
  c->destroyed_ = true;
  c->ready_ = false;
  c->lifeToken()->alive = false;
  const TypeInfo* t = c->type_;
  if (!t || t->hasFixedUpdate) fixedList_.holdsDestroyed = true;
  if (!t || t->hasUpdate) updateList_.holdsDestroyed = true;
  if (!t || t->hasLateUpdate) lateList_.holdsDestroyed = true;
}

void World::DestroyComponentNow(Component* c) {
  GameObject* g = c->owner_;
  if (c->awoken_ && c->enabled_ && g->activeInHierarchy_) DisableComponent(c);
  if (c->awoken_) SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
  MarkDestroyed(c);
  if (g->routineEntries_ > 0) StopRoutinesOf(c);
  auto it = std::find_if(g->components_.begin(), g->components_.end(), [&](auto& p) { return p.get() == c; });
  if (it != g->components_.end()) {
    // The memory is kept because the update lists and pendingStarts_ may still point at it; Free
    // clears those first.
    graveyardComponents_.push_back(std::move(*it));
    g->components_.erase(it);
    ++g->componentsVersion_;
    ++GameObject::treeVersion_;
    g->NoteChange(false);
  }
}

void World::Free() {
  if (graveyardObjects_.empty() && graveyardComponents_.empty() && !objectsDirty_) return;
  // Lists that hold raw pointers are cleaned before the graveyards are emptied at the end.
  for (UpdateList* l : {&fixedList_, &updateList_, &lateList_}) Purge(*l);
  std::erase_if(pendingStarts_, [](Component* c) { return c->destroyed_; });
  if (objectsDirty_) {
    // The slots before the first hole stay as they are.
    size_t n = firstHole_;
    for (size_t i = firstHole_; i < objects_.size(); ++i) {
      if (!objects_[i]) continue;
      objects_[n] = objects_[i];
      owned_[n] = std::move(owned_[i]);
      objects_[n]->slot_ = n;
      ++n;
    }
    objects_.resize(n);
    owned_.resize(n);
    objectsDirty_ = false;
  }
  // Routines of destroyed hosts are gone by now; free the memory last.
  graveyardComponents_.clear();
  graveyardObjects_.clear();
}

void World::UnloadScene(bool includeKept) {
  // Pending destroys first, so that their OnDestroy runs once.
  std::vector<GameObject*> roots;
  // Collected first, since DestroyNow empties slots of the list being walked. Children go with
  // their roots, so only roots are listed.
  for (GameObject* g : objects_)
    if (g && g->alive() && !g->transform_.parent_ && (includeKept || !g->keepAcrossLoads_)) roots.push_back(g);
  for (GameObject* g : roots)
    if (g->alive()) DestroyNow(g);
  std::erase_if(destroyQueue_, [](GameObject* g) { return !g->alive(); });
  std::erase_if(delayedDestroys_, [](auto& p) { return !p.first; });
  std::erase_if(delayedComponentDestroys_, [](auto& p) { return !p.first; });
  ProcessDestroys();
  for (auto& m : modules_) m->SceneUnloaded();
}

// ---- finds ---------------------------------------------------------------------

GameObject* World::FindWithTag(std::string_view tag) const {
  // objects_ stays in creation order, so the oldest match wins. Slots are null between a destroy
  // and the next Free. Inactive objects are not found.
  for (GameObject* g : objects_)
    if (g && g->activeInHierarchy_ && g->tag == tag) return g;
  return nullptr;
}
std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* g : objects_)
    if (g && g->activeInHierarchy_ && g->tag == tag) out.push_back(g);
  return out;
}
GameObject* World::FindByName(std::string_view name) const {
  for (GameObject* g : objects_)
    if (g && g->activeInHierarchy_ && g->name == name) return g;
  return nullptr;
}
std::vector<GameObject*> World::AllObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* g : objects_)
    if (g && g->alive()) out.push_back(g);
  return out;
}
std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* g : objects_)
    if (g && g->alive() && !g->transform_.parent_) out.push_back(g);
  return out;
}

// ---- errors --------------------------------------------------------------------

void World::ReportException(const Component* c, std::string_view method, std::string_view what) {
  std::string where = c ? c->typeName() + "." + std::string(method) : std::string(method);
  std::string on = c && c->gameObject() ? " on '" + c->gameObject()->name + "'" : "";
  Log::Error("Exception in " + where + on + ": " + std::string(what));
}

// ---- routines ------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component* host, Routine r, std::string_view name) {
  // Runs the routine to its first wait before returning; 0 means that nothing was started.
  if (!r.valid()) return 0;
  if (!host->owner_->activeInHierarchy_) {
    Log::Warning("Routine '" + std::string(name) + "' couldn't be started because the object '" +
                 host->owner_->name + "' is inactive");
    return 0;
  }
  auto e = std::make_unique<RoutineEntry>();
  e->id = nextRoutine_++;
  e->host = host;
  // The tokens are asked before host or hostObject is touched, since either may have been freed by
  // then.
  e->hostLife = host->lifeToken();
  e->hostObject = host->owner_;
  e->objectLife = host->owner_->lifeToken();
  // Counts entries per object, so that deactivating or destroying an object without routines skips
  // the search through the list.
  ++host->owner_->routineEntries_;
  e->routine = std::move(r);
  e->name = std::string(name);
  RoutineEntry* p = e.get();
  const size_t slot = routines_.size();
  routines_.push_back(std::move(e));
  // routines_ and waits_ share one index, and waiting_ counts the entries of each wait kind. A new
  // entry starts under None and NoteWait moves it.
  waits_.emplace_back();
  ++waiting_[static_cast<int>(WaitKind::None)];
  RoutineHandle id = p->id;
  // Run to the first wait now.
  RoutineEntry* outer = running_;
  running_ = p;
  p->routine.Resume();
  running_ = outer;
  if (p->routine.promise().error) {
    try {
      std::rethrow_exception(p->routine.promise().error);
    } catch (const std::exception& ex) {
      ReportException(host, "routine " + p->name, ex.what());
    } catch (...) {
      ReportException(host, "routine " + p->name, "unknown exception");
    }
    KillEntry(slot);
  }
  // A finished routine is swept with the others after the next resume pass.
  // Routines started by this one were added after it, and none is swept
  // while one runs, so the slot still holds it.
  if (p->routine.done()) KillEntry(slot);
  NoteWait(slot);
  return id;
}

void World::KillEntry(size_t i) {
  // Marks only: the slot stays until the sweep in ResumeRoutines, so indexes held by a running
  // pass stay good.
  waits_[i].dead = true;
  anyDead_ = true;
}

static_assert(static_cast<int>(WaitKind::EndOfFrame) == 5, "waiting_ holds one count per WaitKind");

void World::NoteWait(size_t i) {
  RoutineWait& w = waits_[i];
  // Takes the entry off its old count and puts it on the new one. It has to follow each Resume,
  // because ResumeRoutines skips a kind whose count is 0. Ended routines go to None, which no pass
  // resumes.
  --waiting_[static_cast<int>(w.wait)];
  const Routine& r = routines_[i]->routine;
  if (!r.valid() || r.done()) {
    w.wait = WaitKind::None;
  } else {
    const auto& p = r.promise();
    w.wait = p.wait;
    w.frame = p.frame;
    w.until = p.until;
  }
  ++waiting_[static_cast<int>(w.wait)];
}

void World::StopRoutine(RoutineHandle h) {
  for (size_t i = 0; i < routines_.size(); ++i)
    if (routines_[i]->id == h) KillEntry(i);
}

void World::StopRoutinesOf(const Component* host) {
  if (host->owner_->routineEntries_ == 0) return;
  for (size_t i = 0; i < routines_.size(); ++i)
    if (routines_[i]->host == host) KillEntry(i);
}

void World::KillRoutinesOfInactive() {
  for (size_t i = 0; i < routines_.size(); ++i) {
    const RoutineEntry& e = *routines_[i];
    // The token comes first: once the host is dead, e.host must not be followed.
    if (!e.hostLife->alive || !e.host->owner_->activeInHierarchy_) KillEntry(i);
  }
}

int World::routineCount() const {
  int n = 0;
  for (const RoutineWait& w : waits_) n += w.dead ? 0 : 1;
  return n;
}

void World::ResumeRoutines(WaitKind kind) {
  uint64_t frame = Time::frameCount();
  // No routine waits for this: nothing to resume.
  size_t n = waiting_[static_cast<int>(kind)] > 0 ? routines_.size() : 0;
  // n was taken before the loop, so routines started during this pass are not resumed by it.
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    // What the routine waits for is read from its copy first: most routines
    // wait for something else, or for a later time.
    const RoutineWait& w = waits_[i];
    if (w.wait != kind) continue;
    bool ready = false;
    switch (kind) {
      // A timed wait also needs a later frame than the one it began in, so a wait of 0 seconds
      // still lasts a frame. The 1e-9 absorbs rounding in the summed time.
      case WaitKind::Seconds: ready = frame > w.frame && Time::timeAsDouble() + 1e-9 >= w.until; break;
      case WaitKind::Realtime: ready = frame > w.frame && Time::unscaledTimeAsDouble() + 1e-9 >= w.until; break;
      case WaitKind::NextFrame: ready = frame > w.frame; break;
      case WaitKind::Fixed: ready = true; break;
      case WaitKind::EndOfFrame: ready = true; break;
      case WaitKind::None: break;
    }
    if (!ready) continue;
    if (w.dead) continue;
    RoutineEntry* e = routines_[i].get();
    auto& p = e->routine.promise();
    if (!e->hostLife->alive || !e->host->owner_->activeInHierarchy_ || (p.owner && !p.owner.alive())) {
      KillEntry(i);
      continue;
    }
    p.wait = WaitKind::None;
    RoutineEntry* outer = running_;
    running_ = e;
    // Resume may start routines and grow both arrays, so w may no longer be valid after it. e is,
    // as entries are allocated one by one; the rest goes by index.
    e->routine.Resume();
    running_ = outer;
    if (e->routine.promise().error) {
      try {
        std::rethrow_exception(e->routine.promise().error);
      } catch (const std::exception& ex) {
        ReportException(e->host, "routine " + e->name, ex.what());
      } catch (...) {
        ReportException(e->host, "routine " + e->name, "unknown exception");
      }
      KillEntry(i);
    }
    if (e->routine.done()) KillEntry(i);
    NoteWait(i);
  }
  // No sweep while a routine runs: it would shift slots that StartRoutine or an outer pass still
  // counts on.
  if (running_ || !anyDead_) return;
  anyDead_ = false;
  size_t kept = 0;
  for (size_t i = 0; i < routines_.size(); ++i) {
    if (waits_[i].dead) {
      RoutineEntry& e = *routines_[i];
      // The count is lowered only on an object that still lives; otherwise hostObject may be freed
      // memory.
      if (e.objectLife->alive) --e.hostObject->routineEntries_;
      --waiting_[static_cast<int>(waits_[i].wait)];
      routines_[i].reset();
      continue;
    }
    if (kept != i) {
      routines_[kept] = std::move(routines_[i]);
      waits_[kept] = waits_[i];
    }
    ++kept;
  }
  routines_.resize(kept);
  waits_.resize(kept);
}

// ---- starts and update lists -----------------------------------------------------

void World::QueueStart(Component* c) {
  if (c->startQueued_ || c->started_) return;
  c->startQueued_ = true;
  pendingStarts_.push_back(c);
}

void World::RunPendingStarts() {
  if (pendingStarts_.empty()) return;
  std::stable_sort(pendingStarts_.begin(), pendingStarts_.end(), [](const Component* a, const Component* b) {
    return a->type().executionOrder < b->type().executionOrder;
  });
  // Starts may queue more; those run in this same pass, after their creator.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    // Cleared even when the Start is skipped below, so that enabling the component later can queue
    // it again.
    c->startQueued_ = false;
    if (c->destroyed_ || c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_) continue;
    c->started_ = true;
    // RunList looks only at ready_, so it has to follow the change of started_.
    c->RefreshReady();
    SafeCall(c, "Start", [&] { c->Start(); });
  }
  pendingStarts_.clear();
}

template <class Call>
void World::RunList(UpdateList& l, const char* name, Call call) {
  l.iterating = true;
  // Nothing is inserted into or erased from the list while it runs.
  Component* const* items = l.items.data();
  const size_t n = l.items.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = items[i];
    // Covers components disabled or destroyed earlier in this same pass: MarkDestroyed clears the
    // flag. An exception costs one component its call and the others still run.
    if (!c->ready_) continue;
    try {
      call(c);
    } catch (const std::exception& e) {
      ReportException(c, name, e.what());
    } catch (...) {
      ReportException(c, name, "unknown exception");
    }
  }
  l.iterating = false;
  if (!l.pending.empty()) {
    auto pend = std::move(l.pending);
    l.pending.clear();
    for (Component* c : pend)
      if (!c->destroyed_) Insert(l, c);
  }
}

// ---- frame ---------------------------------------------------------------------

void World::AddModule(std::unique_ptr<Module> m) { modules_.push_back(std::move(m)); }
void World::ClearModules() { modules_.clear(); }

void World::ResetTime() {
  Time::s_ = Time::State{};
  accumulator_ = 0;
}

void World::RunFrame(float unscaledDelta) {
  auto& ts = Time::s_;
  // Written this way round so that NaN becomes 0 as well as negative values.
  if (!(unscaledDelta >= 0)) unscaledDelta = 0;
  ++ts.frame;
  ts.unscaledDelta = unscaledDelta;
  ts.unscaledTime += unscaledDelta;
  // The cap holds for game time only: after a stall of 1 second at scale 1, unscaledTime gains 1
  // and time gains about 0.333.
  float capped = std::min(unscaledDelta, Time::kMaxDelta);
  ts.delta = capped * ts.scale;
  ts.time += ts.delta;

  // 1, 2: input and widget pointer events.
  for (auto& m : modules_) m->BeginFrame();
  for (auto& m : modules_) m->DispatchPointer();

  // 3: physics steps from the accumulated scaled time.
  accumulator_ += ts.delta;
  if (ts.scale > 0) {
    // Whole steps are taken and the rest is carried over: with a step of 0.02, a frame of 0.05
    // runs two steps and leaves 0.01, and the next one runs three. The 1e-7 keeps rounding from
    // putting a step off by a frame.
    while (accumulator_ + 1e-7 >= ts.fixedDelta) {
      accumulator_ -= ts.fixedDelta;
      // Before each step, so that an object made in the previous step has its Start ahead of its
      // first FixedUpdate.
      RunPendingStarts();
      ts.inFixed = true;
      RunList(fixedList_, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
      ResumeRoutines(WaitKind::Fixed);
      for (auto& m : modules_) m->PhysicsStep(ts.fixedDelta);
      ts.inFixed = false;
    }
  } else {
    // Paused time leaves nothing over, so no step is owed when the scale goes up again.
    accumulator_ = 0;
  }

  // 4: starts, then updates.
  RunPendingStarts();
  RunList(updateList_, "Update", [](Component* c) { c->Update(); });

  // 5: routines.
  ResumeRoutines(WaitKind::NextFrame);
  ResumeRoutines(WaitKind::Seconds);
  ResumeRoutines(WaitKind::Realtime);

  // 6, 7, 8.
  for (auto& m : modules_) m->Animate(ts.delta);
  RunList(lateList_, "LateUpdate", [](Component* c) { c->LateUpdate(); });
  for (auto& m : modules_) m->Render();

  // 9: end of frame.
  ResumeRoutines(WaitKind::EndOfFrame);
  // Destroys come first, so the callbacks, scene loads among them, find the frame's dead objects
  // already gone.
  ProcessDestroys();
  // Moved out first: a callback that queues another, as the async scene step does, gets it run in
  // the next frame.
  auto pending = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& fn : pending) fn();
  for (auto& m : modules_) m->EndFrame();
}

// ---- free functions ------------------------------------------------------------

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return World::instance().Instantiate(original, parent, nullptr, nullptr);
}
GameObject* Instantiate(const GameObject* original, const Vec3& position, const Quat& rotation, Transform* parent) {
  return World::instance().Instantiate(original, parent, &position, &rotation);
}
void Destroy(GameObject* go, float delay) { World::instance().Destroy(go, delay); }
void Destroy(Component* c, float delay) { World::instance().Destroy(c, delay); }
void KeepAcrossLoads(GameObject* go) { World::instance().KeepAcrossLoads(go); }

}  // namespace engine
