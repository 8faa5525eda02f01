#include "gameplay/triggers/street_posts.h"

#include <algorithm>
#include <cmath>

#include "platform/time.h"
#include "platform/vehicle.h"

namespace {

hm::Vec3 Flat(hm::Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void BreakawayPost::OnCollisionEnter(const hm::Collision& collision) {
    if (standing && street && collision.gameObject) street->Met(*this, *collision.gameObject);
}

void BreakawayPost::Reflect(hm::ClassBuilder<BreakawayPost>& c) {
    c.field(HM_NAME(BreakawayPost, standing));
}
HM_REGISTER_CLASS(BreakawayPost)

void StreetPosts::FixedUpdate() {
    // The rig's bodies now: the tractor and whatever trailers are shown.
    std::vector<hm::GameObject*> bodies;
    // Kept between steps: searching the scene for it costs more than the rest of the step.
    if (!car_ || !car_->isActiveAndEnabled()) car_ = hm::CarController::FindInScene();
    if (hm::CarController* car = car_.get(); car && car->isActiveAndEnabled())
        bodies.push_back(&car->gameObject());
    for (hm::TruckTrailer* trailer : hm::TruckTrailer::Shown()) bodies.push_back(&trailer->gameObject());
    std::erase_if(rig_, [&](const Motion& m) {
        return !m.body || std::find(bodies.begin(), bodies.end(), m.body.get()) == bodies.end();
    });
    const float dt = hm::Time::fixedDeltaTime();
    for (hm::GameObject* body : bodies) {
        const hm::Vec3 at = body->transform().position();
        auto it =
            std::find_if(rig_.begin(), rig_.end(), [&](const Motion& m) { return m.body.get() == body; });
        if (it == rig_.end()) {
            rig_.push_back({body, at});
            continue;
        }
        it->velocity = (at - it->last) * (1 / dt);
        it->last = at;
        it->moved = true;
    }
}

void StreetPosts::Met(BreakawayPost& post, hm::GameObject& body) {
    auto it = std::find_if(rig_.begin(), rig_.end(), [&](const Motion& m) { return m.body.get() == &body; });
    if (it == rig_.end()) {
        // A traffic car that strays onto the kerb knocks the post down rather than stall its street.
        if (body.CompareTag("Car")) KnockDown(post, Flat(body.transform().forward()));
        return;
    }
    if (!it->moved) return;  // it has only just appeared
    // How fast the body was closing on the post: straight on counts in full, a scrape along it little.
    const hm::Vec3 v = Flat(it->velocity);
    hm::Vec3 towards = Flat(post.transform().position() - body.transform().position());
    if (towards.SqrLength() < 1e-4f) towards = v;
    if (towards.SqrLength() < 1e-8f) return;
    if (Dot(v, towards.Normalized()) < kBreakSpeed) return;
    KnockDown(post, v);
    // The contact stopped the body dead; a post that gives way takes only a little of its speed.
    if (auto* rb = body.GetComponent<hm::Rigidbody>()) {
        const hm::Vec3 now = rb->velocity();
        rb->SetVelocity({it->velocity.x * kSpeedKept, now.y, it->velocity.z * kSpeedKept});
    }
}

void StreetPosts::KnockDown(BreakawayPost& post, hm::Vec3 way) {
    post.standing = false;
    for (hm::Collider* collider : post.gameObject().GetComponents<hm::Collider>())
        collider->SetEnabled(false);
    // It falls the way it was pushed, turning about the level line across that way.
    const hm::Vec3 along = way.SqrLength() > 1e-8f ? way.Normalized() : hm::Vec3{0, 0, 1};
    falling_.push_back({&post.gameObject(), post.transform().rotation(), hm::Vec3{along.z, 0, -along.x}});
    ++fallen_;
}

void StreetPosts::Update() {
    const float dt = hm::Time::deltaTime();
    for (Fall& f : falling_) {
        if (!f.post) continue;
        f.age = std::min(f.age + dt, kFallSeconds);
        // It topples slowly at first and ever faster, as a falling pole does.
        const float t = f.age / kFallSeconds;
        f.post->transform().SetRotation(hm::Quat::AngleAxis(kLyingDegrees * t * t, f.axis) * f.upright);
    }
    std::erase_if(falling_, [](const Fall& f) { return !f.post || f.age >= kFallSeconds; });
}

void StreetPosts::Reflect(hm::ClassBuilder<StreetPosts>& c) {
    c.property("Fallen", [](StreetPosts& s) { return s.Fallen(); });
}
HM_REGISTER_CLASS(StreetPosts)
