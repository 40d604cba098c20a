/*
 * Keeps mesh renderers listed in their engine's registry and gives scene builders short ways to
 * create them. A renderer is listed when enabled and taken off when disabled or destroyed, with
 * registry_ telling whether it is listed. addPrimitive and addModel create a child object, place
 * it, then fill in the new component's fields.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/engine/engine.h"
#include "platform/render/renderer_registry.h"

namespace render {

void MeshRenderer::describe(engine::Describer<MeshRenderer>& d) {
  d.field("shape", &MeshRenderer::shape)
      .field("color", &MeshRenderer::color)
      .field("castShadows", &MeshRenderer::castShadows)
      .field("receiveShadows", &MeshRenderer::receiveShadows)
      .field("unlit", &MeshRenderer::unlit)
      .field("surface", &MeshRenderer::surface)
      .field("isStatic", &MeshRenderer::isStatic);
}
HW_REGISTER(MeshRenderer)

// Objects freed without their hooks (an engine torn down) still leave the list.
MeshRenderer::~MeshRenderer() {
  if (registry_) registry_->remove(this);
}
void MeshRenderer::onEnable() {
  if (!registry_) RendererRegistry::of(engine()).add(this);
}
void MeshRenderer::onDisable() {
  if (registry_) registry_->remove(this);
}

MeshRenderer* addPrimitive(engine::GameObject& parent, const PrimitiveDef& def) {
  engine::GameObject* o = parent.addChild(def.name);
  o->transform().setLocalPosition(def.position);
  o->transform().setLocalScale(def.scale);
  o->transform().setLocalEulerAngles(def.eulerAngles);
  auto* m = o->addComponent<MeshRenderer>();
  // receiveShadows and isStatic have no counterpart in PrimitiveDef and keep their defaults.
  m->shape = def.shape;
  m->color = def.color;
  m->castShadows = def.castShadows;
  m->unlit = def.unlit;
  m->surface = def.surface;
  return m;
}

MeshRenderer* addModel(engine::GameObject& parent, const char* name, SharedMesh mesh, engine::Vec3 position,
                       engine::Vec3 eulerAngles, bool castShadows) {
  engine::GameObject* o = parent.addChild(name);
  o->transform().setLocalPosition(position);
  o->transform().setLocalEulerAngles(eulerAngles);
  auto* m = o->addComponent<MeshRenderer>();
  // Scale and colour are not set here: the model appears at its built size, untinted by the
  // default white.
  m->mesh = std::move(mesh);
  m->castShadows = castShadows;
  return m;
}

void markStatic(engine::GameObject& root) {
  // Marks the renderers present now; one added to the tree later is not marked.
  for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>(true)) r->isStatic = true;
}

}  // namespace render
