// A low-poly pedestrian in three parts, so that the legs and arms can swing as it walks: the body
// (hips, shirt, head and hair) stands on the ground; a leg hangs from its hip joint 0.9 m up and an arm
// from its shoulder 1.45 m up, each with its joint at its origin. The draw's colour paints the
// clothes: the shirt on the body and arms, the trousers on the legs.
#include "frontend/models/mesh_builder.h"
#include "frontend/models/model_library.h"

namespace hm::frontend {
namespace {

const Finish kSkin = finish::Matte({0.62f, 0.42f, 0.3f});
const Finish kHair = finish::Matte({0.12f, 0.08f, 0.05f});
const Finish kShoe = finish::Matte({0.05f, 0.05f, 0.05f});
Finish Cloth() {
    return {{0.8f, 0.8f, 0.8f}, 1, 0.05f, 0, SurfaceTexture::None, 1};
}

// Beyond a few metres a walker's parts are plain boxes: the bevels and the eyes are under a pixel.
float Bevel(const MeshBuilder& b, float bevel) {
    return b.Distant() ? 0.0f : bevel;
}

void Body(MeshBuilder& b) {
    if (b.Distant()) b.DrawBeyond(15);
    b.Box({0, 0.98f, 0}, {0.38f, 0.2f, 0.22f}, Cloth(), Bevel(b, 0.04f));      // hips
    b.Box({0, 1.25f, 0}, {0.42f, 0.42f, 0.24f}, Cloth(), Bevel(b, 0.06f));     // chest
    b.Box({0, 1.5f, 0}, {0.1f, 0.08f, 0.1f}, kSkin);                           // neck
    b.Box({0, 1.64f, 0.01f}, {0.2f, 0.24f, 0.22f}, kSkin, Bevel(b, 0.05f));    // head
    b.Box({0, 1.75f, -0.01f}, {0.22f, 0.07f, 0.24f}, kHair, Bevel(b, 0.03f));  // hair
    b.Box({0, 1.67f, -0.09f}, {0.21f, 0.16f, 0.06f}, kHair, Bevel(b, 0.02f));
    if (b.Distant()) return;
    b.Box({0.05f, 1.66f, 0.12f}, {0.03f, 0.03f, 0.01f}, finish::Matte({0.05f, 0.05f, 0.05f}));  // eyes
    b.Box({-0.05f, 1.66f, 0.12f}, {0.03f, 0.03f, 0.01f}, finish::Matte({0.05f, 0.05f, 0.05f}));
}

void Leg(MeshBuilder& b) {
    if (b.Distant()) b.DrawBeyond(15);
    b.Box({0, -0.42f, 0}, {0.15f, 0.84f, 0.17f}, Cloth(), Bevel(b, 0.03f));
    b.Box({0, -0.86f, 0.05f}, {0.14f, 0.08f, 0.27f}, kShoe, Bevel(b, 0.03f));
}

void Arm(MeshBuilder& b) {
    if (b.Distant()) b.DrawBeyond(15);
    b.Box({0, -0.25f, 0}, {0.11f, 0.5f, 0.12f}, Cloth(), Bevel(b, 0.03f));
    b.Box({0, -0.55f, 0}, {0.09f, 0.12f, 0.1f}, kSkin, Bevel(b, 0.02f));
}

}  // namespace

bool BuildPersonModel(const std::vector<std::string>& w, MeshBuilder& b) {
    if (w.size() != 2 || w[0] != "person") return false;
    if (w[1] == "body")
        Body(b);
    else if (w[1] == "leg")
        Leg(b);
    else if (w[1] == "arm")
        Arm(b);
    else
        return false;
    return true;
}

}  // namespace hm::frontend
