// The world and level files as shipped validate, and each kind of broken file is stopped with an
// error naming the file and the entry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

#include "builders/world/world_geometry.h"
#include "builders/world/world_load.h"

namespace {
using nlohmann::json;

// Reads a shipped file as JSON that the test can edit. The name has to begin with "content/":
// those 8 characters are skipped, since HAULMARK_CONTENT_DIR already stands for that folder, so
// "content/worlds/city.json" is read from "worlds/city.json" inside it. A file that cannot be
// opened makes the parse throw.
json ReadJson(const char* name) {
    std::ifstream in(std::string(HAULMARK_CONTENT_DIR) + "/" + (name + std::string("content/").size()));
    return json::parse(in);
}

// One editable copy of the four content files. They are read again for each object made, so what
// one case breaks does not reach the next.
struct Files {
    json city = ReadJson(world::kCityFile);
    json offroad = ReadJson(world::kOffroadFile);
    json levels = ReadJson(world::kLevelsFile);
    json tankers = ReadJson(tankers::kTankersFile);
};

// Turns the outcome of a load into one string to compare: the LoadError's message, or "(loaded)"
// when nothing was thrown. An exception of another type passes through and fails the test.
std::string LoadError(const Files& f) {
    try {
        // The edited JSON is written back to text so that it passes through the same parser and
        // checks as file contents. The order is city, off-road, levels, tankers.
        world::ParseContent(f.city.dump(), f.offroad.dump(), f.levels.dump(), f.tankers.dump());
    } catch (const world::LoadError& e) {
        return e.what();
    }
    return "(loaded)";
}

TEST(WorldFiles, TheShippedFilesValidate) {
    const world::Content c = world::LoadContent(HAULMARK_CONTENT_DIR);
    EXPECT_EQ(c.levels.size(), 34u);
    // Two calls give the same address: the game's content is one object that callers may share by
    // reference, not a fresh load per call.
    EXPECT_EQ(&world::GameContent(), &world::GameContent());
}

// Checks the computed start pose against the two nodes named by the level's start: the one it
// starts from and the one it heads toward.
TEST(WorldFiles, EveryLevelStartsOnTheRoadFacingAlongIt) {
    const world::Content c = world::LoadContent(HAULMARK_CONTENT_DIR);
    for (const world::Level& l : c.levels) {
        const world::World& w = c.WorldOf(l);
        const world::Pose p = world::StartPose(w, l.start);
        const hm::Vec3 a = world::NodePosition(*w.FindNode(l.start.node));
        const hm::Vec3 b = world::NodePosition(*w.FindNode(l.start.toward));
        // The start lies on the piece of road between the two nodes, within a centimetre, and not
        // on its extension beyond either end.
        EXPECT_LT(world::DistanceToSegment(p.position, a, b), 0.01f) << "level " << l.number;
        // The angles are compared as plain numbers, so a pose giving 360 degrees where YawFrom
        // gives 0 would fail, although both face the same way.
        EXPECT_NEAR(p.yawDegrees, world::YawFrom(a, b), 0.01f) << "level " << l.number;
    }
}

// One row of the table below: a single edit to the shipped files and the message it must cause.
struct Broken {
    // Becomes the test's name, so it may hold only letters, digits and underscores and must differ
    // from the other rows' names.
    const char* what;
    // Must leave the files such that the expected error is the first one met, as a load reports
    // one error and stops.
    std::function<void(Files&)> breakIt;
    // The whole message, compared exactly, including the file's prefix.
    std::string error;
};

class BrokenFiles : public testing::TestWithParam<Broken> {};

TEST_P(BrokenFiles, NameTheFileAndTheEntry) {
    Files f;
    // Breaks the fresh copy before it is loaded; the files on disk stay as they are.
    GetParam().breakIt(f);
    EXPECT_EQ(LoadError(f), GetParam().error);
}

// The prefixes carry the content path as the messages give it, whatever folder the files were
// really read from.
const std::string kLevels = "content/levels/levels.json: ";
const std::string kCity = "content/worlds/city.json: ";
const std::string kOffroad = "content/worlds/offroad.json: ";
const std::string kTankers = "content/tankers/tankers.json: ";

// The rows edit the shipped files, so their indexes and some counts depend on what is shipped:
// inserting an edge ahead of edges[62], for example, moves the street that the parking row means.
// Indexes count from 0 and levels from 1, so levels[24] is level 25. Where an error comes from two
// files disagreeing, the message may name a file other than the edited one.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenFiles,
    testing::Values(
        Broken{"zone_not_a_site",
               [](Files& f) { f.levels["levels"][8]["goals"][1]["zone"] = "refinery_parkin"; },
               kLevels + "levels[8].goals[1]: zone \"refinery_parkin\" is not a site of the city world"},
        Broken{"offroad_zone_in_city",
               [](Files& f) { f.levels["levels"][1]["goals"][0]["zone"] = "petrol_1"; },
               kLevels + "levels[1].goals[0]: zone \"petrol_1\" is not a site of the city world"},
        Broken{"unknown_zone_class",
               [](Files& f) { f.levels["levels"][3]["goals"][0]["class"] = "LastLevelScrpt"; },
               kLevels +
                   "levels[3].goals[0].class: \"LastLevelScrpt\" is not one of TutScript, LevelFiveScript, "
                   "FinalColliderScript, LevelNineScript, LastLevelScript"},
        Broken{"misspelt_key", [](Files& f) { f.levels["levels"][0]["goall"] = json::array(); },
               kLevels + "levels[0]: unknown key \"goall\""},
        Broken{"missing_start", [](Files& f) { f.levels["levels"][6].erase("start"); },
               kLevels + "levels[6]: missing \"start\""},
        Broken{"level_missing", [](Files& f) { f.levels["levels"].erase(33); },
               kLevels + "levels: 33 levels, the game has 34"},
        Broken{"levels_out_of_order",
               [](Files& f) { std::swap(f.levels["levels"][2], f.levels["levels"][3]); },
               kLevels + "levels[2]: level 4 where level 3 belongs"},
        Broken{"wrong_mode", [](Files& f) { f.levels["levels"][24]["mode"] = 1; },
               kLevels + "levels[24]: mode 1, level 25 is mode 2"},
        Broken{"wrong_reward", [](Files& f) { f.levels["levels"][0]["reward"] = 1; },
               kLevels + "levels[0]: reward 1, a win of this level pays 2000"},
        Broken{"class_at_wrong_site",
               [](Files& f) { f.levels["levels"][4]["goals"][0]["class"] = "FinalColliderScript"; },
               kLevels +
                   "levels[4].goals[0]: FinalColliderScript cannot stand at \"yard_diesel\", a trailer_yard"},
        Broken{"hand_over_to_nothing", [](Files& f) { f.levels["levels"][4]["goals"].erase(1); },
               kLevels + "levels[4].goals[0]: LevelFiveScript hands over, but no goal follows it"},
        Broken{"goal_after_the_end",
               [](Files& f) {
                   // The added goal is valid JSON with a site and a class, but it follows a
                   // LastLevelScript goal. The error is placed at goals[0], the one that ends the
                   // level, and not at the goal added after it.
                   f.levels["levels"][3]["goals"].push_back(
                       {{"zone", "station_2"}, {"class", "FinalColliderScript"}});
               },
               kLevels + "levels[3].goals[0]: LastLevelScript ends the level, but goals follow it"},
        Broken{
            "fill_button_not_wired",
            [](Files& f) {
                // Replaces the goal rather than adding one, so that no order rule is broken and
                // only the class is wrong for level 4.
                f.levels["levels"][3]["goals"][0] = {{"zone", "station_2"}, {"class", "FinalColliderScript"}};
            },
            kLevels + "levels[3].goals[0]: FinalColliderScript does not wire its Fill Now button in level 4"},
        Broken{
            "wrong_trailer", [](Files& f) { f.levels["levels"][4]["trailer"] = "crude"; },
            kLevels +
                "levels[4].goals[0]: the yard holds the diesel trailer, the level needs the crude trailer"},
        Broken{"zone_too_small_for_the_trailer",
               [](Files& f) {
                   // The site is found by its id and changed in place through the reference. The
                   // edit is in the city file, yet the error names the goal in the levels file,
                   // because whether 12 is too short depends on the trailer that the level brings
                   // there.
                   for (json& s : f.city["sites"])
                       if (s["id"] == "construction_delivery") s["length"] = 12;
               },
               kLevels + "levels[4].goals[1]: zone \"construction_delivery\" is too small for the tanker "
                         "with its trailer"},
        Broken{"no_road_to_the_goal",
               [](Files& f) {
                   // Takes away the edge written from "e2" to "petrol_1", which leaves the goal
                   // with no way to reach it. The ends are compared in the order the file gives
                   // them, so an edge written the other way round would not be found.
                   json& edges = f.offroad["edges"];
                   for (size_t i = 0; i < edges.size(); ++i)
                       if (edges[i]["from"] == "e2" && edges[i]["to"] == "petrol_1") edges.erase(i);
               },
               kLevels + "levels[25].goals[0]: no road leads from \"oil_base_drop\" to zone \"petrol_1\""},
        Broken{"route_turns_back",
               [](Files& f) {
                   // The start faces "ref_hub" from "j_ref". A road to "station_4" does exist, but
                   // the shortest one would have the rig turn round at "ref_hub", so the direction
                   // of the start counts as well as its place.
                   f.levels["levels"][1]["start"] = {{"node", "j_ref"}, {"toward", "ref_hub"}, {"along", 30}};
               },
               kLevels +
                   "levels[1].goals[0]: the shortest road to zone \"station_4\" turns back at \"ref_hub\""},
        Broken{"start_off_the_road", [](Files& f) { f.levels["levels"][1]["start"]["along"] = 500; },
               kLevels + "levels[1].start: needs 0 m of the 100 m road around 500 m"},
        Broken{"edge_to_unknown_node", [](Files& f) { f.city["edges"][0]["to"] = "nowhere"; },
               kCity + "edges[0]: node \"nowhere\" is not a node of the city world"},
        Broken{"building_on_a_road",
               [](Files& f) {
                   // The new building goes to the end of the list, so its index equals the number
                   // of shipped buildings, 290. Adding or removing a building in the city file
                   // changes the index expected here.
                   f.city["buildings"].push_back(
                       {{"x", 100}, {"z", 200}, {"width", 20}, {"depth", 20}, {"height", 10}});
               },
               kCity + "buildings[290]: stands on the road from \"g01\" to \"g11\""},
        Broken{"zones_overlap",
               [](Files& f) {
                   // Widening one site makes two zones collide. The message gives one of the pair
                   // by its index and the other by its id.
                   for (json& s : f.city["sites"])
                       if (s["id"] == "refinery_testing") s["width"] = 130;
               },
               kCity + "sites[12]: zone overlaps the zone of \"refinery_parking\""},
        Broken{"traffic_through_a_zone",
               [](Files& f) {
                   // Leads the loop in from the street, over the station's own node and out again,
                   // so its path crosses the goal zone.
                   f.city["traffic"][0]["nodes"] = {"station_1_a", "station_1_in", "station_1",
                                                    "station_1_out", "station_1_b"};
               },
               kCity + "traffic[0]: drives through the zone at \"station_1\""},
        Broken{"traffic_by_cars_and_density", [](Files& f) { f.city["traffic"][0]["cars"] = 2; },
               kCity + "traffic[0]: gives both cars and a density: one or the other"},
        Broken{"traffic_too_dense",
               [](Files& f) {
                   // A loop may give cars or a density but not both, and that error would hide the
                   // one wanted here. The shipped loop gives a density, as the row before relies
                   // on, so this erases nothing today; it keeps the row valid if the loop is
                   // changed to a car count.
                   f.city["traffic"][0].erase("cars");
                   // 80 is above the limit of 60 cars a kilometre.
                   f.city["traffic"][0]["density"] = 80;
               },
               kCity + "traffic[0]: a density above 60 cars a kilometre leaves no room to drive"},
        // A street's parking strips leave room to drive beside them.
        Broken{"parking_leaves_no_lane", [](Files& f) { f.city["edges"][62]["parking"] = 7.5; },
               kCity + "edges[62]: its parking leaves the tanker no lane beside the parked cars"},
        Broken{"parking_in_the_tunnel", [](Files& f) { f.city["edges"][93]["parking"] = 2; },
               kCity + "edges[93]: parking only on a city street in the open"},
        Broken{"traffic_into_the_parked_cars", [](Files& f) { f.city["traffic"][0]["laneOffset"] = 6.5; },
               kCity + "traffic[0]: drives into the parked cars from \"g00\" to \"j_ref\""},
        Broken{"gate_without_room", [](Files& f) { f.city["gates"][0]["at"] = 90; },
               kCity + "gates[0]: needs 65 m of the 100 m road around 90 m"},
        Broken{"node_off_the_terrain", [](Files& f) { f.offroad["nodes"][10]["z"] = -1090; },
               kOffroad + "nodes[10]: lies outside the terrain"},
        // What the game can run.
        Broken{"too_many_cars_a_loop",
               [](Files& f) {
                   // The density has to go before a car count is set, or the loop would be refused
                   // for giving both.
                   f.city["traffic"][1].erase("density");
                   f.city["traffic"][1]["cars"] = 10000;
               },
               kCity + "traffic[1]: 10000 cars on one loop; the game runs at most 20"},
        Broken{"too_many_cars_in_the_world",
               [](Files& f) {
                   // Three loops of 20 cars are each just within the limit for one loop, but
                   // together they make 60, above the world's limit of 40. Only the sum is wrong.
                   for (int i = 0; i < 3; ++i) {
                       f.city["traffic"][i].erase("density");
                       f.city["traffic"][i]["cars"] = 20;
                   }
               },
               kCity + "traffic: 60 cars in the world; the game runs at most 40"},
        // Traffic lights stand at junctions.
        Broken{"signal_at_no_node", [](Files& f) { f.city["signals"][0] = "g99"; },
               kCity + "signals[0]: node \"g99\" is not a node of the city world"},
        Broken{"signal_on_a_plain_road", [](Files& f) { f.city["signals"][1] = "r_se"; },
               kCity + "signals[1]: \"r_se\" is no junction: 2 roads meet there"},
        Broken{"signals_twice_at_a_junction", [](Files& f) { f.city["signals"][2] = "g10"; },
               kCity + "signals[2]: \"g10\" has its lights already"},
        Broken{"too_many_pavement_walkers", [](Files& f) { f.city["pavementWalkers"] = 90; },
               kCity + "pavementWalkers: walkers a kilometre must lie between 0 and 40"},
        Broken{"too_many_pedestrians_a_crossing",
               [](Files& f) { f.city["crossings"][2]["pedestrians"] = 500; },
               kCity + "crossings[2]: 500 pedestrians on one crossing; the game runs at most 8"},
        Broken{"too_many_pedestrians_in_the_world",
               [](Files& f) {
                   // Six copies join the three shipped crossings, and all nine get 8 pedestrians,
                   // the most one crossing may have. The sum is 9 * 8 = 72, above 40. A change in
                   // the number of shipped crossings changes the 72.
                   for (int i = 0; i < 6; ++i) f.city["crossings"].push_back(f.city["crossings"][0]);
                   for (json& c : f.city["crossings"]) c["pedestrians"] = 8;
               },
               kCity + "crossings: 72 pedestrians in the world; the game runs at most 40"},
        Broken{"too_many_nodes",
               [](Files& f) {
                   // The 1000 new nodes get ids of their own, "n0" to "n999", so the case is not
                   // about repeated ids. With the 27 shipped nodes they make 1027, a number that
                   // moves with the off-road file.
                   for (int i = 0; i < 1000; ++i)
                       f.offroad["nodes"].push_back({{"id", "n" + std::to_string(i)}, {"x", 0}, {"z", 0}});
               },
               kOffroad + "nodes: 1027 nodes in the world; the game runs at most 1000"},
        Broken{"too_many_hills",
               [](Files& f) {
                   // Filling up to a size instead of adding a fixed number stops at 65, one above
                   // the limit, however many hills are shipped. There must be at least one to
                   // copy.
                   json& hills = f.offroad["terrain"]["hills"];
                   while (hills.size() <= 64) hills.push_back(hills[0]);
               },
               kOffroad + "terrain.hills: 65 hills on the terrain; the game runs at most 64"},
        Broken{"too_many_buildings",
               [](Files& f) {
                   // Stops at 2001, one above the limit, so unlike the index 290 above, this
                   // number does not depend on the shipped count.
                   while (f.city["buildings"].size() <= 2000)
                       f.city["buildings"].push_back(f.city["buildings"][0]);
               },
               kCity + "buildings: 2001 buildings in the world; the game runs at most 2000"},
        Broken{"too_many_nodes_on_a_loop",
               [](Files& f) {
                   // Repeats the loop's first node until there are 201. The count is reported, not
                   // the roads missing between a node and itself.
                   json& nodes = f.city["traffic"][0]["nodes"];
                   while (nodes.size() <= 200) nodes.push_back(nodes[0]);
               },
               kCity + "traffic[0].nodes: 201 nodes on one loop; the game runs at most 200"},
        Broken{"too_many_goals",
               [](Files& f) {
                   // Copies the first goal until there are 9, one above the limit. The copies
                   // would also make an odd chain, but the count is what must be reported.
                   json& goals = f.levels["levels"][0]["goals"];
                   while (goals.size() <= 8) goals.push_back(goals[0]);
               },
               kLevels + "levels[0].goals: 9 goals in one level; the game runs at most 8"},
        Broken{"node_out_of_reach", [](Files& f) { f.city["nodes"][3]["x"] = 90000; },
               kCity + "nodes[3]: lies beyond 5000 m from the centre, farther than the game runs"},
        Broken{"number_beyond_the_reader", [](Files& f) { f.city["traffic"][0]["density"] = 10000000000LL; },
               kCity + "traffic[0].density: 10000000000 is too large: numbers go up to 1000000 either way"},
        Broken{"float_beyond_the_reader", [](Files& f) { f.offroad["nodes"][0]["x"] = -2.5e9; },
               kOffroad + "nodes[0].x: -2500000000.0 is too large: numbers go up to 1000000 either way"},
        // The tanker catalogue: a wrong entry is named with its tanker.
        Broken{"rating_above_one", [](Files& f) { f.tankers["tankers"][2]["speed"] = 1.2; },
               kTankers + "tankers[2] (\"Desert Titan\").speed: must lie between 0 and 1"},
        Broken{
            "tanker_named_twice", [](Files& f) { f.tankers["tankers"][3]["name"] = "Fuel Runner"; },
            kTankers +
                "tankers[3] (\"Fuel Runner\"): a second tanker of that name (the name is its ownership key)"},
        Broken{"a_sixth_tanker", [](Files& f) { f.tankers["tankers"].push_back(f.tankers["tankers"][0]); },
               kTankers + "tankers: 6 tankers, the garage shows 5"},
        Broken{"seven_paints", [](Files& f) { f.tankers["paints"].erase(7); },
               kTankers + "paints: 7 paints, the garage offers 8"},
        Broken{"paint_colour_of_two_numbers",
               [](Files& f) {
                   // A list of two plain numbers becomes a JSON array of two, where red, green and
                   // blue are needed.
                   f.tankers["paints"][1]["color"] = {0.8, 0.1};
               },
               kTankers + "paints[1].color: expected 3 numbers, found 2"},
        Broken{"body_colour_beyond_one", [](Files& f) { f.tankers["tankers"][0]["body"][1] = 255; },
               kTankers +
                   "tankers[0] (\"Road Hauler\").body: each of red, green and blue must lie between 0 and 1"},
        Broken{"unknown_cab", [](Files& f) { f.tankers["tankers"][4]["cab"] = "sleeper"; },
               kTankers + "tankers[4] (\"Thunder King\").cab: \"sleeper\" is not one of cab-over, bonnet"},
        Broken{"no_steered_axle",
               [](Files& f) {
                   // Positive positions lie ahead of the tractor's middle and negative ones behind
                   // it. Both axles here are behind, so none is left to steer.
                   f.tankers["tankers"][1]["axles"] = {-1.0, -2.3};
               },
               kTankers +
                   "tankers[1] (\"Fuel Runner\").axles: a tractor needs a steered axle ahead of its middle "
                   "and a driven one behind it"},
        Broken{"axles_out_of_order",
               [](Files& f) {
                   // Has a steered axle ahead and driven ones behind, so only the order is wrong:
                   // -1.0 lies ahead of -2.3 and must come before it.
                   f.tankers["tankers"][1]["axles"] = {2.3, -2.3, -1.0};
               },
               kTankers +
                   "tankers[1] (\"Fuel Runner\").axles: axles go front to back, each behind the one before"},
        Broken{"wheel_of_no_size", [](Files& f) { f.tankers["tankers"][0]["wheelRadius"] = 0; },
               kTankers + "tankers[0] (\"Road Hauler\").wheelRadius: must be above 0"},
        Broken{"misspelt_tanker_key", [](Files& f) { f.tankers["tankers"][2]["mas"] = 8000; },
               kTankers + "tankers[2]: unknown key \"mas\""},
        Broken{"trailer_axle_ahead",
               [](Files& f) {
                   // 1.0 lies ahead of the trailer's middle, while a trailer's axles need negative
                   // positions; the second one, -5.2, is fine.
                   f.tankers["trailer"]["axles"] = {1.0, -5.2};
               },
               kTankers + "trailer.axles: a trailer's axles stand behind its middle"},
        Broken{"idler_behind_the_axles", [](Files& f) { f.tankers["trailer"]["idlerAxle"] = -6.0; },
               kTankers + "trailer.idlerAxle: the idler axle stands ahead of the other axles"}),
    [](const testing::TestParamInfo<Broken>& i) { return std::string(i.param.what); });

// A content file is a regular file of bounded size, read without waiting: anything else in its
// place stops the start at once with a line that says what it is.
TEST(WorldFiles, OnlyARegularFileOfBoundedSizeIsRead) {
    // What stands where levels.json belongs, and the error it must give. A pipe with no writer
    // would block a plain open and the endless device would never finish, so both must be
    // recognised before any reading.
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas may capture nothing. It returns void, as
        // ASSERT_EQ requires; a failed assertion there leaves only the lambda, not the test.
        void (*plant)(const std::filesystem::path& at);
        // The message up to the place where the loader adds the path it looked for. The link is
        // reported as a device, so it is followed to its target; the large file holds 1048577
        // bytes, one more than allowed.
        std::string error;
    } cases[] = {
        {"a folder", [](const std::filesystem::path& at) { std::filesystem::create_directories(at); },
         kLevels + "is a folder, not a regular file"},
        {"a named pipe", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); },
         kLevels + "is a named pipe, not a regular file"},
        {"a link to an endless device",
         [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); },
         kLevels + "is a device, not a regular file"},
        {"a file too large",
         [](const std::filesystem::path& at) { std::ofstream(at) << std::string((1u << 20) + 1, ' '); },
         kLevels + "is larger than 1048576 bytes"},
        {"missing", [](const std::filesystem::path&) {}, kLevels + "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // mkdtemp writes the folder's unique name over the six X characters, so the pattern must
        // be a string of our own that can be changed.
        std::string pattern = (std::filesystem::temp_directory_path() / "hm-content-XXXXXX").string();
        const std::filesystem::path dir = mkdtemp(pattern.data());
        // The world files are real copies, so the load gets as far as the levels file. No tankers
        // folder is made, which means the levels error has to be raised before the tanker
        // catalogue is missed.
        std::filesystem::copy(std::string(HAULMARK_CONTENT_DIR) + "/worlds", dir / "worlds");
        std::filesystem::create_directories(dir / "levels");
        // Only the levels folder was made, so the path itself is still free; the "missing" case
        // leaves it so.
        c.plant(dir / "levels" / "levels.json");
        try {
            world::LoadContent(dir.string());
            // Records the failure and goes on, where FAIL would return and leave the temporary
            // folder behind.
            ADD_FAILURE() << "loaded";
        } catch (const world::LoadError& e) {
            // Finding the text at position 0 means the message begins with it. The part after the
            // folder's path is left open.
            EXPECT_EQ(std::string(e.what()).rfind(c.error + " (looked for " + dir.string(), 0), 0u)
                << e.what();
        }
        // Removes the planted link itself, not the device it points to.
        std::filesystem::remove_all(dir);
    }
}

// JSON lets an object give a key twice and keeps the last; the reader refuses it, naming the key.
TEST(WorldFiles, AKeyGivenTwiceIsAnError) {
    // These cases are written as text because a parsed JSON object can no longer hold a key twice,
    // so editing a Files object could not produce them. The expected part names where the key
    // stands: nothing for the top level, the list without an index for a node, and the object's
    // key for the terrain.
    for (const auto& [text, error] : std::vector<std::pair<std::string, std::string>>{
             {R"({"name": "a", "name": "b"})", "key \"name\" given twice"},
             {R"({"name": "a", "nodes": [{"id": "n", "x": 1, "x": 2, "z": 0}]})",
              "nodes: key \"x\" given twice"},
             {R"({"name": "a", "terrain": {"hills": [], "spacing": 1, "hills": []}})",
              "terrain: key \"hills\" given twice"},
         }) {
        try {
            // The second argument only names the file for the messages; the text itself is what
            // gets parsed.
            world::ParseWorld(text, "content/worlds/city.json");
            ADD_FAILURE() << "parsed " << text;
        } catch (const world::LoadError& e) {
            EXPECT_EQ(std::string(e.what()), kCity + error);
        }
    }
    // The same key in two objects is two keys.
    EXPECT_NO_THROW(world::ParseWorld(
        R"({"name": "a", "nodes": [{"id": "n", "x": 1, "z": 0}, {"id": "m", "x": 2, "z": 0}]})",
        "content/worlds/city.json"));
}

TEST(WorldFiles, TextThatIsNotJsonNamesTheFile) {
    try {
        // The text ends where the value of "name" should begin.
        world::ParseWorld("{\"name\": ", "content/worlds/offroad.json");
        FAIL() << "parsed";
    } catch (const world::LoadError& e) {
        // Only the beginning is fixed; the details that follow it may vary.
        EXPECT_EQ(std::string(e.what()).rfind("content/worlds/offroad.json: not valid JSON", 0), 0u)
            << e.what();
    }
}

// A rectangle is its centre, its turn in degrees, half its width and half its length. Two unturned
// ones of half width 2 meet while their centres are less than 4 apart across: 3 overlaps, 5 does
// not.
TEST(WorldFiles, ZoneRectanglesOverlapOnlyWhenTheyTouch) {
    const world::Rect a{{0, 0, 0}, 0, 2, 10};
    EXPECT_TRUE(world::Overlap(a, {{3, 0, 0}, 0, 2, 10}));
    EXPECT_FALSE(world::Overlap(a, {{5, 0, 0}, 0, 2, 10}));
    // Turned a quarter, the long rectangle reaches across.
    EXPECT_TRUE(world::Overlap(a, {{8, 0, 0}, 90, 2, 10}));
    // At the same place but unturned, this one spans x from 6 to 10 while the first ends at 2. Its
    // length runs along z and cannot close the gap.
    EXPECT_FALSE(world::Overlap(a, {{8, 0, 0}, 0, 2, 4}));
}

// The grid finds exactly what testing every rectangle finds, in list order, for rectangles that
// span many cells, turn, or stand on the cells' edges and on the negative side of the origin.
TEST(WorldFiles, TheRectangleGridFindsWhatTestingEveryRectangleFinds) {
    std::vector<world::Rect> rects;
    for (int i = 0; i < 60; ++i) {
        const float f = static_cast<float>(i);
        // The centres run from (-400, -200) to (367, 213), so they lie on both sides of the
        // origin. The half lengths grow from 2 to 61, and the turns pass 360 degrees, up to 1003.
        rects.push_back({{f * 13 - 400, 0, f * 7 - 200}, f * 17, 1 + static_cast<float>(i % 5), 2 + f});
    }
    const world::RectGrid grid(rects);
    for (int q = 0; q < 40; ++q) {
        const float f = static_cast<float>(q);
        // The queries cross the field the other way, with z falling from 96 to -333 as x rises, so
        // some lie outside the rectangles' area. Their half lengths go from 0.5 to 48.5.
        const world::Rect r{{f * 21 - 420, 0, 96 - f * 11}, f * 9, 3, static_cast<float>(q % 7) * 8 + 0.5f};
        std::vector<size_t> every;
        // The plain answer to compare with: test them all and keep the indexes in rising order.
        // Comparing whole lists also shows that the grid reports a rectangle once, even if it lies
        // in several cells.
        for (size_t i = 0; i < rects.size(); ++i)
            if (world::Overlap(r, rects[i])) every.push_back(i);
        EXPECT_EQ(grid.Overlapping(r), every) << "query " << q;
        // The yes-or-no question must agree with the list for the same query.
        EXPECT_EQ(grid.Clear(r), every.empty()) << "query " << q;
    }
}

// Looked up by hash, the sites and edges are still found after the lists change under the index.
TEST(WorldFiles, LookUpsFollowEditsOfTheWorld) {
    world::World w;
    w.nodes = {{"a", 0, 0}, {"b", 0, 50}, {"c", 50, 50}};
    w.edges = {{"a", "b"}, {"b", "c"}};
    w.sites.resize(1);
    w.sites[0].id = "yard";
    // These first look-ups come before the edits on purpose: an index made for them must not be
    // trusted once the lists change.
    ASSERT_EQ(w.FindEdge("c", "b"), &w.edges[1]) << "either direction";
    ASSERT_EQ(w.FindSite("yard"), &w.sites[0]);
    EXPECT_EQ(w.FindEdge("a", "c"), nullptr);
    // Inserting at the front moves the old edges up by one, so the list is now c-a, a-b, b-c, and
    // a remembered position would point at the wrong edge.
    w.edges.insert(w.edges.begin(), world::RoadEdge{"c", "a"});
    w.edges[2].to = "a";  // b-c becomes b-a: the first b-a is still the one found
    // Renames the site in place. The list keeps its size, so a changed size alone cannot tell the
    // look-up that something is different.
    w.sites[0].id = "depot";
    EXPECT_EQ(w.FindEdge("a", "c"), &w.edges[0]);
    // Both edges[1], a-b, and edges[2], now b-a, join these nodes; the one earlier in the list is
    // returned.
    EXPECT_EQ(w.FindEdge("b", "a"), &w.edges[1]);
    EXPECT_EQ(w.FindEdge("b", "c"), nullptr);
    // The old name must give null and not the site that used to carry it.
    EXPECT_EQ(w.FindSite("yard"), nullptr);
    EXPECT_EQ(w.FindSite("depot"), &w.sites[0]);
}

}  // namespace
