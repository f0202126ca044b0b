// The rope builder's tool on copies of the committed levels: it rebuilds what the levels
// hold, carries authored children along, checks without writing and leaves a file it cannot
// build exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/ropemaker/RopeMakerTool.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs the rope tool in-process on level files and checks its exit code, its report and the bytes
// it leaves on disk. Copy() puts a level, edited if asked, into a directory of the test's own;
// Run() then points the tool at that copy while prefabs still come from the real assets directory.
// FindNode() reaches into the parsed JSON to damage a level beforehand or to inspect it
// afterwards. One test runs on the committed files themselves, and therefore in check mode. The
// last test covers the command line alone.
const fs::path kAssets = QUELLBROOK_ASSETS_DIR;

// Binary mode keeps the bytes as they are, which the comparisons for an untouched file need. A
// file that cannot be opened gives an empty string, and parsing that as JSON throws.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
// The stream is a temporary, closed at the end of the statement, so the text is on disk before the
// tool opens the file.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Searches depth first and returns the first match, or null when there is none. The result points
// into the given document, so edits through it change that document, and it is lost when an array
// above it is rebuilt.
json* FindNode(json& node, const std::string& id) {
    if (node.value("id", "") == id) return &node;
    if (node.contains("children"))
        for (json& c : node["children"])
            if (json* f = FindNode(c, id)) return f;
    return nullptr;
}

class RopeMakerTool : public ::testing::Test {
protected:
    void SetUp() override {
        // Seed and test name make up the directory name, so tests of one run do not meet in the
        // same place.
        dir = fs::temp_directory_path() / ("ropemaker_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run with the same name may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A copy of committed level `n` after `edit`.
    fs::path Copy(int n, const std::function<void(json&)>& edit = {}) {
        json doc = json::parse(Read(kAssets / "addressables" / ("level_" + std::to_string(n) + ".json")));
        // An empty function means no edit; calling it would throw.
        if (edit) edit(doc);
        fs::path p = dir / ("level_" + std::to_string(n) + ".json");
        Write(p, doc.dump(1));
        return p;
    }
    int Run(std::vector<fs::path> files, bool check = false, std::string preview = {}) {
        RopeTool::Options o;
        o.assets = kAssets;
        o.check = check;
        o.preview = std::move(preview);
        o.levels = std::move(files);
        // Cleared so that a test with several runs reads the messages of the last one alone.
        report.clear();
        return RopeTool::Run(o, report);
    }

    fs::path dir;
    std::string report;
};

TEST_F(RopeMakerTool, EveryCommittedLevelMatchesAFreshBuild) {
    std::vector<fs::path> all;
    for (const auto& e : fs::directory_iterator(kAssets / "addressables"))
        if (e.path().extension() == ".json") all.push_back(e.path());
    // Guards against passing on an empty or wrong directory, where a check would find nothing to
    // complain about.
    ASSERT_GE(all.size(), 22u);
    // The true asks for a check. Without it the tool could rewrite the committed levels.
    EXPECT_EQ(Run(all, true), 0) << report;
    EXPECT_EQ(report, "");
}

TEST_F(RopeMakerTool, RebuildsStrippedRopesAsCommittedAndChecksWithoutWriting) {
    const json committed = json::parse(Read(kAssets / "addressables" / "level_21.json"));
    fs::path p = Copy(21, [](json& doc) {
        for (const char* id : {"ropeLeft", "ropeLava", "ropeRight"}) FindNode(doc["root"], id)->erase("children");
    });
    // Read back from the copy, since the text on disk is what the check must leave alone.
    const std::string stripped = Read(p);
    EXPECT_EQ(Run({p}, true), 1);
    EXPECT_NE(report.find("rope 'ropeLava' differs from a fresh build"), std::string::npos) << report;
    EXPECT_EQ(Read(p), stripped) << "a check writes nothing";

    ASSERT_EQ(Run({p}), 0) << report;
    // Compared as parsed JSON, so indentation does not count; the content has to equal the
    // committed level.
    EXPECT_EQ(json::parse(Read(p)), committed);
    const std::string built = Read(p);
    // A second build on a finished file must find nothing to do and keep the very same bytes.
    ASSERT_EQ(Run({p}), 0) << report;
    EXPECT_EQ(Read(p), built) << "nothing to change, nothing written";
    // No temporary file may stay beside the level.
    EXPECT_FALSE(fs::exists(p.string() + ".ropemaker.tmp"));
}

TEST_F(RopeMakerTool, ChildrenUnderASegmentMoveToTheNewSegmentOfTheSameIndex) {
    // The rock goes under "ropeDoor-seg-2". Indices start at 0, so that is the third segment.
    const json rock = {{"name", "Rock"}, {"position", {0, -0.3}}};
    fs::path p = Copy(16, [&](json& doc) {
        (*FindNode(doc["root"], "ropeDoor-seg-2"))["children"] = json::array({rock});
        // Move the rope: every segment changes, the rock stays with the third.
        (*FindNode(doc["root"], "ropeDoor"))["overrides"]["RopeMaker"]["end2"] = {0.1, -2.0, 0};
    });
    ASSERT_EQ(Run({p}), 0) << report;
    // Parsed afresh from disk: the document edited in Copy() is gone and held the state before the
    // build.
    json doc = json::parse(Read(p));
    json* seg = FindNode(doc["root"], "ropeDoor-seg-2");
    ASSERT_NE(seg, nullptr);
    // The child must arrive unchanged, its local position included, although its segment has
    // moved.
    EXPECT_EQ((*seg)["children"], json::array({rock}));
    EXPECT_NE((*seg)["position"], json::array({0, -1})) << "the segment was rebuilt";
}

// One way to break a level: the edit is applied to a copy of the given level, and the report must
// then contain the text in mentions.
struct BadCase {
    std::string name;
    int level;
    std::function<void(json&)> edit;
    std::string mentions;
};

TEST_F(RopeMakerTool, ProblemsNameFileAndNodeAndLeaveTheFileUntouched) {
    const std::vector<BadCase> cases = {
        {"no id", 17, [](json& d) { FindNode(d["root"], "ropeLava")->erase("id"); }, "rope node 'Rope ropeLava': has no id"},
        {"bad template", 17,
         [](json& d) { (*FindNode(d["root"], "ropeLava"))["overrides"]["RopeMaker"]["ropeNodePrefabs"] = {"Prefabs/Rope/Nothing"}; },
         "rope node 'ropeLava'"},
        {"builder carrying a segment", 17,
         [](json& d) {
             // The inner braces form one object with a "type" key, so the components become a list
             // with a single RopeNode.
             json& n = *FindNode(d["root"], "ropeLava");
             n["components"] = json::array({{{"type", "RopeNode"}}});
         },
         "own object carries a RopeNode"},
        {"children under a lost segment", 16,
         [](json& d) {
             (*FindNode(d["root"], "ropeDoor-seg-4"))["children"] = json::array({{{"name", "Bomb"}}});
             (*FindNode(d["root"], "ropeDoor"))["overrides"]["RopeMaker"]["end2"] = {0, -1.0, 0};
         },
         "segment 'ropeDoor-seg-4' carries children"},
        {"children under a segment number past any build", 16,
         [](json& d) {
             (*FindNode(d["root"], "ropeDoor"))["children"].push_back(
                 {{"id", "ropeDoor-seg-99999999999999999999999"}, {"children", json::array({{{"name", "Bomb"}}})}});
         },
         "segment 'ropeDoor-seg-99999999999999999999999' carries children"},
    };
    // In the two last cases a segment with a child has no successor: one rope gets shorter, the
    // other has a number too large for a 64-bit integer, which must end in a report and not in a
    // parsing failure. Each case asks for exit code 1.
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path p = Copy(c.level, c.edit);
        // Taken after the edit, so the damaged copy itself is what must survive byte for byte.
        const std::string before = Read(p);
        EXPECT_EQ(Run({p}), 1);
        EXPECT_NE(report.find(p.string()), std::string::npos) << report;
        EXPECT_NE(report.find(c.mentions), std::string::npos) << report;
        EXPECT_EQ(Read(p), before);
    }
}

TEST_F(RopeMakerTool, PreviewDrawsThePathsAndSegmentsOverTheColliders) {
    fs::path p = Copy(22);
    const fs::path svg = dir / "preview.svg";
    ASSERT_EQ(Run({p}, false, svg.string()), 0) << report;
    const std::string text = Read(svg);
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the text begins with the tag.
    EXPECT_EQ(text.rfind("<svg", 0), 0u);
    EXPECT_NE(text.find("#ff00ff"), std::string::npos) << "segment axes";
    EXPECT_NE(text.find("r=\"0.15\""), std::string::npos) << "end spheres";
    EXPECT_NE(text.find("rgb(0,0,0)"), std::string::npos) << "fixed ends are black";
    EXPECT_NE(text.find("#9a9a9a"), std::string::npos) << "collider outlines";
}

TEST_F(RopeMakerTool, PreviewCirclesTheReachOfRocksAndBombs) {
    // Level 37 hangs a rock (reach 0.6) and a bomb (reach 0.7) on its ropes.
    fs::path p = Copy(37);
    // Written into the test's directory, so TearDown removes it with the level.
    const fs::path svg = dir / "preview.svg";
    ASSERT_EQ(Run({p}, false, svg.string()), 0) << report;
    const std::string text = Read(svg);
    // Radius and stroke are searched for as one string, so both must belong to the same circle; a
    // radius found elsewhere in the picture does not count.
    EXPECT_NE(text.find("r=\"0.6\" stroke=\"rgb(255,162,0)"), std::string::npos) << text;
    EXPECT_NE(text.find("r=\"0.7\" stroke=\"rgb(255,162,0)"), std::string::npos) << text;
}

TEST(RopeMakerArguments, OptionsAndFiles) {
    RopeTool::Options o;
    std::string error;
    // Options and files may follow each other freely here: "--check" takes no value, "--assets"
    // and "--preview" take the next word, and the two remaining words become the levels.
    ASSERT_TRUE(RopeTool::ParseArguments({"--assets", "a", "--check", "--preview", "p.svg", "l1.json", "l2.json"}, o, error));
    EXPECT_EQ(o.assets, fs::path("a"));
    EXPECT_TRUE(o.check);
    EXPECT_EQ(o.preview, "p.svg");
    EXPECT_EQ(o.levels.size(), 2u);
    RopeTool::Options none;
    // Three refusals: a command that names no level, an option that does not exist, and "--assets"
    // as the last word with no value after it.
    EXPECT_FALSE(RopeTool::ParseArguments({"--check"}, none, error));
    EXPECT_FALSE(RopeTool::ParseArguments({"--bogus", "l.json"}, none, error));
    EXPECT_FALSE(RopeTool::ParseArguments({"l.json", "--assets"}, none, error));
}

}  // namespace
