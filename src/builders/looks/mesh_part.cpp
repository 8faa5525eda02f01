/*
 * Creates drawn scene objects: MeshPart makes the object, sets its transform and adds the
 * renderer, and ModelPart builds on it by naming a model on that renderer.
 */
#include "builders/looks/mesh_part.h"

namespace looks {

hm::GameObject* MeshPart(const std::string& name, hm::GameObject* parent, const Place& place,
                         hm::MaterialRef material, hm::Primitive mesh) {
    hm::GameObject* obj = hm::GameObject::Create(name, parent);
    obj->transform().localPosition = place.position;
    obj->transform().localRotation = place.rotation;
    obj->transform().localScale = place.scale;
    auto* renderer = obj->AddComponent<hm::MeshRenderer>();
    renderer->mesh = mesh;
    renderer->material = std::move(material);
    return obj;
}

hm::GameObject* ModelPart(const std::string& name, hm::GameObject* parent, const std::string& model,
                          const Place& place, hm::MaterialRef material) {
    // The scale in `place` is dropped: a place scaled {2, 2, 2} still gives a part of scale 1.
    hm::GameObject* obj =
        MeshPart(name, parent, {place.position, {1, 1, 1}, place.rotation}, std::move(material));
    obj->GetComponent<hm::MeshRenderer>()->model = model;
    return obj;
}

}  // namespace looks
