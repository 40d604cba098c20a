/*
 * Owns each scene's root objects through unique pointers and lets them change owner by detaching
 * from one root list and being adopted into another. Path lookups try the roots in list order and
 * hand the parts after the first slash to the matching root. The build list is kept sorted by
 * index, so listing its indices gives ascending order, while its lookups scan and take the first
 * match.
 */
#include "platform/engine/scene.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::createObject(std::string name) {
  auto obj = std::make_unique<GameObject>(std::move(name), this);
  // Taken before the move below, which leaves obj empty.
  GameObject* raw = obj.get();
  roots_.push_back(std::move(obj));
  raw->refreshActive(true);
  return raw;
}

GameObject* Scene::find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  auto slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != rootName) continue;
    if (slash == std::string_view::npos) return r.get();
    // A matching root that lacks the rest of the path does not end the search: with two roots
    // named A, "A/B" can still be found under the second.
    if (GameObject* found = r->findPath(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::unique_ptr<GameObject> Scene::detachRoot(GameObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == root; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  // Ownership has already moved to out, so this drops an empty pointer and the object lives on.
  roots_.erase(it);
  return out;
}

void Scene::adoptRoot(std::unique_ptr<GameObject> root) {
  root->setSceneRecursive(this);
  root->parent_ = nullptr;
  roots_.push_back(std::move(root));
}

void BuildList::add(int index, std::string name, SceneBuilder builder) {
  entries_.push_back({index, std::move(name), std::move(builder)});
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.index < b.index; });
}

int BuildList::indexOf(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return e.index;
  return -1;
}

const std::string* BuildList::nameOf(int index) const {
  for (const auto& e : entries_)
    if (e.index == index) return &e.name;
  return nullptr;
}

const SceneBuilder* BuildList::builder(int index) const {
  // The result points into entries_, so it must not be kept across a later add, which may move the
  // entries.
  for (const auto& e : entries_)
    if (e.index == index) return &e.builder;
  return nullptr;
}

std::vector<int> BuildList::indices() const {
  std::vector<int> out;
  for (const auto& e : entries_) out.push_back(e.index);
  return out;
}

}  // namespace engine
