// A scene object: name, tag, active flag, transform, ordered children and components.
// Objects are owned by their parent (or their scene, for roots) and are only freed at the
// end of a frame, so pointers stay valid for the rest of the frame that destroys them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace engine {

class Component;
class Engine;
template <class T>
constexpr unsigned frameHooksOf();
class Scene;
class GameObject;

// Position, rotation and scale relative to the parent. The world values are derived and
// cached: a change of this transform's own local values, or of any parent's, or a move to
// another parent, marks it stale, and the next read rebuilds it from the parent's (itself
// rebuilt first when stale). A clean read costs nothing; a stale transform's subtree is
// stale as a whole, so marking stops at the first stale child.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    changed();
  }
  void setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    changed();
  }
  void setLocalEulerAngles(Vec3 deg) {
    localRotation_ = Quat::euler(deg);
    changed();
  }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
  }

  Vec3 position() const { return world().position; }
  Quat rotation() const { return world().rotation; }
  Vec3 lossyScale() const { return world().scale; }
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void setPosition(Vec3 world);
  void setRotation(Quat world);
  // Both at once, reading the parent's world pose once (the physics write-back).
  void setPositionAndRotation(Vec3 worldPosition, Quat worldRotation);
  void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Vec3 transformPoint(Vec3 local) const {
    const World& w = world();
    return w.position + w.rotation * local.scaled(w.scale);
  }
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  void translate(Vec3 delta, bool worldSpace = false);
  void rotate(Vec3 eulerDeg, bool worldSpace = false);
  void lookAt(Vec3 target, Vec3 up = Vec3::up());

  // Hierarchy (the same as the owner's).
  Transform* parent() const;
  int childCount() const;
  Transform* child(int index) const;
  Transform* find(std::string_view name) const;
  GameObject& gameObject() const { return owner_; }

 private:
  friend class GameObject;
  struct World {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  const World& world() const {
    if (stale_) refresh();
    return world_;
  }
  void refresh() const;
  static Vec3 toLocal(const World& frame, Vec3 world);
  void changed() {
    if (!stale_) markStale();
  }
  void markStale();

  GameObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_ = Vec3::one();
  mutable World world_;
  mutable bool stale_ = true;
};

class GameObject {
 public:
  GameObject(std::string name, Scene* scene);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }

  // Its place in the reference table (ref.h).
  RefHandle refHandle() const { return handle_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Hierarchy. Children keep the order in which they were created or attached.
  GameObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const;  // null when out of range
  GameObject* findChild(std::string_view name) const;  // direct child; first match
  // A path of child names separated by '/', from this object.
  GameObject* findPath(std::string_view path) const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // New child at the end of this object's children.
  GameObject* addChild(std::string name);
  // Moves this object under another parent (null: a root of its scene), keeping its world
  // pose when keepWorld is set.
  void setParent(GameObject* parent, bool keepWorld = true);

  // Components.
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c), frameHooksOf<T>());
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first; inactive ones with includeInactive.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collect<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Scene* scene() const { return scene_; }
  Engine* engine() const;
  bool destroyed() const { return destroyed_; }

 private:
  friend class Engine;
  friend class Scene;
  void attach(std::unique_ptr<Component> c, unsigned frameHooks);
  void refreshActive(bool parentActive);
  void setSceneRecursive(Scene* s);
  template <class T>
  void collect(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->collect<T>(out, includeInactive);
  }

  RefHandle handle_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set once attached to a scene
  bool destroyed_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
