// Every screen the game builds, laid out for every landscape shape from 800 x 360 to 3840 x 2160:
// the widgets a finger can press stay clear of each other, inside the safe area, and at least a
// fingertip wide on a phone, no text is drawn smaller than a phone's reader reads nor wider than
// its box, and none is cut by a panel drawn over part of it. The screens are found,
// not listed: every canvas of the start, menu and gameplay scenes as they open, the driving HUD in each
// control scheme, and every hidden panel that holds something to press, shown over its scene in turn. A
// screen added later is covered as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/desktop/scene_frame.h"
#include "frontend/font.h"
#include "gameplay/controller/general.h"
#include "menus/mode_selection.h"
#include "platform/preference_store.h"
#include "platform/ui.h"
#include "platform/widgets.h"
#include "runtime/core/runtime.h"
#include "support/test_runtime.h"

namespace hm::frontend {
namespace {

struct Shape {
    const char* name;
    int width, height;
    // The short side of the smallest device of that shape, in density-independent pixels: a phone
    // for the wide shapes, a small tablet for 4:3 and 16:10. It gives the density that screen has.
    float shortSideDp;
    SafeInsets insets{};
};

const Shape kShapes[] = {
    {"4:3 small", 800, 600, 600},
    {"4:3 tablet", 2048, 1536, 600},
    {"16:10", 2560, 1600, 600},
    {"16:9 small", 800, 450, 360},
    {"16:9 4K", 3840, 2160, 360},
    {"20:9 small", 800, 360, 360},
    {"20:9 phone", 2400, 1080, 360},
    {"21:9", 2520, 1080, 360},
    {"21:9 4K", 3840, 1646, 360},
    // A phone held with its notch on the left, rounded corners all round.
    {"20:9 notch", 2400, 1080, 360, {120, 0, 40, 24}},
    // A phone's browser: 844 x 390 CSS pixels at a pixel ratio of 2.
    {"browser phone", 1688, 780, 390},
};

UiSpace SpaceOf(const Shape& s) {
    return UiSpace::For({s.width, s.height, s.insets, static_cast<float>(s.height) / s.shortSideDp});
}

bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouching = 0.5f;  // rectangles that share an edge do not overlap
    return a.x + kTouching < b.Right() && b.x + kTouching < a.Right() && a.y + kTouching < b.Bottom() &&
           b.y + kTouching < a.Bottom();
}

bool Within(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.Right() <= outer.Right() + kSlack && inner.Bottom() <= outer.Bottom() + kSlack;
}

std::string NameOf(const SceneFrame& f, const Hotspot& h) {
    auto w = f.widgets.find(h.id);
    if (w == f.widgets.end() || !w->second.target) return "?";
    return w->second.target->gameObject().name();
}

bool IsCover(const SceneFrame& f, const Hotspot& h) {
    auto w = f.widgets.find(h.id);
    return w != f.widgets.end() && w->second.kind == Widget::Kind::Cover;
}

// What a finger can reach: every pressable area that no panel drawn after it hides. One that a
// panel hides in part is a fault of its own: the player sees it and misses it.
std::vector<const Hotspot*> Reachable(const SceneFrame& f, const std::string& where) {
    std::vector<const Hotspot*> out;
    for (size_t i = 0; i < f.hotspots.size(); ++i) {
        const Hotspot& h = f.hotspots[i];
        // A panel parked off the screen (slid away) is out of reach.
        if (IsCover(f, h) || !Overlap(h.rect, f.space.screen)) continue;
        const Hotspot* over = nullptr;
        for (size_t j = i + 1; j < f.hotspots.size() && !over; ++j)
            if (IsCover(f, f.hotspots[j]) && Overlap(f.hotspots[j].rect, h.rect)) over = &f.hotspots[j];
        if (!over) {
            out.push_back(&h);
            continue;
        }
        EXPECT_TRUE(Within(h.rect, over->rect))
            << where << ": '" << NameOf(f, h) << "' is partly under '" << NameOf(f, *over) << "'";
    }
    return out;
}

// The game's font as the renderer loads it, icons and all.
const Font& GameFont() {
    static const std::unique_ptr<Font> font = [] {
        std::string error;
        std::unique_ptr<Font> f = Font::Load(HAULMARK_DEFAULT_FONT, &error);
        if (!f) throw std::runtime_error(error);
        if (!f->AddIcons(HAULMARK_ICON_FONT, &error)) throw std::runtime_error(error);
        return f;
    }();
    return *font;
}

// A label at the size the renderer draws it: shrunk to fit its box, as far as it may shrink.
void ExpectTextFitsItsBox(const UiItem& item, const std::string& where) {
    constexpr float kSlack = 0.5f;
    const TextStyle& style = item.textStyle;
    const Rect& box = item.rect;
    const float size =
        GameFont().FitSize(item.text, style.size, {box.w, box.h}, style.wrap, style.smallestScale);
    const TextLayout drawn = GameFont().Layout(item.text, size, style.wrap ? box.w : 0.0f);
    EXPECT_LE(drawn.Width(), box.w + kSlack) << where << ": '" << item.text << "' is " << drawn.Width()
                                             << " wide at size " << size << " in a box " << box.w << " wide";
    if (style.wrap && drawn.lines.size() > 1) {
        EXPECT_LE(drawn.Height(), box.h + kSlack)
            << where << ": '" << item.text << "' takes " << drawn.lines.size() << " lines, " << drawn.Height()
            << " high in a box " << box.h << " high";
    }
}

// Where a label's letters are drawn: its lines at the size it is drawn, placed in its box as it
// aligns them, each line's letters an em high in the middle of its line's height.
Rect InkOf(const UiItem& item) {
    const TextStyle& style = item.textStyle;
    const Rect& box = item.rect;
    const float size =
        GameFont().FitSize(item.text, style.size, {box.w, box.h}, style.wrap, style.smallestScale);
    const TextLayout drawn = GameFont().Layout(item.text, size, style.wrap ? box.w : 0.0f);
    const float w = drawn.Width(), h = drawn.Height();
    auto place = [](float from, float room, float used, int align) {
        return align == 0 ? from : align == 1 ? from + (room - used) / 2 : from + room - used;
    };
    const float gap = std::max(0.0f, (drawn.lineHeight - size) / 2);
    return {place(box.x, box.w, w, static_cast<int>(style.horizontal)),
            place(box.y, box.h, h, static_cast<int>(style.vertical)) + gap, w, h - 2 * gap};
}

// A panel as solid as `alpha` at least, square to the screen.
bool Shows(const UiItem& item, float alpha) {
    return item.kind == UiItemKind::Panel && item.color.a >= alpha && item.rotation.radians == 0;
}

// A label that a panel drawn after it hides in part is cut for the player (a pop-up over a title):
// it stands clear of every panel drawn over it, or wholly under one, as a screen under another is.
// And one that runs over the edge of a plate or button under it (a rating's caption half off its
// plate, an amount wider than its tile) reads as misplaced: it lies wholly on each one it touches,
// unless that one is itself hidden under another.
void ExpectNoLabelIsCutByAPanel(const SceneFrame& f, const std::string& where) {
    constexpr float kHides = 0.5f;  // a fainter panel lets the letters show through
    constexpr float kPlate = 0.3f;  // a fainter one is a tint, not a shape the eye follows
    for (size_t i = 0; i < f.ui.size(); ++i) {
        const UiItem& label = f.ui[i];
        if (label.kind != UiItemKind::Text || label.text.empty() || label.rotation.radians != 0) continue;
        const Rect ink = InkOf(label);
        std::vector<const UiItem*> over;
        for (size_t j = i + 1; j < f.ui.size(); ++j)
            if (Shows(f.ui[j], kHides) && Overlap(ink, f.ui[j].rect)) over.push_back(&f.ui[j]);
        const bool hidden =
            std::any_of(over.begin(), over.end(), [&](const UiItem* p) { return Within(ink, p->rect); });
        if (!hidden && !over.empty())
            ADD_FAILURE() << where << ": '" << label.text << "' is cut by '"
                          << (over[0]->object ? over[0]->object->name() : "?") << "' drawn over it";
        for (size_t j = 0; j < i; ++j) {
            const UiItem& panel = f.ui[j];
            if (!Shows(panel, kPlate) || !Overlap(ink, panel.rect) || Within(ink, panel.rect)) continue;
            const bool covered =
                std::any_of(f.ui.begin() + static_cast<std::ptrdiff_t>(j) + 1,
                            f.ui.begin() + static_cast<std::ptrdiff_t>(i),
                            [&](const UiItem& c) { return Shows(c, kHides) && Within(panel.rect, c.rect); });
            if (!covered)
                ADD_FAILURE() << where << ": '" << label.text << "' runs over the edge of '"
                              << (panel.object ? panel.object->name() : "?") << "' under it";
        }
    }
}

// The screen as it stands, at every shape.
void ExpectFitsEveryShape(runtime::Runtime& rt, const std::string& screen) {
    for (const Shape& shape : kShapes) {
        const UiSpace space = SpaceOf(shape);
        const SceneFrame f = CollectScene(rt, space);
        const std::vector<const Hotspot*> reach = Reachable(f, screen + " at " + shape.name);
        const float fingertip = space.TouchTarget() - 0.01f;
        for (const UiItem& item : f.ui) {
            if (item.kind != UiItemKind::Text) continue;
            EXPECT_GE(item.textStyle.size * item.textStyle.smallestScale, space.LegibleText() - 0.01f)
                << screen << " at " << shape.name << ": '" << item.text << "' may shrink below legible";
            ExpectTextFitsItsBox(item, screen + " at " + shape.name);
        }
        ExpectNoLabelIsCutByAPanel(f, screen + " at " + shape.name);
        for (size_t i = 0; i < reach.size(); ++i) {
            const Hotspot& a = *reach[i];
            const std::string where = screen + " at " + shape.name + ": '" + NameOf(f, a) + "'";
            EXPECT_TRUE(Within(a.rect, space.safe)) << where << " leaves the safe area";
            EXPECT_TRUE(a.rect.w >= fingertip && a.rect.h >= fingertip)
                << where << " is smaller than a fingertip";
            for (size_t j = i + 1; j < reach.size(); ++j) {
                const Hotspot& b = *reach[j];
                // Two looks of one control (on and off) stand in one place, and only one shows at a time.
                if (a.rect == b.rect) continue;
                EXPECT_FALSE(Overlap(a.rect, b.rect)) << where << " overlaps '" << NameOf(f, b) << "'";
            }
        }
    }
}

bool Presses(const GameObject& obj) {
    return obj.GetComponent<Button>() || obj.GetComponent<SpriteWidget>() || obj.GetComponent<Slider>();
}

bool HoldsSomethingToPress(const GameObject& obj) {
    if (Presses(obj)) return true;
    for (const GameObject* c : obj.children())
        if (HoldsSomethingToPress(*c)) return true;
    return false;
}

// Hidden panels with something to press, each shown in turn in place of the screens beside it for
// a frame, so that what it holds shows as the game shows it, then checked and hidden again.
void ExpectEveryPanelFits(runtime::Runtime& rt, const std::string& scene) {
    std::vector<GameObject*> panels;
    std::function<void(GameObject&)> find = [&](GameObject& obj) {
        const Image* face = obj.GetComponent<Image>();
        if (!obj.activeSelf() && face && !Presses(obj) && HoldsSomethingToPress(obj)) {
            panels.push_back(&obj);
            return;
        }
        for (GameObject* c : obj.children()) find(*c);
    };
    for (Canvas* canvas : FindObjectsOfType<Canvas>(true))
        if (!canvas->gameObject().parent()) find(canvas->gameObject());
    for (GameObject* panel : panels) {
        std::vector<GameObject*> shown;
        for (GameObject* up = panel->parent(); up; up = up->parent())
            if (!up->activeSelf()) {
                up->SetActive(true);
                shown.push_back(up);
            }
        panel->SetActive(true);
        shown.push_back(panel);
        // A panel replaces the screens beside it, as opening a menu screen or pausing does.
        std::vector<GameObject*> hidden;
        for (GameObject* sibling : panel->parent() ? panel->parent()->children() : std::vector<GameObject*>{})
            if (sibling != panel && sibling->activeSelf() && sibling->GetComponent<UIRect>()) {
                sibling->SetActive(false);
                hidden.push_back(sibling);
            }
        rt.RunFrame();
        ExpectFitsEveryShape(rt, scene + " with '" + panel->name() + "'");
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) (*it)->SetActive(false);
        for (GameObject* sibling : hidden) sibling->SetActive(true);
    }
}

class ScreenFit : public ::testing::Test {
  protected:
    // A city level open on its objective, after the tutorial.
    General* OpenCityLevel(int level) {
        rt_.Launch();
        PreferenceStore::SetInt("Tutorial", 1);
        PreferenceStore::SetInt("LeveL", level);
        ModeSelection::ModeSelected = 1;
        rt_.LoadNow(2);
        rt_.RunFrame();
        return General::Instance();
    }

    hm::testing::TempFolder folder_;
    runtime::Runtime rt_{hm::testing::QuietHeadless(folder_)};
};

TEST_F(ScreenFit, TheStartAndMenuScenesAndEveryPanelInThem) {
    rt_.Launch();
    rt_.RunFrame();
    ExpectFitsEveryShape(rt_, "start scene");
    ExpectEveryPanelFits(rt_, "start scene");
    PreferenceStore::SetInt("Consent", 1);
    rt_.LoadNow(1);
    hm::testing::RunFrames(rt_, 60);  // the daily bonus has slid in
    ExpectFitsEveryShape(rt_, "menu");
    ExpectEveryPanelFits(rt_, "menu");
}

TEST_F(ScreenFit, TheDrivingHudInEachControlSchemeAndEveryGameplayPanel) {
    General* g = OpenCityLevel(3);
    ExpectFitsEveryShape(rt_, "objective");
    g->ContinueButton();
    g->EngineStartButton();
    for (auto [scheme, choose] :
         {std::pair{"buttons", &General::ButtonsControl}, std::pair{"tilt", &General::TiltControl},
          std::pair{"steering wheel", &General::SteerControl}}) {
        (g->*choose)();
        hm::testing::RunFrames(rt_, 2);
        ExpectFitsEveryShape(rt_, std::string("driving HUD with ") + scheme);
    }
    ExpectEveryPanelFits(rt_, "gameplay");
}

// The first win of level 2 gives a tanker: its pop-up shows over the level-complete panel.
TEST_F(ScreenFit, TheLevelCompletePanelUnderTheNewTankerPopUp) {
    General* g = OpenCityLevel(2);
    g->ContinueButton();
    g->_GameComplete = true;
    for (int frame = 0; frame < 600 && !g->CompletePanelButtons->activeInHierarchy(); ++frame) rt_.RunFrame();
    ASSERT_TRUE(g->congratsPanel->activeInHierarchy() && g->CompletePanelButtons->activeInHierarchy());
    ExpectFitsEveryShape(rt_, "level complete with the new tanker");
}

}  // namespace
}  // namespace hm::frontend
