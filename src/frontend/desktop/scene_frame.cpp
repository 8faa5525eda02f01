#include "frontend/desktop/scene_frame.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/desktop/ui_layout.h"
#include "platform/minimap.h"
#include "platform/ui.h"
#include "platform/vehicle.h"
#include "platform/widgets.h"

namespace hm::frontend {
namespace {

glm::vec3 Gl(Vec3 v) {
    return {v.x, v.y, v.z};
}
glm::quat Gl(Quat q) {
    return QuatXyzw(q.x, q.y, q.z, q.w);
}
glm::vec4 Gl(Color c) {
    return {c.r, c.g, c.b, c.a};
}

uint64_t IdOf(const void* p) {
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
}

// World matrices, each object's computed once a frame from its parent's.
class WorldMatrices {
  public:
    explicit WorldMatrices(size_t expected) { cache_.reserve(expected); }
    const glm::mat4& Of(const GameObject& obj) {
        auto it = cache_.find(&obj);
        if (it != cache_.end()) return it->second;
        const Transform& t = obj.transform();
        glm::mat4 local = ModelMatrix(Gl(t.localPosition), Gl(t.localRotation), Gl(t.localScale));
        glm::mat4 world = obj.parent() ? Of(*obj.parent()) * local : local;
        return cache_.emplace(&obj, world).first->second;
    }

  private:
    std::unordered_map<const GameObject*, glm::mat4> cache_;
};

constexpr float kLineHeightPerEm = 1.17f;    // DejaVu Sans's line spacing
constexpr float kSeeThroughAlpha = 0.05f;    // fainter panels are decoration and let presses through
constexpr float kSmallestLabelScale = 0.4f;  // a label shrinks to fit rather than break a word

// Buttons, sprites and pictures get softly rounded corners; large panels no rounder than small ones.
float RoundedCorner(const Rect& r) {
    return std::min(24.0f, std::min(r.w, r.h) * 0.18f);
}

HAlign Horizontal(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Left:
        case TextAlign::BottomLeft:
            return HAlign::Left;
        case TextAlign::TopRight:
        case TextAlign::Right:
        case TextAlign::BottomRight:
            return HAlign::Right;
        default:
            return HAlign::Center;
    }
}

VAlign Vertical(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Top:
        case TextAlign::TopRight:
            return VAlign::Top;
        case TextAlign::BottomLeft:
        case TextAlign::Bottom:
        case TextAlign::BottomRight:
            return VAlign::Bottom;
        default:
            return VAlign::Middle;
    }
}

FillMethod Fill(hm::FillMethod m) {
    switch (m) {
        case hm::FillMethod::Horizontal:
            return FillMethod::Horizontal;
        case hm::FillMethod::Vertical:
            return FillMethod::Vertical;
        case hm::FillMethod::Radial360:
            return FillMethod::Radial360;
        default:
            return FillMethod::None;
    }
}

// The on-screen driving controls are recognised by their object names under the mobile controls.
std::optional<Widget::Kind> PedalFor(const std::string& objectName) {
    std::string n;
    for (char c : objectName) n.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    auto has = [&](const char* w) { return n.find(w) != std::string::npos; };
    if (has("wheel") || has("steer")) return Widget::Kind::Wheel;
    if (has("gas") || has("accel") || has("throttle")) return Widget::Kind::Gas;
    if (has("brake") || has("reverse")) return Widget::Kind::Brake;
    if (has("left")) return Widget::Kind::SteerLeft;
    if (has("right")) return Widget::Kind::SteerRight;
    return std::nullopt;
}

// The mobile control mode decides which steering control shows: the arrows for the touch buttons,
// the wheel for the steering-wheel mode, neither for tilt.
bool InScheme(Widget::Kind pedal) {
    const int mode = CarController::mobileController();
    if (pedal == Widget::Kind::Wheel) return mode == 2;
    if (pedal == Widget::Kind::SteerLeft || pedal == Widget::Kind::SteerRight) return mode == 0;
    return true;
}

bool Held(const MobileControls& c, Widget::Kind pedal) {
    switch (pedal) {
        case Widget::Kind::Gas:
            return c.gasPressed;
        case Widget::Kind::Brake:
            return c.brakePressed;
        case Widget::Kind::SteerLeft:
            return c.leftPressed;
        case Widget::Kind::SteerRight:
            return c.rightPressed;
        default:
            return false;
    }
}

// A held pedal lights up: brighter and fully opaque.
glm::vec4 Lit(glm::vec4 c) {
    return {c.r + (1 - c.r) * 0.45f, c.g + (1 - c.g) * 0.45f, c.b + (1 - c.b) * 0.45f, 1};
}

// How a widget stands on the screen once it and its parents have turned: a point p of its unturned
// layout lands on turn(radians) * p + shift.
struct Placement {
    float radians = 0;
    glm::vec2 shift{0.0f};

    glm::vec2 Apply(glm::vec2 p) const {
        const float c = std::cos(radians), s = std::sin(radians);
        return glm::vec2{p.x * c - p.y * s, p.x * s + p.y * c} + shift;
    }
    // This placement after a further turn about `pivot` of the unturned layout.
    Placement TurnedAbout(float turn, glm::vec2 pivot) const {
        const float c = std::cos(turn), s = std::sin(turn);
        const glm::vec2 turned{pivot.x * c - pivot.y * s, pivot.x * s + pivot.y * c};
        Placement p{radians + turn, {}};
        p.shift = Apply(pivot - turned) - Apply(glm::vec2{0.0f}) + shift;
        return p;
    }
};

// The object's own turn about the screen's normal: where its rotation carries the x axis.
float ScreenTurn(Quat localRotation) {
    const Vec3 x = localRotation * Vec3{1, 0, 0};
    return x.x == 0 && x.y == 0 ? 0.0f : std::atan2(x.y, x.x);
}

float HeadingDegrees(const Transform& t) {
    Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * kRadToDeg;
}

class UiCollector {
  public:
    explicit UiCollector(SceneFrame& frame)
        : frame_(frame), touchTarget_(frame.space.TouchTarget()), legibleText_(frame.space.LegibleText()) {}

    void Canvas(const GameObject& root) { Walk(root, ScreenBox(frame_.space), {1, 1}, nullptr, true); }

  private:
    void Walk(const GameObject& obj, const LayoutBox& parent, glm::vec2 parentScale, MobileControls* controls,
              bool isRoot) {
        if (!obj.activeSelf()) return;
        if (auto* canvas = obj.GetComponent<hm::Canvas>(); canvas && !canvas->enabled())
            return;  // switched off
        glm::vec2 scale = parentScale * glm::vec2{obj.transform().localScale.x, obj.transform().localScale.y};
        LayoutBox box = parent;
        if (!isRoot) {
            if (const UIRect* r = obj.GetComponent<UIRect>(); r && r->enabled()) {
                const Vec3& local = obj.transform().localPosition;
                box = Place(parent, {r->anchor.x, r->anchor.y}, {r->size.x * scale.x, r->size.y * scale.y},
                            {local.x * parentScale.x, local.y * parentScale.y}, r->pinX, r->pinY);
            }
        }
        const Rect& rect = box.rect;
        if (auto* c = obj.GetComponent<MobileControls>(); c && c->enabled()) controls = c;
        if (auto* menu = obj.GetComponent<MenuPanel>(); menu && menu->enabled()) {
            frame_.menuPanelShown = true;
            if (menu->firstFocus) frame_.firstFocus = IdOf(menu->firstFocus.get());
        }
        if (controls && !obj.GetComponent<Button>())
            if (std::optional<Widget::Kind> pedal = PedalFor(obj.name()); pedal && !InScheme(*pedal)) return;
        const Placement parentPlacement = placement_;
        if (const float turn = isRoot ? 0.0f : ScreenTurn(obj.transform().localRotation); turn != 0)
            placement_ = placement_.TurnedAbout(turn, {rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f});
        Widgets(obj, rect, controls);
        for (const GameObject* child : obj.children()) Walk(*child, box, scale, controls, false);
        placement_ = parentPlacement;
    }

    // Every item goes out turned as its object stands: its rect moves to where its centre lands and
    // turns about that centre. Presses still find a widget by its unturned rect; the game's turns
    // are a few degrees (the bonus tile's mark), well inside what a finger or a pointer forgives.
    void Emit(UiItem item) {
        if (placement_.radians != 0 || placement_.shift != glm::vec2{0.0f}) {
            const glm::vec2 centre{item.rect.x + item.rect.w * 0.5f, item.rect.y + item.rect.h * 0.5f};
            const glm::vec2 moved = placement_.Apply(centre) - centre;
            item.rect.x += moved.x;
            item.rect.y += moved.y;
            item.rotation = {placement_.radians, centre + moved};
        }
        frame_.ui.push_back(std::move(item));
    }

    void Widgets(const GameObject& obj, const Rect& rect, MobileControls* controls) {
        auto* button = obj.GetComponent<Button>();
        bool clickable = button && button->enabled() && button->interactable;
        float dim = button && !button->interactable ? 0.5f : 1.0f;
        auto* image = obj.GetComponent<Image>();
        if (image && !image->enabled()) image = nullptr;
        if (image) {
            UiItem item;
            item.object = &obj;
            item.rect = rect;
            item.color = Gl(image->color) * glm::vec4(1, 1, 1, dim);
            item.fill = Fill(image->fillMethod);
            item.fillAmount = image->fill();
            item.cornerRadius = button || !image->sprite.empty() ? RoundedCorner(rect) : 0.0f;
            std::optional<Widget::Kind> pedal = controls && !button ? PedalFor(obj.name()) : std::nullopt;
            if (pedal && Held(*controls, *pedal)) item.color = Lit(item.color);
            if (pedal == Widget::Kind::Wheel) {
                item.cornerRadius = std::min(rect.w, rect.h) * 0.5f;
                Emit(item);
                WheelSpokes(obj, rect, controls->wheelAngle);
            } else {
                Emit(item);
            }
        } else if (button && button->enabled()) {
            UiItem item;  // a button without a picture still needs a face to press
            item.object = &obj;
            item.rect = rect;
            item.color = glm::vec4(0.1f, 0.12f, 0.15f, 0.75f * dim);
            item.cornerRadius = RoundedCorner(rect);
            Emit(item);
        }
        auto* sprite = obj.GetComponent<SpriteWidget>();
        if (sprite && sprite->enabled() && !image) {  // with an image, the image is its face
            UiItem item;
            item.object = &obj;
            item.rect = rect;
            item.color = Gl(sprite->color);
            item.cornerRadius = RoundedCorner(rect);
            Emit(item);
        }
        if (auto* slider = obj.GetComponent<Slider>(); slider && slider->enabled()) {
            float span = slider->maxValue - slider->minValue;
            UiItem item;
            item.object = &obj;
            item.kind = UiItemKind::Slider;
            item.rect = rect;
            item.sliderFraction = span > 0 ? (slider->value() - slider->minValue) / span : 0;
            Emit(item);
            Add(slider, rect, HotspotKind::Slider, Widget::Kind::Slider);
        }
        if (auto* text = obj.GetComponent<Text>(); text && text->enabled() && !text->text.empty()) {
            UiItem item;
            item.object = &obj;
            item.kind = UiItemKind::Text;
            item.rect = rect;
            item.text = text->text;
            // Never smaller than a phone's smallest legible text: a label designed smaller grows on
            // a small, dense screen and does not shrink below that to fit its box.
            item.textStyle.size = std::max(text->fontSize, legibleText_);
            item.textStyle.color = Gl(text->color) * glm::vec4(1, 1, 1, dim);
            item.textStyle.horizontal = Horizontal(text->alignment);
            item.textStyle.vertical = Vertical(text->alignment);
            // A box with room for two lines is a paragraph and wraps; a one-line box keeps one line.
            item.textStyle.wrap = rect.h >= 2 * kLineHeightPerEm * text->fontSize;
            item.textStyle.smallestScale =
                std::min(1.0f, std::max(kSmallestLabelScale, legibleText_ / item.textStyle.size));
            Emit(item);
        }
        if (auto* map = obj.GetComponent<MinimapDisplay>(); map && map->enabled()) Minimap(*map, rect);

        std::optional<Widget::Kind> pedal = controls && !button ? PedalFor(obj.name()) : std::nullopt;
        if (pedal) {
            // Keyed by the object: one controls component carries several pedals.
            HotspotKind kind = *pedal == Widget::Kind::Wheel ? HotspotKind::Drag : HotspotKind::Button;
            frame_.hotspots.push_back({IdOf(&obj), AtLeast(rect, touchTarget_), kind});
            frame_.widgets[IdOf(&obj)] = {*pedal, Ref<Component>(controls)};
        } else if (clickable) {
            // A button that runs nothing (a locked tile's overlay) only keeps presses from what lies behind.
            Add(button, rect, HotspotKind::Button,
                button->onClick.size() > 0 ? Widget::Kind::Button : Widget::Kind::Cover);
        } else if (sprite && sprite->enabled() && sprite->colliderEnabled) {
            // A sprite that runs nothing (a panel's face) only keeps presses from what lies behind.
            Add(sprite, rect, HotspotKind::Button,
                sprite->onPress.size() > 0 ? Widget::Kind::Sprite : Widget::Kind::Cover);
        } else if (image && image->color.a > kSeeThroughAlpha && !controls) {
            // A drawn panel takes the presses that land on it, so nothing behind it (a paused
            // game's buttons under an ad card) reacts to a press the player aimed at the panel.
            Add(image, rect, HotspotKind::Button, Widget::Kind::Cover);
        }
    }

    // The wheel's hub and the grip on its rim, turned by the wheel's angle (a full lock is 120
    // degrees either way), so the player sees the wheel turn as it is dragged.
    void WheelSpokes(const GameObject& obj, const Rect& rect, float angle) {
        const glm::vec2 centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
        const float radius = std::min(rect.w, rect.h) * 0.5f;
        auto disc = [&](glm::vec2 at, float r, glm::vec4 color) {
            UiItem item;
            item.object = &obj;
            item.rect = {at.x - r, at.y - r, 2 * r, 2 * r};
            item.color = color;
            item.cornerRadius = r;
            Emit(item);
        };
        disc(centre, radius * 0.72f, {0.08f, 0.09f, 0.11f, 0.85f});  // the rim's inside
        disc(centre, radius * 0.22f, {0.35f, 0.37f, 0.42f, 1});      // the hub
        const float a = angle * 120.0f * kDegToRad;
        disc(centre + glm::vec2{std::sin(a), -std::cos(a)} * (radius * 0.86f), radius * 0.14f,
             {1, 0.8f, 0.2f, 1});
    }

    // A finger's target is never smaller than a fingertip, however small the widget is drawn; a
    // panel that only swallows presses keeps its drawn size.
    void Add(Component* c, const Rect& rect, HotspotKind kind, Widget::Kind widget) {
        frame_.hotspots.push_back(
            {IdOf(c), widget == Widget::Kind::Cover ? rect : AtLeast(rect, touchTarget_), kind});
        frame_.widgets[IdOf(c)] = {widget, Ref<Component>(c)};
    }

    void Minimap(const MinimapDisplay& display, const Rect& rect) {
        UiItem item;
        item.object = &display.gameObject();
        item.kind = UiItemKind::Minimap;
        item.rect = rect;
        MinimapData& m = item.minimap;
        m.metresAcross = display.metresAcross;
        m.northUp = display.northUp;
        if (CarController* car = CarController::FindInScene()) {
            Vec3 p = car->transform().position();
            m.vehicle = {p.x, p.z};
            m.vehicleHeadingDegrees = HeadingDegrees(car->transform());
        } else if (frame_.hasCamera) {
            m.vehicle = {frame_.camera.position.x, frame_.camera.position.z};
        }
        if (display.roads) {
            for (Vec3 n : display.roads->nodes) m.nodes.push_back({n.x, n.z});
            for (const RoadGraph::Lane& l : display.roads->lanes) m.roads.push_back({l.from, l.to});
        }
        if (RouteGuide* guide = FindObjectOfType<RouteGuide>(); guide && guide->showing()) {
            for (Vec3 p : guide->route()) m.route.push_back({p.x, p.z});
            if (guide->destination) {
                const Vec3 goal = guide->destination->transform().position();
                m.goal = glm::vec2{goal.x, goal.z};
            }
        }
        Emit(std::move(item));
    }

    SceneFrame& frame_;
    const float touchTarget_;
    const float legibleText_;
    Placement placement_;  // of the object being walked
};

// A canvas inside another canvas is drawn with it, not on its own.
bool UnderAnotherCanvas(const GameObject& obj) {
    for (const GameObject* p = obj.parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<hm::Canvas>(); c && c->enabled()) return true;
    return false;
}

}  // namespace

bool BlinkOn(double realSeconds) {
    double phase = std::fmod(realSeconds, kBlinkPeriodSeconds);
    return phase < kBlinkPeriodSeconds * 0.5;
}

// The live, enabled components of type T on shown objects, in the order they were made. The
// runtime keeps the list by type from frame to frame: testing every component of a scene's
// thousands for three types cost most of collecting a frame.
template <class T>
std::vector<T*> Shown(runtime::Runtime& runtime) {
    std::vector<T*> out;
    for (Component* c :
         runtime.ComponentsMatching([](Component* c) { return dynamic_cast<T*>(c) != nullptr; }))
        if (c->IsAlive() && c->enabled() && c->gameObject().activeInHierarchy())
            out.push_back(static_cast<T*>(c));
    return out;
}

std::vector<std::string_view> SceneModels(runtime::Runtime& runtime) {
    std::vector<std::string_view> names;
    for (Component* c :
         runtime.ComponentsMatching([](Component* c) { return dynamic_cast<MeshRenderer*>(c) != nullptr; }))
        if (c->IsAlive() && !static_cast<MeshRenderer*>(c)->model.empty())
            names.push_back(static_cast<MeshRenderer*>(c)->model);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

SceneFrame CollectScene(runtime::Runtime& runtime, const UiSpace& space) {
    SceneFrame frame;
    frame.space = space;
    const std::vector<MeshRenderer*> meshes = Shown<MeshRenderer>(runtime);
    const std::vector<Light*> lights = Shown<Light>(runtime);
    std::vector<hm::Canvas*> canvases = Shown<hm::Canvas>(runtime);

    if (hm::Camera* cam = hm::Camera::Current()) {
        frame.hasCamera = true;
        frame.camera.position = Gl(cam->transform().position());
        frame.camera.rotation = Gl(cam->transform().rotation().Normalized());
        frame.camera.verticalFovDegrees = std::clamp(cam->fieldOfView, 1.0f, 179.0f);
        frame.camera.nearPlane = std::max(cam->nearClip, 0.01f);
        frame.camera.farPlane = std::max(cam->farClip, frame.camera.nearPlane + 1);
        frame.environment.skyColor = glm::vec3(Gl(cam->background));
    } else {
        frame.environment.skyColor = {0.05f, 0.06f, 0.08f};
    }
    // The scene's first directional light is the sun; where the scene hides it (the city mode) the
    // sky keeps its own, so every level reads as daylight.
    bool sceneSun = false;
    for (Light* l : lights) {
        if (l->type != LightType::Directional || sceneSun) continue;
        sceneSun = true;
        frame.environment.lightDirection = Gl(l->transform().forward());
        frame.environment.lightColor = glm::vec3(Gl(l->color));
        frame.environment.lightIntensity = l->intensity;
    }
    frame.qualityPreset = runtime.settings().qualityPreset;

    WorldMatrices world(meshes.size() * 2);
    bool blinkOn = BlinkOn(runtime.time().unscaledTime);
    for (MeshRenderer* m : meshes) {
        if (m->blink && !blinkOn) continue;
        if (m->mesh == hm::Primitive::HeightField && !m->heightMap) continue;
        MeshItem item;
        item.primitive = m->mesh;
        item.heightMap = m->heightMap;
        item.modelName = m->model;
        item.toWorld = world.Of(m->gameObject());
        Color c = m->material ? m->material->color : Color{0.8f, 0.8f, 0.8f, 1};
        item.color = Gl(c);
        item.emissive = m->material && m->material->emissive ? 1.5f : 0.0f;
        item.noticeable = m->noticeable;
        frame.meshes.push_back(std::move(item));
    }

    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const hm::Canvas* a, const hm::Canvas* b) { return a->sortOrder < b->sortOrder; });
    UiCollector ui(frame);
    for (hm::Canvas* c : canvases)
        if (!UnderAnotherCanvas(c->gameObject())) ui.Canvas(c->gameObject());
    return frame;
}

}  // namespace hm::frontend
