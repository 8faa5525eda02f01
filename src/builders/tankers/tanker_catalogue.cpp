/*
 * Turns the catalogue's JSON text into checked paints, tankers and a trailer. ParseCatalogue
 * parses the text, wraps the root in an Entry and walks it section by section; the small Read
 * helpers each convert one key and report a bad value through Fail on the entry concerned, so the
 * message points at the offending place. Tankers and the trailer share ReadRig and differ in the
 * coupling key and the axle rule. GameCatalogue parses nothing and hands out the catalogue held in
 * the game's content.
 */
#include "builders/tankers/tanker_catalogue.h"

#include <set>

#include "builders/world/json_entry.h"
#include "builders/world/world_load.h"

namespace tankers {
namespace {
using world::Entry;

// Read in both directions: ParseCatalogue looks up the cab by its text and CabName finds the text
// by cab, so a new cab needs one row here.
constexpr std::initializer_list<std::pair<const char*, Cab>> kCabs = {{"cab-over", Cab::CabOver},
                                                                      {"bonnet", Cab::Bonnet}};

// Both ends are allowed: 0 and 1 pass, 1.01 fails.
float Fraction(const Entry& e, const char* key) {
    const float v = e.Num(key);
    if (v < 0 || v > 1) e.At(key).Fail("must lie between 0 and 1");
    return v;
}

hm::Color ReadColor(const Entry& e, const char* key) {
    const std::vector<float> rgb = e.Numbers(key, 3);
    for (float c : rgb)
        if (c < 0 || c > 1) e.At(key).Fail("each of red, green and blue must lie between 0 and 1");
    // Alpha is fixed at 1, so the file cannot make a paint or body see-through.
    return {rgb[0], rgb[1], rgb[2], 1};
}

hm::Vec3 ReadPoint(const Entry& e, const char* key) {
    const std::vector<float> p = e.Numbers(key, 3);
    return {p[0], p[1], p[2]};
}

// Axles front to back; `steered` asks for one ahead of the middle (the tractor's front axle).
std::vector<float> ReadAxles(const Entry& e, bool steered) {
    std::vector<float> axles = e.Numbers("axles");
    // Positions must fall strictly, so 2, -1, -2.3 passes while 2, -1, -1 fails on the equal pair.
    // That order lets front() and back() below stand for the foremost and rearmost axle.
    for (size_t i = 1; i < axles.size(); ++i)
        if (axles[i] >= axles[i - 1])
            e.At("axles").Fail("axles go front to back, each behind the one before");
    if (steered && (axles.size() < 2 || axles.front() <= 0 || axles.back() >= 0))
        e.At("axles").Fail("a tractor needs a steered axle ahead of its middle and a driven one behind it");
    if (!steered && axles.front() >= 0) e.At("axles").Fail("a trailer's axles stand behind its middle");
    return axles;
}

// The caller names the coupling key, "hitch" for a tanker and "kingpin" for the trailer; both end
// up in rig.coupling.
hm::RigShape ReadRig(const Entry& e, const char* coupling, bool steered) {
    hm::RigShape rig;
    rig.mass = e.Positive("mass");
    rig.axles = ReadAxles(e, steered);
    rig.track = e.Positive("track");
    rig.wheelRadius = e.Positive("wheelRadius");
    rig.coupling = ReadPoint(e, coupling);
    return rig;
}

// The list under `key`, which must hold `count` entries ("7 paints, the garage offers 8").
std::vector<Entry> Exactly(const Entry& top, const char* key, size_t count, const char* why) {
    std::vector<Entry> items = top.Items(key, world::limits::kCatalogueEntries, key, "in the catalogue");
    if (items.size() != count)
        top.At(key).Fail(std::to_string(items.size()) + " " + key + ", " + why + " " + std::to_string(count));
    return items;
}

}  // namespace

const char* CabName(Cab cab) {
    // The table is searched by value; a cab without a row gives "?" rather than null, so the
    // result can be printed as it is.
    for (auto& [n, c] : kCabs)
        if (c == cab) return n;
    return "?";
}

Catalogue ParseCatalogue(std::string_view text, const std::string& file) {
    const world::json j = world::Parse(text, file);
    const Entry top(j, "", file);
    top.Keys({"paints", "tankers", "trailer"});
    Catalogue c;

    const std::vector<Entry> paints = Exactly(top, "paints", kPaintCount, "the garage offers");
    std::set<std::string> paintNames;
    for (const Entry& item : paints) {
        item.Keys({"name", "color"});
        Paint p{item.Str("name"), ReadColor(item, "color")};
        // insert().second is false when the name is already in the set. The set keeps its own
        // copy, so moving p away afterwards does not disturb later checks.
        if (!paintNames.insert(p.name).second) item.Fail("a second paint named \"" + p.name + "\"");
        c.paints.push_back(std::move(p));
    }

    const std::vector<Entry> tankers = Exactly(top, "tankers", kTankerCount, "the garage shows");
    std::set<std::string> names;
    for (const Entry& item : tankers) {
        item.Keys({"name", "price", "speed", "weight", "engine", "body", "cab", "axles", "track",
                   "wheelRadius", "hitch", "mass"});
        Tanker t;
        t.name = item.Str("name");
        // From here on faults go through e, which carries the tanker's name as well as its
        // position; the name therefore has to be read first.
        const Entry e = item.Named("(\"" + t.name + "\")");
        if (!names.insert(t.name).second)
            e.Fail("a second tanker of that name (the name is its ownership key)");
        t.price = e.Int("price");
        if (t.price < 0) e.At("price").Fail("must not be below 0");
        t.speed = Fraction(e, "speed");
        t.weight = Fraction(e, "weight");
        t.engine = Fraction(e, "engine");
        t.body = ReadColor(e, "body");
        t.cab = e.Choice("cab", kCabs);
        t.rig = ReadRig(e, "hitch", true);
        // File order becomes the index, which is the tanker number, so reordering the file
        // renumbers the tankers.
        c.tankers.push_back(std::move(t));
    }

    const Entry trailer = top.At("trailer");
    trailer.Keys({"axles", "idlerAxle", "track", "wheelRadius", "kingpin", "mass"});
    c.trailer.rig = ReadRig(trailer, "kingpin", false);
    c.trailer.idlerAxle = trailer.Num("idlerAxle");
    // ReadAxles has put the foremost axle first, so comparing with front() covers them all: with
    // axles at -3 and -4.3, an idler at -1.7 passes and one at -3 fails.
    if (c.trailer.idlerAxle <= c.trailer.rig.axles.front())
        trailer.At("idlerAxle").Fail("the idler axle stands ahead of the other axles");
    return c;
}

const Catalogue& GameCatalogue() {
    return world::GameContent().tankers;
}

}  // namespace tankers
