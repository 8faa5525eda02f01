#pragma once
// The one way the content builders put a drawn part into a scene: an object under `parent` with a
// mesh renderer that draws a primitive (scaled to size) or a model of the front end's library
// (drawn at its own size).
#include <string>

#include "platform/object.h"
#include "platform/render.h"

namespace looks {

struct Place {
    hm::Vec3 position{};
    hm::Vec3 scale{1, 1, 1};
    hm::Quat rotation{};
};

hm::GameObject* MeshPart(const std::string& name, hm::GameObject* parent, const Place& place,
                         hm::MaterialRef material, hm::Primitive mesh = hm::Primitive::Box);
// A model part, drawn at the model's own size (the scale stays 1).
hm::GameObject* ModelPart(const std::string& name, hm::GameObject* parent, const std::string& model,
                          const Place& place, hm::MaterialRef material);

}  // namespace looks
