#pragma once
// One frame of the running game as plain drawing data: the active camera, the lights, every shown
// mesh renderer, and the canvases' widgets laid out on the screen's canvas (see ui_space.h), with the
// areas the pointer can press. Collecting it reads the runtime's objects and changes nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "frontend/gl/ui_renderer.h"
#include "frontend/minimap.h"
#include "frontend/pointer_router.h"
#include "frontend/view_camera.h"
#include "platform/render.h"
#include "runtime/core/runtime.h"

namespace hm::frontend {

struct MeshItem {
    hm::Primitive primitive = hm::Primitive::Box;
    std::shared_ptr<const hm::HeightMap> heightMap;  // for height fields
    std::string_view modelName;  // a model of the library, drawn instead of the primitive (the renderer's own
                                 // text: valid while the frame is current)
    glm::mat4 toWorld{1.0f};
    glm::vec4 color{1.0f};
    float emissive = 0;
    bool noticeable = false;  // drawn however small it looks
};

enum class UiItemKind { Panel, Text, Slider, Minimap };

struct UiItem {
    UiItemKind kind = UiItemKind::Panel;
    const GameObject* object = nullptr;  // whose widget this is (valid while the frame is current)
    Rect rect;
    glm::vec4 color{1.0f};
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    float cornerRadius = 0;
    std::string text;
    TextStyle textStyle;
    float sliderFraction = 0;
    MinimapData minimap;
    // The turn about the screen's normal from the object and its parents: a turned parent carries
    // its children round its own centre, as one piece.
    UiRotation rotation;
};

// What a press on a hotspot does.
struct Widget {
    // Cover: a panel that swallows the press, so that it never reaches what lies behind.
    enum class Kind { Button, Sprite, Slider, Cover, Gas, Brake, SteerLeft, SteerRight, Wheel };
    Kind kind = Kind::Button;
    Ref<Component> target;  // the Button, SpriteWidget, Slider, Image or MobileControls
    bool Pedal() const { return kind >= Kind::Gas; }  // one MobileControls carries every pedal
};

struct SceneFrame {
    UiSpace space;  // the screen the widgets were laid out for
    bool hasCamera = false;
    Camera camera;
    Environment environment;
    int qualityPreset = 0;  // the game's graphics quality preset
    std::vector<MeshItem> meshes;
    std::vector<UiItem> ui;         // in drawing order
    std::vector<Hotspot> hotspots;  // in drawing order; a finger's target is at least TouchTarget() wide
    std::unordered_map<uint64_t, Widget> widgets;  // by hotspot id
    bool menuPanelShown = false;                   // a MenuPanel shows: the keys work the screen as a menu
    uint64_t firstFocus = 0;                       // the hotspot id of its way on, 0 when it names none
};

// Lights marked to blink are shown for the first half of every second of real time.
inline constexpr double kBlinkPeriodSeconds = 1.0;
bool BlinkOn(double realSeconds);

SceneFrame CollectScene(runtime::Runtime& runtime, const UiSpace& space = UiSpace{});

// The model names of every live mesh in the scene, shown or hidden (the traffic's parked pool, the
// people waiting to walk), each once: what a load prepares beyond the first frame's view. The
// names are the renderers' own text, valid while the scene is.
std::vector<std::string_view> SceneModels(runtime::Runtime& runtime);

}  // namespace hm::frontend
