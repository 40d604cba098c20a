// The engine: owns the scenes, the clock, input, routines, scheduled calls, the preference
// store and the application services, and runs one frame at a time in a fixed order:
//   input -> physics steps (fixedUpdate, then each system's step; 0.02 s of scaled time
//   accumulated, none at time scale 0) -> start (pending) -> update -> due routines and
//   scheduled calls -> lateUpdate -> draw -> GUI pass -> end of frame (destruction,
//   pending scene load).
// Objects created during a pass are started on the next one; destruction takes effect at
// the end of the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/services.h"
#include "platform/engine/system.h"
#include "platform/engine/time.h"

namespace engine {

struct EngineConfig {
  float fixedStep = 0.02f;     // s of scaled time per physics step
  int maxStepsPerFrame = 8;    // physics steps at most in one frame (spiral-of-death guard)
  std::uint64_t seed = 1;
  bool headless = true;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine running on this thread (the last one constructed, unless another runs).
  static Engine* current();

  const EngineConfig& config() const { return config_; }
  bool headless() const { return config_.headless; }

  // ---- Frame --------------------------------------------------------------------------
  // Runs one whole frame of realDt seconds of real time.
  void step(float realDt);
  const Time& time() const { return time_; }
  float timeScale() const { return time_.timeScale; }
  void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

  Input& input() { return input_; }
  Random& random() { return random_; }

  // ---- Services -----------------------------------------------------------------------
  PrefStore& prefs() { return *prefs_; }
  void setPrefs(std::unique_ptr<PrefStore> p) { prefs_ = std::move(p); }
  AppServices& services() { return *services_; }
  void setServices(std::unique_ptr<AppServices> s) { services_ = std::move(s); }

  // Application focus; components hear it through onApplicationFocus.
  void setFocus(bool focused);
  bool focused() const { return focused_; }

  // ---- Systems ------------------------------------------------------------------------
  template <class T>
  T* addSystem(std::unique_ptr<T> s) {
    T* raw = s.get();
    systemIndex_[std::type_index(typeid(T))] = raw;
    systems_.push_back(std::move(s));
    return raw;
  }
  template <class T>
  T* system() const {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // ---- Shared state -------------------------------------------------------------------
  // One T per engine, made with its defaults on first use and dropped with the engine
  // after its scenes. State that several objects or layers share (a package's settings,
  // the controls being read) lives here, so everything reaches it through its engine and
  // each engine, a test's included, starts from the defaults.
  template <class T>
  T& state() {
    std::shared_ptr<void>& slot = states_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // ---- Scenes -------------------------------------------------------------------------
  BuildList& buildList() { return buildList_; }
  Scene* activeScene() const { return active_.get(); }
  Scene& persistentScene() { return *persistent_; }
  // Loads take effect at the end of the frame; false when the scene is not in the list.
  bool loadScene(int index);
  bool loadScene(std::string_view name);
  std::shared_ptr<AsyncLoad> loadSceneAsync(int index);
  std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);
  // Builds a scene at once, outside the frame (tests, start-up); asked for while a frame
  // runs, it loads at the end of that frame instead.
  void loadSceneNow(int index);
  // An empty active scene, for tests that build their own objects.
  Scene& newEmptyScene(std::string name = "Test");
  // Runs a builder as a scene load would: awake and onEnable of everything it made come
  // after the builder returns.
  void build(Scene& scene, const SceneBuilder& builder);
  bool loadPending() const { return pendingLoad_ >= 0; }

  // Keeps an object (a root) across scene loads.
  void dontDestroyOnLoad(GameObject* object);

  // ---- Objects ------------------------------------------------------------------------
  // A new root object in the active scene.
  GameObject* createObject(std::string name);
  void destroy(GameObject* object);
  void destroy(Component* component);
  // The first active object with the tag, scenes in load order (persistent last).
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // By path "Root/Child/..." in the loaded scenes.
  GameObject* find(std::string_view path) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    forEachComponent([&](Component* c) {
      if (found) return;
      if (!includeInactive && !c->isActiveAndEnabled()) return;
      found = dynamic_cast<T*>(c);
    });
    return found;
  }
  // Every live component in creation order (including inactive ones).
  void forEachComponent(const std::function<void(Component*)>& fn) const;
  // Loaded scenes: the active scene, then the persistent one.
  std::vector<Scene*> loadedScenes() const;

  // Object templates created by name, kept across scene loads.
  using Template = std::function<GameObject*(Engine&)>;
  void registerTemplate(std::string name, Template make);
  GameObject* instantiate(std::string_view templateName);

  // ---- Used by Component and GameObject -----------------------------------------------
  RoutineScheduler& routines() { return routines_; }
  void componentAttached(Component* c, unsigned frameHooks);
  void activationChanged(GameObject* object);  // after activeInHierarchy was recomputed
  void componentEnabledChanged(Component* c);
  void scheduleCall(Component* c, std::string_view op, float delay);
  bool isScheduled(const Component* c, std::string_view op) const;
  void cancelCalls(const Component* c, std::string_view op);  // empty op: all of them

 private:
  struct Call {
    Component* owner;
    const OperationInfo* op;
    double due;
    std::uint64_t frame;
    bool dead;
  };

  void deliverActivation(Component* c);
  void deliverDeactivation(Component* c);
  void runPendingStarts();
  void runCalls();
  void flushDestroyed();
  void finishPendingLoad();
  void unloadActive();
  void markDestroyed(GameObject* o);
  void releaseComponent(Component* c);
  void releaseSubtree(GameObject* root);
  void compactComponents();

  EngineConfig config_;
  Time time_;
  double physicsAccumulator_ = 0;
  Input input_;
  Random random_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<AppServices> services_;
  bool focused_ = true;

  std::vector<std::unique_ptr<System>> systems_;
  std::map<std::type_index, System*> systemIndex_;
  std::map<std::type_index, std::shared_ptr<void>> states_;  // outlives the scenes (see ~Engine)

  BuildList buildList_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  int pendingLoad_ = -1;
  bool inFrame_ = false;  // step() is running its passes
  std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
  std::shared_ptr<AsyncLoad> pendingAsync_;  // the background load behind pendingLoad_
  std::map<std::string, Template, std::less<>> templates_;

  std::vector<Component*> components_;  // creation order; null once released
  // Per frame hook, the components whose class has it, in creation order (null once
  // released): a pass never visits the many that take no part (meshes, colliders).
  std::vector<Component*> hooked_[kFrameHookCount];
  template <class Hook>
  void runHook(int hook, Hook call);
  std::size_t nullComponents_ = 0;
  std::vector<Component*> pendingStarts_;
  std::vector<Component*> pendingAwake_;  // made while a builder runs
  int buildDepth_ = 0;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  RoutineScheduler routines_;
  std::vector<Call> calls_;
};

}  // namespace engine
