// The program run headless over hostile and damaged data, as a player's broken install or a
// bad commit would leave it. Each case ends with its clear message and the stated exit status
// (1 for data the game cannot start from, 2 for bad arguments, 0 where the game plays on
// without the broken part), never with a signal or a sanitizer report.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

// The program has to declare this itself under POSIX; passing it to posix_spawn gives the child
// the same environment as the test.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// A finished child fills in either status or signal. If it could not be started both keep their
// defaults, and the -1 then matches no expected status.
struct RunResult {
    int status = -1;  // the exit status, or -1 after a signal
    int signal = 0;
    std::string output;  // stdout and stderr together
};

// A nested object node `depth` levels deep.
std::string Nested(int depth) {
    std::string s;
    // Counts from 1 because the leaf is itself a level: Nested(3) opens two parents, adds the leaf
    // and closes the two again. Loops rather than recursion keep 20,000 levels off the test's own
    // stack.
    for (int i = 1; i < depth; ++i) s += R"({"name": "n", "children": [)";
    s += R"({"name": "leaf"})";
    for (int i = 1; i < depth; ++i) s += "]}";
    return s;
}

// Gives each test a temporary folder with its own copy of the assets, so a case can overwrite or
// delete files without touching the authored ones. The program's data folder and its captured
// output live there too and go with it in TearDown.
class HostileAssets : public ::testing::Test {
public:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quellbrook-hostile-XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string and holds
        // the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        assets_ = dir_ / "assets";
        fs::copy(QUELLBROOK_ASSETS_DIR, assets_, fs::copy_options::recursive);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        // With an error code, remove_all reports file system errors through it instead of
        // throwing, so a failed clean-up does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    void Write(const std::string& rel, const std::string& text) {
        // An ofstream creates no folders, so the parents of the file are made first.
        fs::create_directories((assets_ / rel).parent_path());
        std::ofstream(assets_ / rel, std::ios::binary | std::ios::trunc) << text;
    }

    // Runs the program with `args` (by default headless over the copied assets for 3 frames).
    RunResult Program(std::vector<std::string> args = {}) {
        if (args.empty())
            args = {"--headless", "--frames", "3", "--assets", assets_.string(), "--data-dir", (dir_ / "data").string()};
        args.insert(args.begin(), QUELLBROOK_PROGRAM);
        // These are pointers into the strings of args, so they are taken only after the insert
        // above, which moves the strings. The list must end with a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The output goes to a file, not a pipe, so the test can wait for the exit before reading
        // and the child cannot block on a full pipe.
        const fs::path out = dir_ / "output.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The actions run in the order they were added: descriptor 1 is opened on the file, then 2
        // becomes a duplicate of it. Both share one file offset, so neither stream overwrites the
        // other.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t pid = 0;
        RunResult run;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            ADD_FAILURE() << "could not start " << argv[0];
            return run;
        }
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        waitpid(pid, &status, 0);
        // Each value can be read only after its matching test, because the wait status encodes an
        // exit and a signal differently.
        if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
        std::ifstream in(out, std::ios::binary);
        run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return run;
    }

    fs::path dir_, assets_;
};

struct Case {
    const char* name;
    std::function<void(HostileAssets&)> arrange;  // null: the assets as they are
    int status;
    std::vector<std::string> fragments;  // each must appear in the output
};

// Uses EXPECT throughout, so one bad case reports all its mismatches and the table carries on; the
// trace adds the case's name to each of them.
void Expect(const Case& c, const RunResult& run) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run.signal, 0) << "ended by a signal\n" << run.output;
    EXPECT_EQ(run.status, c.status) << run.output;
    for (const auto& f : c.fragments) EXPECT_NE(run.output.find(f), std::string::npos) << "no \"" << f << "\" in\n" << run.output;
    // A matching exit status is not enough: the undefined behaviour sanitizer by default prints
    // its report and lets the program run on, which can still end with 0.
    for (const char* report : {"Sanitizer", "runtime error:", "Assertion", "terminate called"})
        EXPECT_EQ(run.output.find(report), std::string::npos) << run.output;
}

}  // namespace

TEST_F(HostileAssets, EachBrokenStartUpGivesItsErrorAndExitStatus) {
    // The text is captured by copy, because the returned function runs later, after this call's
    // own parameter is gone.
    auto scene = [](std::string text) { return [text](HostileAssets& t) { t.Write("scenes/Startup.json", text); }; };
    // Takes the path without folder or extension, as a scene names it: "Loop" is written to
    // resources/Loop.json, and the start-up scene then refers to the template "Loop".
    auto withResource = [](std::string path, std::string text, std::string startup) {
        return [=](HostileAssets& t) {
            t.Write("resources/" + path + ".json", text);
            t.Write("scenes/Startup.json", startup);
        };
    };
    // Each scale of 1e30 fits a float, whose largest value is about 3.4e38, but the two multiplied
    // give 1e60, which does not. Each field is therefore fine by itself, and the overflow appears
    // only once the parents' scales are combined for Fish.
    const std::string poseDrift = R"({"objects": [{"name": "Outer", "scale": 1e30, "children": [
        {"name": "Inner", "scale": 1e30, "children": [{"name": "Fish", "position": [1, 1],
          "components": [{"type": "Platform.Rigidbody2D"}, {"type": "Platform.CircleCollider2D"}]}]}]}]})";
    // The first row is the control: it shows that an untouched copy runs to status 0, so a failure
    // in a later row comes from its damage. Many fragments include the file or the path of the
    // broken field, so a message that does not say where the fault lies fails the case.
    const std::vector<Case> cases = {
        {"the authored assets", nullptr, 0, {}},
        {"an empty scene file", scene(""), 1, {"Startup.json: not valid JSON", "Scene 'Startup' could not be loaded"}},
        {"a truncated scene file", scene(R"({"objects": [{"name": "Fish", "compo)"), 1, {"Startup.json: not valid JSON"}},
        {"a scene of the wrong type", scene(R"({"objects": {"name": "Fish"}})"), 1, {"expected a scene"}},
        {"a field of the wrong type", scene(R"({"objects": [{"name": 7}]})"), 1, {"Startup.json: objects[0].name"}},
        {"an unknown component type", scene(R"({"objects": [{"components": [{"type": "Quellbrook.Nope"}]}]})"), 1,
         {"objects[0].components[0].type: a registered component type, not \"Quellbrook.Nope\""}},
        {"templates that contain each other",
         withResource("Loop", R"({"root": {"children": [{"template": "Loop"}]}})", R"({"objects": [{"template": "Loop"}]})"),
         1, {"refers back to itself"}},
        {"a template path leaving the assets", scene(R"({"objects": [{"template": "../../etc/passwd"}]})"), 1,
         {"objects[0].template", "'..' parts"}},
        {"an absolute template path", scene(R"({"objects": [{"template": "/etc/passwd"}]})"), 1,
         {"must be relative to the assets folder"}},
        {"a resource path too long for the file system", scene(R"({"objects": [{"template": ")" + std::string(5000, 'a') + R"("}]})"),
         1, {"is longer than 1024 characters"}},
        {"a position beyond float range", scene(R"({"objects": [{"name": "Far", "position": [1e300, 0]}]})"), 1,
         {"objects[0].position: a finite position for the object 'Far'"}},
        {"a rotation beyond float range", scene(R"({"objects": [{"name": "Spun", "rotation": 1e300}]})"), 1,
         {"a finite rotation for the object 'Spun'"}},
        {"a huge field value", scene(R"({"objects": [{"components": [{"type": "Platform.CircleCollider2D", "fields": {"radius": 1e300}}]}]})"),
         1, {"Startup.json: object 'SceneObject': a circle collider needs a radius above 0"}},
        {"scales that overflow only together, on a body", scene(poseDrift), 0, {"'Fish'", "not finite"}},
        {"nesting 20,000 deep", scene(R"({"objects": [)" + Nested(20000) + "]}"), 1, {"nested at most 256 levels deep"}},
        {"a layer table that is not one", [](HostileAssets& t) { t.Write("settings/Layers.json", "[1, 2"); }, 1,
         {"Layers.json"}},
        {"a start-up scene that is missing", [](HostileAssets& t) { fs::remove(t.assets_ / "scenes" / "Startup.json"); }, 1,
         {"no scene \"Startup\""}},
    };
    // The framework calls SetUp and TearDown once around the whole test, so the loop adds its own
    // pairs. The first TearDown removes the framework's copy, and the last SetUp leaves one for
    // the framework to remove.
    for (const auto& c : cases) {
        TearDown();  // each case on a fresh copy of the assets
        SetUp();
        if (c.arrange) c.arrange(*this);
        Expect(c, Program());
    }
}

TEST_F(HostileAssets, BadArgumentsAndPlacesAreRefused) {
    const std::string data = (dir_ / "data").string();
    // Each row brings its own arguments, and arrange stays null because this loop never calls it.
    // A folder that is named but missing expects 1, while an empty value expects 2.
    const std::vector<std::pair<Case, std::vector<std::string>>> cases = {
        {{"a missing assets folder", nullptr, 1, {"Startup"}},
         {"--headless", "--frames", "1", "--assets", (dir_ / "nowhere").string(), "--data-dir", data}},
        {{"an empty assets folder name", nullptr, 2, {"--assets needs a value"}}, {"--headless", "--assets", ""}},
        {{"an empty data folder name", nullptr, 2, {"--data-dir needs a value"}}, {"--headless", "--data-dir", ""}},
        {{"an empty screenshot name", nullptr, 2, {"--screenshot needs a value"}},
         {"--headless", "--frames", "1", "--screenshot", ""}},
    };
    for (const auto& [c, args] : cases) Expect(c, Program(args));

    // A folder where the store file belongs is the player's: reported, and left as it is.
    fs::create_directories(dir_ / "other" / "prefs.db");
    Expect({"a folder in the store's place", nullptr, 1, {"prefs.db", "folder"}},
           Program({"--headless", "--frames", "1", "--assets", assets_.string(), "--data-dir", (dir_ / "other").string()}));
    // Status and message alone would not show whether the program had replaced or removed the
    // folder.
    EXPECT_TRUE(fs::is_directory(dir_ / "other" / "prefs.db"));
}
