/*
 * Runs the tanker being driven: its saved paint, its health and the distance of the chase camera.
 * The shown tanker registers itself on waking, and other code reaches its lamps and horn through
 * Instance(). A collision with a car lowers the shared health, which is then passed to the health
 * bar of General along with a crash sound. The camera is adjusted separately each frame, depending
 * on whether the tank is shown.
 */
#include "gameplay/controller/oil_tankar_script.h"

#include "gameplay/controller/general.h"
#include "gameplay/controller/single_instance.h"
#include "platform/app.h"
#include "platform/preference_store.h"
#include "platform/vehicle.h"
#include "state/saved_progress.h"

hm::Ref<OilTankarScript> OilTankarScript::instance;
// Static, so the damage belongs to no single tanker object and is not restored when one is
// destroyed or another wakes.
float OilTankarScript::health = 1.0f;

namespace {
void ResetHealth() {
    OilTankarScript::health = 1.0f;
}
HM_RUN_RESET(ResetHealth)
}  // namespace

namespace {
// A fifth of the full bar: one hit takes health from 1 to 0.8, and five bring it to about 0.
constexpr float kDamagePerHit = 0.2f;

struct ChaseDistance {
    float distance, height;
};
constexpr ChaseDistance kTractorOnly{9, 3};
constexpr ChaseDistance kWithTank{16, 2.85f};
}  // namespace

void ApplySavedPaint(int carIndex, hm::GameObject* body, const std::vector<hm::MaterialRef>& colors) {
    const std::string key = PaintKey(carIndex);
    // Without a stored choice the scene's own material stays on.
    if (!body || !hm::PreferenceStore::HasKey(key)) return;
    const int paint = hm::PreferenceStore::GetInt(key);
    // A paint the model has no material for leaves the scene's paint on; the stored value stays
    // until the player paints this tanker.
    if (paint < 0 || static_cast<size_t>(paint) >= colors.size()) {
        hm::Debug::LogError(key + " " + std::to_string(paint) + " is not one of the tanker's " +
                            std::to_string(colors.size()) + " paints; it keeps its scene paint");
        return;
    }
    if (auto* renderer = body->GetComponent<hm::MeshRenderer>())
        renderer->material = colors[static_cast<size_t>(paint)];
}

// Only a shown tanker counts: the other models wait hidden in the scene.
OilTankarScript* OilTankarScript::Instance() {
    return FindOrCreate(instance, "OilTankarScript", /*includeHidden=*/false);
}

// Only the tanker that is shown wakes, so it is the one that registers: the models start hidden.
void OilTankarScript::Awake() {
    if (!instance) instance = this;
}

void OilTankarScript::OnDestroy() {
    // Only the registered tanker clears the slot, so destroying another one does not unregister
    // it.
    if (instance.get() == this) instance = nullptr;
}

void OilTankarScript::Start() {
    StartCoroutine(PrepareCar());
}

hm::Task OilTankarScript::PrepareCar() {
    ApplySavedPaint(carIndex, body.get(), colors);
    co_await hm::NextFrame{};
}

void OilTankarScript::OnCollisionEnter(const hm::Collision& collision) {
    // Contacts with anything not tagged "Car" cost no health.
    if (collision.gameObject && collision.gameObject->CompareTag("Car")) ReduceHealth();
}

void OilTankarScript::ReduceHealth() {
    health = health - kDamagePerHit;
    hm::Debug::Log("Health");
    General* general = General::Instance();
    // The bar takes health directly as its fill, so both share the scale on which 1 is full.
    if (general->healthBar) general->healthBar->SetFill(health);
    if (general->audioSource) general->audioSource->PlayOneShot(general->CrashSound);
}

void OilTankarScript::LateUpdate() {
    auto* camera = GetComponent<hm::VehicleCameraSettings>();
    if (!camera) return;
    // Checked every frame, so the camera moves back from 9 to 16 as soon as the tank is shown and
    // returns when it is hidden. A tanker without an OilTanker object uses the closer view.
    const ChaseDistance d = OilTanker && OilTanker->activeInHierarchy() ? kWithTank : kTractorOnly;
    camera->distance = d.distance;
    camera->height = d.height;
}

void OilTankarScript::Reflect(hm::ClassBuilder<OilTankarScript>& c) {
    c.field(HM_NAME(OilTankarScript, instance))
        .field(HM_NAME(OilTankarScript, health))
        .field(HM_NAME(OilTankarScript, body))
        .property("colors", [](OilTankarScript& t) { return static_cast<int>(t.colors.size()); })
        .field(HM_NAME(OilTankarScript, carIndex))
        .field(HM_NAME(OilTankarScript, HeadLights))
        .field(HM_NAME(OilTankarScript, HazardLights))
        .field(HM_NAME(OilTankarScript, RightIndicator))
        .field(HM_NAME(OilTankarScript, LeftIndicator))
        .field(HM_NAME(OilTankarScript, Horn))
        .field(HM_NAME(OilTankarScript, OilTanker))
        .field(HM_NAME(OilTankarScript, isChecked));
    c.op(HM_NAME(OilTankarScript, PrepareCar)).op(HM_NAME(OilTankarScript, ReduceHealth));
}
HM_REGISTER_CLASS(OilTankarScript)
