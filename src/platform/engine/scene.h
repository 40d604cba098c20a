// Scenes and the build list. A scene is a set of root objects made by its builder; the
// build list names the scenes by index and name. One scene is active at a time; objects
// marked to survive loads live in a separate persistent scene.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return engine_; }

  // A new root object at the end of this scene's roots.
  GameObject* createObject(std::string name);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // "A/B/C": a root named A, its child B, its child C; first match, active or not.
  GameObject* find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class Engine;
  std::unique_ptr<GameObject> detachRoot(GameObject* root);
  void adoptRoot(std::unique_ptr<GameObject> root);

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// The fixed list of scenes the game can load, by index and by name.
class BuildList {
 public:
  void add(int index, std::string name, SceneBuilder builder);
  int indexOf(std::string_view name) const;  // -1 when absent
  const std::string* nameOf(int index) const;  // null when absent
  const SceneBuilder* builder(int index) const;
  std::vector<int> indices() const;

 private:
  struct Entry {
    int index;
    std::string name;
    SceneBuilder builder;
  };
  std::vector<Entry> entries_;
};

// A background load: completes on a later frame.
struct AsyncLoad {
  int buildIndex = -1;
  float progress = 0;  // 0 .. 1
  bool isDone = false;
  int framesLeft = 2;
};

}  // namespace engine
