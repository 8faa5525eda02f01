// The checks that keep the level file playable: 34 levels in order with their mode and reward,
// goal chains whose zone classes fit their sites and hand over in order, zones the rig fits into,
// and a road from the start through each goal that never turns back.
#include <algorithm>

#include "builders/world/check_faults.h"
#include "state/saved_progress.h"

namespace world {
namespace {
using namespace checks;

bool IsOneOf(int level, std::initializer_list<int> list) {
    return std::find(list.begin(), list.end(), level) != list.end();
}

// The levels in which the class's Fill Now button works (its own level lists).
bool FillWorks(ZoneClass c, int level) {
    if (c == ZoneClass::FinalColliderScript)
        return IsOneOf(level, {2, 3, 5, 6, 8, 12, 13, 15, 16, 17, 18, 22, 23, 26, 27, 28, 30, 31, 32, 33});
    if (c == ZoneClass::LevelNineScript) return IsOneOf(level, {9, 17});
    return true;
}

bool ClassFitsSite(ZoneClass c, SiteKind k) {
    switch (c) {
        case ZoneClass::TutScript:
        case ZoneClass::LevelFiveScript:
            return k == SiteKind::TrailerYard;
        case ZoneClass::FinalColliderScript:
        case ZoneClass::LevelNineScript:
            return k == SiteKind::Station || k == SiteKind::Construction || k == SiteKind::Tunnel ||
                   k == SiteKind::OilBase;
        case ZoneClass::LastLevelScript:
            return k == SiteKind::Parking || k == SiteKind::TestingArea || k == SiteKind::OilBase;
    }
    return false;
}

bool HitchesTrailer(ZoneClass c) {
    return c == ZoneClass::TutScript || c == ZoneClass::LevelFiveScript;
}
bool HandsOver(ZoneClass c) {
    return c == ZoneClass::LevelFiveScript || c == ZoneClass::LevelNineScript;
}

// The longest route a level may ask for: about three and a half minutes at city speeds, well
// inside the timer's five and a half.
constexpr float kLongestRouteMetres = 2400;

void CheckGoals(const Content& c, const Level& l, const std::string& entry, const Faults& f) {
    const World& w = c.WorldOf(l);
    if (l.goals.empty()) f.Fail(entry, "no goals");
    bool withTrailer = l.hitched;
    for (size_t i = 0; i < l.goals.size(); ++i) {
        const Goal& g = l.goals[i];
        const std::string ge = entry + "." + Indexed("goals", i);
        const Site* s = w.FindSite(g.zone);
        if (!s) f.Fail(ge, "zone " + Quote(g.zone) + " is not a site of the " + w.name + " world");
        const char* cls = ZoneClassName(g.zoneClass);
        if (!ClassFitsSite(g.zoneClass, s->kind))
            f.Fail(ge,
                   std::string(cls) + " cannot stand at " + Quote(g.zone) + ", a " + SiteKindName(s->kind));
        const bool last = i + 1 == l.goals.size();
        if (HandsOver(g.zoneClass) && last)
            f.Fail(ge, std::string(cls) + " hands over, but no goal follows it");
        if (!HandsOver(g.zoneClass) && !last)
            f.Fail(ge, std::string(cls) + " ends the level, but goals follow it");
        if (g.zoneClass == ZoneClass::LevelNineScript &&
            l.goals[i + 1].zoneClass != ZoneClass::LastLevelScript)
            f.Fail(ge, "LevelNineScript hands over to a parking zone (LastLevelScript)");
        if (!FillWorks(g.zoneClass, l.number))
            f.Fail(ge, std::string(cls) + " does not wire its Fill Now button in level " +
                           std::to_string(l.number));
        if (HitchesTrailer(g.zoneClass)) {
            if (withTrailer) f.Fail(ge, "the tanker already has its trailer");
            if (s->trailer != l.trailer)
                f.Fail(ge, "the yard holds the " + s->trailer + " trailer, the level needs the " +
                               (l.trailer.empty() ? std::string("(none)") : l.trailer) + " trailer");
        }
        const RigSize rig = withTrailer ? kTankerWithTrailer : kTankerOnly;
        if (s->width < rig.width + 1 || s->length < rig.length + 2)
            f.Fail(ge, "zone " + Quote(g.zone) + " is too small for the tanker" +
                           (withTrailer ? " with its trailer" : ""));
        if (HitchesTrailer(g.zoneClass)) withTrailer = true;
    }
}

void CheckRoute(const Content& c, const Level& l, const std::string& entry, const Faults& f) {
    const World& w = c.WorldOf(l);
    const std::string se = entry + ".start";
    const RoadEdge& e = NeedEdge(w, f, se, l.start.node, l.start.toward);
    NeedRoom(w, f, se, e, l.start.along, 0, 0);
    if (l.start.reverse && w.FindSite(l.goals.front().zone)->node != l.start.node)
        f.Fail(se, "a reversing start backs into its first zone, which stands at " + Quote(l.start.node));
    // A forward start joins the road at the node ahead and must not turn back; nor may the tanker
    // turn back on leaving a zone that hands over: a rig with a trailer cannot turn on the spot.
    std::string from = l.start.reverse ? l.start.node : l.start.toward;
    std::string behind = l.start.reverse ? "" : l.start.node;
    float length =
        l.start.reverse ? 0 : Distance(StartPose(w, l.start).position, NodePosition(*w.FindNode(from)));
    for (size_t i = 0; i < l.goals.size(); ++i) {
        const std::string ge = entry + "." + Indexed("goals", i);
        const Site& s = *w.FindSite(l.goals[i].zone);
        auto route = ShortestRoute(w, from, s.node);
        if (!route) f.Fail(ge, "no road leads from " + Quote(from) + " to zone " + Quote(l.goals[i].zone));
        if (route->size() > 1 && (*route)[1] == behind)
            f.Fail(ge,
                   "the shortest road to zone " + Quote(l.goals[i].zone) + " turns back at " + Quote(from));
        length += RouteLength(w, *route);
        behind = route->size() > 1 ? (*route)[route->size() - 2] : behind;
        from = s.node;
    }
    if (length > kLongestRouteMetres)
        f.Fail(entry, "the route is " + std::to_string(static_cast<int>(length)) +
                          " m, longer than the timer allows");
}

}  // namespace

void CheckLevels(const Content& c, const std::string& file) {
    const Faults f(file);
    if (c.levels.size() != kLevelCount)
        f.Fail("levels",
               std::to_string(c.levels.size()) + " levels, the game has " + std::to_string(kLevelCount));
    for (size_t i = 0; i < c.levels.size(); ++i) {
        const Level& l = c.levels[i];
        const std::string entry = Indexed("levels", i);
        const int expected = static_cast<int>(i) + 1;
        if (l.number != expected)
            f.Fail(entry, "level " + std::to_string(l.number) + " where level " + std::to_string(expected) +
                              " belongs");
        const int mode = l.number <= kLastCityLevel ? 1 : 2;
        if (l.mode != mode)
            f.Fail(entry, "mode " + std::to_string(l.mode) + ", level " + std::to_string(l.number) +
                              " is mode " + std::to_string(mode));
        if (l.reward != LevelWinCash(l.number))
            f.Fail(entry, "reward " + std::to_string(l.reward) + ", a win of this level pays " +
                              std::to_string(LevelWinCash(l.number)));
        if (l.hitched && l.trailer.empty()) f.Fail(entry, "hitched, but names no trailer");
        CheckGoals(c, l, entry, f);
        CheckRoute(c, l, entry, f);
    }
}

}  // namespace world
