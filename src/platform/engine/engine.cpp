/*
 * Drives the life of scenes, objects and components. A step advances the clocks, delivers pending
 * starts, runs fixed steps, updates, routines, scheduled calls, late updates, drawing and GUI, and
 * then frees what was destroyed and performs a waiting scene load. Destruction and loads asked for
 * by hooks are queued, so running code does not lose its own object. Components sit in
 * index-addressed lists whose freed entries become null until a later compaction, which keeps
 * loops over them valid while hooks add or remove things.
 */
#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace engine {

namespace {
thread_local Engine* currentEngine = nullptr;

// Makes an engine current for the duration of a call and restores the previous one.
struct CurrentScope {
  Engine* previous;
  explicit CurrentScope(Engine* e) : previous(currentEngine) { currentEngine = e; }
  // With no previous engine, the one just used stays current instead of leaving none.
  ~CurrentScope() { currentEngine = previous ? previous : currentEngine; }
};
}  // namespace

Engine* Engine::current() { return currentEngine; }

Engine::Engine(EngineConfig config)
    : config_(config),
      random_(config.seed),
      prefs_(std::make_unique<MemoryPrefStore>()),
      services_(std::make_unique<TestServices>()) {
  time_.fixedDeltaTime = config_.fixedStep;
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
  currentEngine = this;
}

// Scenes are freed before the systems, with this engine current, so component destructors run
// while the systems still exist. Afterwards the earlier current engine returns, or none if it was
// this one.
Engine::~Engine() {
  Engine* previous = currentEngine;
  currentEngine = this;
  // Tear down without hooks into half-destroyed state: stop routines first.
  routines_.clear();
  calls_.clear();
  active_.reset();
  persistent_.reset();
  systems_.clear();
  currentEngine = previous == this ? nullptr : previous;
}

// ---- Lifecycle delivery ----------------------------------------------------------------

void Engine::componentAttached(Component* c, unsigned frameHooks) {
  // Remembering the index lets releaseComponent clear the entry without a search.
  c->slot_ = components_.size();
  components_.push_back(c);
  c->frameHooks_ = frameHooks;
  for (int h = 0; h < kFrameHookCount; ++h) {
    // Bit h stands for hook h: a mask of 6 (binary 110) puts the component in the update and late
    // update lists and no others.
    if (!(frameHooks & (1u << h))) continue;
    c->hookSlots_[h] = static_cast<std::uint32_t>(hooked_[h].size());
    hooked_[h].push_back(c);
  }
  if (buildDepth_ > 0) {
    // During a build the object may be half made, so awake waits until the outermost build ends.
    pendingAwake_.push_back(c);
    return;
  }
  if (c->owner_->activeInHierarchy()) deliverActivation(c);
}

void Engine::activationChanged(GameObject* object) {
  // Copy: hooks may add components to this object.
  std::vector<Component*> comps;
  comps.reserve(object->components_.size());
  for (auto& c : object->components_) comps.push_back(c.get());
  for (Component* c : comps) {
    // Components made by a running build hear about it when the build finishes; those
    // already awake (an object the build reaches out to) hear it now.
    if (buildDepth_ > 0 && !c->awoken_) continue;
    // Asked again for each component, because a hook of an earlier one may have switched the
    // object on or off.
    if (object->activeInHierarchy())
      deliverActivation(c);
    else
      deliverDeactivation(c);
  }
}

void Engine::componentEnabledChanged(Component* c) {
  // A component still waiting for its build needs no notice: its flag is read when the build
  // delivers activation.
  if (buildDepth_ > 0 && !c->awoken_) return;
  if (c->enabled_)
    deliverActivation(c);
  else
    deliverDeactivation(c);
}

// Can be called repeatedly: the flags let awake run once, and onEnable once per enabling. A
// disabled component on an active object still gets awake, but no onEnable.
void Engine::deliverActivation(Component* c) {
  if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
  if (!c->awoken_) {
    // Set before the hook, so an awake that toggles its own component does not enter awake again.
    c->awoken_ = true;
    c->awake();
    // awake may have destroyed the component or deactivated its object, in which case onEnable
    // must not follow.
    if (c->destroyed_ || !c->owner_->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enableDelivered_) {
    c->enableDelivered_ = true;
    c->onEnable();
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      pendingStarts_.push_back(c);
    }
  }
}

void Engine::deliverDeactivation(Component* c) {
  // onDisable goes out only to pair with a delivered onEnable. Clearing the flag before the hook
  // keeps a nested call from sending it twice.
  if (!c->enableDelivered_) return;
  c->enableDelivered_ = false;
  // Routines end with the disabling; scheduled calls stay and can still come due while the
  // component is disabled.
  routines_.stopAll(c);
  c->onDisable();
}

void Engine::runPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::vector<Component*> batch;
    // Swapping the queue out lets start() queue more components without disturbing this loop; the
    // outer loop starts those in the same call.
    batch.swap(pendingStarts_);
    for (Component* c : batch) {
      // releaseComponent leaves null in place of a component freed while queued.
      if (!c) continue;
      c->startQueued_ = false;
      if (c->started_ || c->destroyed_) continue;
      if (!c->isActiveAndEnabled()) continue;  // queued again on its next onEnable
      c->started_ = true;
      c->start();
    }
  }
}

// ---- Frame -----------------------------------------------------------------------------

// One frame pass over the started, active and enabled components that have the hook, in
// creation order; those added meanwhile wait for the next pass.
template <class Hook>
void Engine::runHook(int hook, Hook call) {
  // Walked by index up to the size at entry, because a hook that adds a component may make the
  // vector reallocate. Entries of freed components are null.
  const std::vector<Component*>& list = hooked_[hook];
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c && c->started_ && c->isActiveAndEnabled()) call(c);
  }
}

void Engine::step(float realDt) {
  CurrentScope scope(this);
  inFrame_ = true;
  if (realDt < 0) realDt = 0;
  time_.frameCount++;
  time_.unscaledDeltaTime = realDt;
  // Game time follows the scale and unscaled time does not: a real step of 0.02 s at scale 0.5
  // moves them by 0.01 s and 0.02 s.
  time_.deltaTime = realDt * time_.timeScale;
  time_.unscaledTime += realDt;
  time_.time += time_.deltaTime;

  input_.beginFrame();
  for (auto& s : systems_) s->beginFrame(*this);
  // Whatever holds the focus (a full-screen ad, another window) gets the back key, as on a phone.
  if (!focused_) input_.dropBack();
  runPendingStarts();

  // Physics: fixed steps of scaled time.
  if (time_.timeScale > 0) {
    // Time left over from a frame is carried to the next. With a fixed step of 0.02 and a frame of
    // 0.05, two steps run and 0.01 remains; the epsilon lets a sum that rounding left just short
    // still count as a full step.
    physicsAccumulator_ += time_.deltaTime;
    int steps = 0;
    const float frameDelta = time_.deltaTime;
    while (physicsAccumulator_ + kTimeEpsilon >= config_.fixedStep) {
      // Reached when the limit is used up and yet another step is due.
      if (steps == config_.maxStepsPerFrame) {
        physicsAccumulator_ = 0;  // drop the backlog rather than fall further behind
        break;
      }
      physicsAccumulator_ -= config_.fixedStep;
      ++steps;
      time_.inFixedStep = true;
      // Fixed hooks and systems read the fixed step as deltaTime; the frame's own value is put
      // back after each step, so update() sees the frame's.
      time_.deltaTime = config_.fixedStep;
      runHook(kFixedUpdateHook, [](Component* c) { c->fixedUpdate(); });
      for (auto& s : systems_) s->fixedStep(*this, config_.fixedStep);
      time_.inFixedStep = false;
      time_.deltaTime = frameDelta;
    }
  }
  // A second pass, so components enabled during the fixed steps are started before this frame's
  // updates.
  runPendingStarts();

  runHook(kUpdateHook, [](Component* c) { c->update(); });

  // Routines and scheduled calls run after the updates and before the late updates, so lateUpdate
  // sees their effects in the same frame.
  routines_.tick(time_.frameCount, time_.time, time_.unscaledTime);
  runCalls();

  runHook(kLateUpdateHook, [](Component* c) { c->lateUpdate(); });

  for (auto& s : systems_) s->draw(*this);

  runHook(kGuiHook, [](Component* c) { c->onGUI(); });

  for (auto& s : systems_) s->endFrame(*this);

  // Freeing waits until drawing and endFrame are over, so objects destroyed during the frame
  // remain valid memory until here.
  flushDestroyed();

  // Background loads advance once per frame; a ready one then loads like an immediate
  // one, unless another load has this frame already (it then takes the next free one).
  for (auto& a : asyncLoads_) {
    if (a->isDone) continue;
    if (a->framesLeft > 0) {
      a->framesLeft--;
      // With two frames left, the first pass reports 0.5 and the second 0.9; finishPendingLoad
      // sets 1 once the scene is in.
      a->progress = a->framesLeft > 0 ? 0.5f : 0.9f;
    }
    if (a->framesLeft == 0 && pendingLoad_ < 0) {
      pendingLoad_ = a->buildIndex;
      pendingAsync_ = a;
    }
  }
  // Must be cleared first: loadSceneNow postpones any load asked for inside a frame.
  inFrame_ = false;
  finishPendingLoad();
}

// ---- Scheduled calls -------------------------------------------------------------------

void Engine::scheduleCall(Component* c, std::string_view op, float delay) {
  const OperationInfo* info = c->type().operation(op, ArgKind::None);
  if (!info) {
    Log::error("invoke: " + c->type().name + " has no operation named '" + std::string(op) + "'");
    return;
  }
  if (c->destroyed_) return;
  // Due times use scaled time, so a time scale of 0 holds calls back. A negative delay counts as
  // 0, and the recorded frame keeps a call from running in the frame that made it: one made in
  // frame 10 runs in 11 at the earliest.
  calls_.push_back({c, info, time_.time + std::max(0.0f, delay), time_.frameCount, false});
  c->invokeCount_++;
}

bool Engine::isScheduled(const Component* c, std::string_view op) const {
  if (c->invokeCount_ == 0) return false;
  for (const auto& call : calls_)
    if (!call.dead && call.owner == c && call.op->name == op) return true;
  return false;
}

void Engine::cancelCalls(const Component* c, std::string_view op) {
  if (c->invokeCount_ == 0) return;
  for (auto& call : calls_) {
    if (call.dead || call.owner != c) continue;
    if (!op.empty() && call.op->name != op) continue;
    // Marked, not erased, since an operation run by runCalls may cancel calls while that loop
    // still indexes the list. runCalls erases the marked ones at its end.
    call.dead = true;
    call.owner->invokeCount_--;
  }
}

void Engine::runCalls() {
  const std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (calls_[i].dead || calls_[i].frame >= time_.frameCount) continue;
    if (time_.time + kTimeEpsilon < calls_[i].due) continue;
    if (calls_[i].owner->destroyed_) continue;  // dropped with it at the end of the frame
    // Copied because the operation may schedule more calls and reallocate the list.
    Call call = calls_[i];
    // Marked and uncounted before it runs, so the operation can schedule itself anew and
    // isInvoking no longer reports this call.
    calls_[i].dead = true;
    call.owner->invokeCount_--;
    call.op->call(call.owner, std::monostate{});
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.dead; }),
               calls_.end());
}

// ---- Destruction -----------------------------------------------------------------------

void Engine::destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  // The whole subtree is marked at once, so a later destroy() of a child returns early. The hooks
  // and the freeing come in flushDestroyed.
  markDestroyed(object);
  destroyQueue_.push_back(object);
}

void Engine::markDestroyed(GameObject* o) {
  o->destroyed_ = true;
  for (auto& c : o->components_) c->destroyed_ = true;
  for (auto& ch : o->children_) markDestroyed(ch.get());
}

void Engine::destroy(Component* component) {
  if (!component || component->destroyed_) return;
  component->destroyed_ = true;
  componentDestroyQueue_.push_back(component);
}

// Removes the engine's own pointers to the component and must come before its memory is freed.
void Engine::releaseComponent(Component* c) {
  routines_.stopAll(c);
  cancelCalls(c, {});
  if (c->slot_ < components_.size() && components_[c->slot_] == c) {
    // Nulled, not erased, so the other components' stored indexes and any loop in progress stay
    // right.
    components_[c->slot_] = nullptr;
    ++nullComponents_;
    for (int h = 0; h < kFrameHookCount; ++h)
      if (c->frameHooks_ & (1u << h)) hooked_[h][c->hookSlots_[h]] = nullptr;
  }
  std::replace(pendingStarts_.begin(), pendingStarts_.end(), c, static_cast<Component*>(nullptr));
  std::erase(pendingAwake_, c);
  std::erase(componentDestroyQueue_, c);  // freed with its object instead
}

namespace {
// Lists a parent before its children, which sets the order of the destruction hooks.
void collectSubtree(GameObject* o, std::vector<GameObject*>& out) {
  out.push_back(o);
  for (const auto& ch : o->children()) collectSubtree(ch.get(), out);
}
}  // namespace

void Engine::flushDestroyed() {
  CurrentScope scope(this);
  // Hooks may destroy more; keep going until both queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      // The order for each component is onDisable, onDestroy, release, free. One that was never
      // awake gets neither hook.
      deliverDeactivation(c);
      if (c->awoken_) c->onDestroy();
      releaseComponent(c);
      auto& list = c->owner_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }

    // The whole batch is disabled, then told it is destroyed, and only then freed, so a
    // hook may still reach any other object destroyed with it. A root under another root
    // of the batch goes with that one.
    std::vector<GameObject*> roots;
    roots.swap(destroyQueue_);
    {
      // A copy to search, because erase_if shifts the elements of roots while it runs. If a child
      // was queued before its parent, both are here and the child is dropped, so it is not freed
      // twice.
      const std::vector<GameObject*> queued = roots;
      std::erase_if(roots, [&queued](GameObject* r) {
        for (GameObject* p = r->parent_; p; p = p->parent_)
          if (std::find(queued.begin(), queued.end(), p) != queued.end()) return true;
        return false;
      });
    }
    // Gathered before any hook runs, so components that hooks add to these objects later are
    // released without hooks of their own.
    std::vector<Component*> doomed;
    {
      std::vector<GameObject*> all;
      for (GameObject* root : roots) collectSubtree(root, all);
      for (GameObject* o : all)
        for (auto& c : o->components_) doomed.push_back(c.get());
    }
    for (Component* c : doomed) deliverDeactivation(c);
    for (Component* c : doomed)
      if (c->awoken_) c->onDestroy();
    for (GameObject* root : roots) {
      releaseSubtree(root);
      // Free it: detach from its parent or its scene.
      if (GameObject* p = root->parent_) {
        std::erase_if(p->children_, [root](const auto& q) { return q.get() == root; });
      } else if (root->scene_) {
        // The scene hands back ownership of the root, and the reset frees it.
        root->scene_->detachRoot(root).reset();
      }
    }
  }
  compactComponents();
}

void Engine::releaseSubtree(GameObject* root) {
  // Anything hooks added under the object goes with it, hooks or not.
  std::vector<GameObject*> all;
  // Collected afresh, as the hooks may have changed the subtree since the first collection.
  collectSubtree(root, all);
  for (GameObject* o : all) {
    o->destroyed_ = true;
    for (auto& c : o->components_) {
      c->destroyed_ = true;
      releaseComponent(c.get());
    }
  }
}

void Engine::compactComponents() {
  // Compacts only with at least 256 empty entries that make up a quarter of the list: 300 empty of
  // 1000 qualifies, 300 of 2000 does not.
  if (nullComponents_ < 256 || nullComponents_ * 4 < components_.size()) return;
  std::erase(components_, nullptr);
  // Every stored index must match the shortened lists, or releaseComponent would miss the
  // component's entry or clear another's.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
  for (int h = 0; h < kFrameHookCount; ++h) {
    std::erase(hooked_[h], nullptr);
    for (std::size_t i = 0; i < hooked_[h].size(); ++i)
      hooked_[h][i]->hookSlots_[h] = static_cast<std::uint32_t>(i);
  }
  nullComponents_ = 0;
}

// ---- Scenes ----------------------------------------------------------------------------

bool Engine::loadScene(int index) {
  if (!buildList_.builder(index)) {
    Log::error("scene " + std::to_string(index) + " is not in the build list");
    return false;
  }
  // Only noted here; the load happens at the end of a step, and a later request before then
  // replaces this one.
  pendingLoad_ = index;
  return true;
}

bool Engine::loadScene(std::string_view name) {
  int index = buildList_.indexOf(name);
  if (index < 0) {
    Log::error("scene '" + std::string(name) + "' is not in the build list");
    return false;
  }
  return loadScene(index);
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(int index) {
  auto load = std::make_shared<AsyncLoad>();
  load->buildIndex = index;
  if (!buildList_.builder(index)) {
    Log::error("scene " + std::to_string(index) + " is not in the build list");
    // A failed load comes back as finished, so a caller polling isDone does not wait forever.
    load->isDone = true;
    load->progress = 1;
    return load;
  }
  asyncLoads_.push_back(load);
  return load;
}

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(std::string_view name) {
  int index = buildList_.indexOf(name);
  if (index < 0) {
    Log::error("scene '" + std::string(name) + "' is not in the build list");
    auto load = std::make_shared<AsyncLoad>();
    load->isDone = true;
    load->progress = 1;
    return load;
  }
  return loadSceneAsync(index);
}

void Engine::unloadActive() {
  if (!active_) return;
  // Systems hear of the unloading while the scene's objects still exist.
  for (auto& s : systems_) s->sceneUnloading(*this, *active_);
  // Everything that does not survive is disabled, then destroyed; objects the hooks make
  // in the scene meanwhile go the same way, and after a few rounds without their hooks.
  for (int round = 0; round < 4 && !active_->roots_.empty(); ++round) {
    // destroy() only marks and queues, so the list of roots does not change under this loop.
    for (auto& root : active_->roots_) destroy(root.get());
    flushDestroyed();
  }
  // Whatever is left after the rounds still has pointers in the engine's lists, which must go
  // before the scene frees it.
  for (auto& root : active_->roots_) releaseSubtree(root.get());
  active_.reset();
}

void Engine::finishPendingLoad() {
  if (pendingLoad_ < 0) return;
  int index = pendingLoad_;
  std::shared_ptr<AsyncLoad> async = std::move(pendingAsync_);
  // Cleared before loading, so a load requested by a hook of the new scene is kept for the end of
  // the next step.
  pendingLoad_ = -1;
  pendingAsync_.reset();
  loadSceneNow(index);
  if (async) {
    async->isDone = true;
    async->progress = 1;
    std::erase(asyncLoads_, async);
  }
}

void Engine::loadSceneNow(int index) {
  CurrentScope scope(this);
  // Looked up before anything is unloaded, so an unknown index leaves the active scene untouched.
  const SceneBuilder* builder = buildList_.builder(index);
  if (!builder) {
    Log::error("scene " + std::to_string(index) + " is not in the build list");
    return;
  }
  if (inFrame_) {
    // Tearing the scene down under a running hook or routine would free its own object:
    // inside a frame this is an ordinary load at the end of the frame.
    pendingLoad_ = index;
    return;
  }
  unloadActive();
  active_ = std::make_unique<Scene>(*this, *buildList_.nameOf(index), index);
  // Set before the build, so awake and onEnable already see the new load time.
  time_.sceneLoadTime = time_.time;
  build(*active_, *builder);
  // By now the build's awake and onEnable hooks have run, while start() waits for the next step.
  for (auto& s : systems_) s->sceneLoaded(*this, *active_);
}

Scene& Engine::newEmptyScene(std::string name) {
  CurrentScope scope(this);
  unloadActive();
  active_ = std::make_unique<Scene>(*this, std::move(name), -1);
  time_.sceneLoadTime = time_.time;
  for (auto& s : systems_) s->sceneLoaded(*this, *active_);
  return *active_;
}

void Engine::build(Scene& scene, const SceneBuilder& builder) {
  CurrentScope scope(this);
  // A depth and not a flag, because a builder may instantiate templates, which build in turn. Only
  // the outermost build delivers the hooks.
  ++buildDepth_;
  builder(scene);
  --buildDepth_;
  if (buildDepth_ > 0) return;
  // Awake (and onEnable) of everything the builder made, in creation order.
  std::vector<Component*> made;
  // The depth is back to 0, so components that these hooks add are activated at once instead of
  // joining the queue.
  made.swap(pendingAwake_);
  for (Component* c : made)
    if (c) deliverActivation(c);
}

void Engine::dontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;  // the whole root goes along
  if (object->scene_ == persistent_.get() || !object->scene_) return;
  // Ownership moves from the old scene to the persistent one, which unloadActive leaves alone.
  std::unique_ptr<GameObject> root = object->scene_->detachRoot(object);
  if (root) persistent_->adoptRoot(std::move(root));
}

// ---- Look-up ---------------------------------------------------------------------------

std::vector<Scene*> Engine::loadedScenes() const {
  std::vector<Scene*> out;
  // The active scene comes first, so the single-result look-ups prefer its objects to persistent
  // ones.
  if (active_) out.push_back(active_.get());
  out.push_back(persistent_.get());
  return out;
}

GameObject* Engine::createObject(std::string name) {
  if (!active_) newEmptyScene();
  return active_->createObject(std::move(name));
}

namespace {
GameObject* findTagIn(GameObject* o, std::string_view tag) {
  // An inactive or destroyed object hides its whole subtree from the search.
  if (!o->activeInHierarchy() || o->destroyed()) return nullptr;
  if (o->tag() == tag) return o;
  for (const auto& c : o->children())
    if (GameObject* f = findTagIn(c.get(), tag)) return f;
  return nullptr;
}
void findAllTagIn(GameObject* o, std::string_view tag, std::vector<GameObject*>& out) {
  if (!o->activeInHierarchy() || o->destroyed()) return;
  if (o->tag() == tag) out.push_back(o);
  for (const auto& c : o->children()) findAllTagIn(c.get(), tag, out);
}
}  // namespace

GameObject* Engine::findWithTag(std::string_view tag) const {
  for (Scene* s : loadedScenes())
    for (const auto& r : s->roots())
      if (GameObject* f = findTagIn(r.get(), tag)) return f;
  return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (Scene* s : loadedScenes())
    for (const auto& r : s->roots()) findAllTagIn(r.get(), tag, out);
  return out;
}

GameObject* Engine::find(std::string_view path) const {
  for (Scene* s : loadedScenes())
    if (GameObject* f = s->find(path)) return f;
  return nullptr;
}

void Engine::forEachComponent(const std::function<void(Component*)>& fn) const {
  // The size is fixed at entry, so components that fn adds are not visited.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && !c->destroyed_) fn(c);
}

void Engine::setFocus(bool focused) {
  CurrentScope scope(this);
  focused_ = focused;
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // Being started is not required here, unlike in the frame passes.
    if (c && c->isActiveAndEnabled()) c->onApplicationFocus(focused);
  }
}

void Engine::registerTemplate(std::string name, Template make) {
  templates_[std::move(name)] = std::move(make);
}

GameObject* Engine::instantiate(std::string_view templateName) {
  auto it = templates_.find(templateName);
  if (it == templates_.end()) {
    Log::error("no object template named '" + std::string(templateName) + "'");
    return nullptr;
  }
  CurrentScope scope(this);
  if (!active_) newEmptyScene();
  GameObject* made = nullptr;
  // Run as a build, so awake comes after the template has put the whole object together. Inside
  // another build, the hooks wait for that one to end.
  build(*active_, [&](Scene&) { made = it->second(*this); });
  return made;
}

}  // namespace engine
