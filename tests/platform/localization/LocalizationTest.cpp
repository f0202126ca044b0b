/*
 * Checks how translated text is found, filled in and shown, using small language tables written to
 * a temporary folder. The fixture writes the tables first and then builds an engine on that
 * folder. A test asks Localization directly, or puts a LocalizedTerm beside a fake label and reads
 * what the term wrote there. The current language belongs to the running engine, so a restart is
 * played by replacing the engine, while a preference store held by the test carries the choice
 * across. The LanguageTable tests build their own engines, since they need other tables.
 */
#include "platform/localization/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextDisplay.h"
#include "platform/localization/LanguageSetter.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;

namespace {

// Keeps the last text and counts the writes, so a test can tell a label that was left alone from
// one that was given the same text again.
class FakeLabel : public Component, public ITextDisplay {
public:
    const std::string& DisplayedText() const override { return text; }
    void SetDisplayedText(const std::string& t) override {
        text = t;
        ++writes;
    }
    std::string text;
    int writes = 0;
};

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "localization");
        WriteFile(dir_ / "localization/English.json", R"({"language": "English", "code": "en", "terms": {
            "LEVEL_TITLE": "Level {LEVEL}", "WATCH": "Get {VALUE} coins", "PLAY": "Play", "BRACES": "{LEVEL} of {MAX} {"}})");
        // French leaves out WATCH and BRACES on purpose: the test of a missing term needs a key
        // that English has and French has not.
        WriteFile(dir_ / "localization/French.json", R"({"language": "French", "code": "fr", "terms": {
            "LEVEL_TITLE": "Niveau {LEVEL}", "PLAY": "Jouer"}})");
        // Built after both tables are on disk, with the temporary folder as its assets root, so no
        // other tables are read.
        engine_ = std::make_unique<Engine>(EngineOptions{.assetsRoot = dir_.Path()});
    }
    void TearDown() override { engine_.reset(); }

    // A label with a localised term beside it.
    std::pair<FakeLabel*, LocalizedTerm*> MakeLabel(const std::string& term) {
        SceneObject* o = SceneObject::Create("Label");
        // Kept off while the components are added and the term's name is set, so that switching
        // the object on finds the term ready and the label already beside it.
        o->SetActive(false);
        auto* label = o->AddComponent<FakeLabel>();
        auto* localized = o->AddComponent<LocalizedTerm>();
        localized->term = term;
        localized->OnCreate();
        o->SetActive(true);
        return {label, localized};
    }

    TempFolder dir_;
    // Declared after dir_, so it is destroyed before the folder it reads from, even without the
    // reset in TearDown.
    std::unique_ptr<Engine> engine_;
};

}  // namespace

TEST_F(LocalizationTest, TermsTakeTheirParametersByName) {
    Localization& l = Localization::Get();
    EXPECT_EQ(l.Languages(), (std::vector<std::string>{"English", "French"}));
    EXPECT_EQ(l.CurrentLanguage(), "English");
    struct Case {
        const char* term;
        TermParameters parameters;
        const char* expected;
    };
    // A parameter the text does not name is ignored, as LEVEL is for WATCH. In BRACES, {LEVEL}
    // becomes 1, {MAX} has no value and stays, and the last brace, which nothing closes, is kept
    // as plain text.
    const std::vector<Case> cases = {
        {"LEVEL_TITLE", {{"LEVEL", "12"}}, "Level 12"},
        {"WATCH", {{"VALUE", "240"}, {"LEVEL", "3"}}, "Get 240 coins"},
        {"LEVEL_TITLE", {}, "Level {LEVEL}"},                            // no value: the placeholder stays
        {"LEVEL_TITLE", {{"LEVEL", "{VALUE}"}, {"VALUE", "x"}}, "Level {VALUE}"},  // values are not read again
        {"BRACES", {{"LEVEL", "1"}}, "1 of {MAX} {"},
        {"PLAY", {{"LEVEL", "1"}}, "Play"},
    };
    for (const Case& c : cases) EXPECT_EQ(l.GetTranslation(c.term, c.parameters), c.expected) << c.term;
}

TEST_F(LocalizationTest, ALabelFollowsItsParametersAndTheLanguage) {
    auto [label, term] = MakeLabel("LEVEL_TITLE");
    term->SetParameterValue("LEVEL", "4");
    // No frame has run since the parameter was set: the term writes to its label at once.
    EXPECT_EQ(label->text, "Level 4");

    int changes = 0;
    Localization::Get().LanguageChanged.Add([&] { ++changes; });
    // A table answers to its code as well as to its name. The later call with "French" therefore
    // asks for the language already in use, and still returns true.
    EXPECT_TRUE(Localization::Get().SetCurrentLanguage("fr"));
    EXPECT_EQ(label->text, "Niveau 4");
    EXPECT_TRUE(Localization::Get().SetCurrentLanguage("French"));  // no change, no event
    EXPECT_EQ(changes, 1);

    {
        LogRecorder log;
        // An unknown language is refused with false and a warning that quotes it, and the current
        // language stays.
        EXPECT_FALSE(Localization::Get().SetCurrentLanguage("Klingon"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Klingon\""));
    }
    EXPECT_EQ(Localization::Get().CurrentLanguage(), "French");

    // A label that is off does not follow; it catches up when it comes back.
    label->GetSceneObject().SetActive(false);
    // Counting writes also catches one that would leave the text unchanged.
    int writes = label->writes;
    Localization::Get().SetCurrentLanguage("English");
    EXPECT_EQ(label->writes, writes);
    label->GetSceneObject().SetActive(true);
    EXPECT_EQ(label->text, "Level 4");
}

TEST_F(LocalizationTest, AMissingTermShowsItsKeyAndWarnsOncePerLanguage) {
    LogRecorder log;
    auto [label, term] = MakeLabel("WATCH");
    term->SetParameterValue("VALUE", "120");
    EXPECT_EQ(label->text, "Get 120 coins");
    Localization::Get().SetCurrentLanguage("French");  // French has no "WATCH"
    EXPECT_EQ(label->text, "WATCH");
    // Setting the parameter looks WATCH up a second time in French. The label shows the bare key
    // again, but the count below stays at one warning for the two lookups.
    term->SetParameterValue("VALUE", "240");
    EXPECT_EQ(label->text, "WATCH");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"WATCH\""));
}

TEST_F(LocalizationTest, LanguageSettersTellAndApplyTheirLanguage) {
    SceneObject* o = SceneObject::Create("Toggle");
    auto* french = o->AddComponent<LanguageSetter>();
    french->language = "French";
    auto* german = o->AddComponent<LanguageSetter>();
    // No table gives German, so Apply returns false below and leaves the French set just before.
    german->language = "German";
    EXPECT_FALSE(french->IsSelected());
    EXPECT_TRUE(french->Apply());
    EXPECT_TRUE(french->IsSelected());
    EXPECT_FALSE(german->Apply());
    EXPECT_EQ(Localization::Get().CurrentLanguage(), "French");
}

TEST(LanguageTable, AMalformedTableIsLeftOutNamingTheFileAndTheEntry) {
    struct Case {
        const char* file;
        const char* json;
        const char* fragment;
    };
    // Each bad table stands beside a good English one, which must still load. A misspelt key such
    // as "term" is an error, not something skipped. Spare.json repeats English with no terms, and
    // PLAY must still give "Play", so the table read first is kept.
    const std::vector<Case> cases = {
        {"Bad.json", R"({"language": "Bad", "terms": {"PLAY": 3}})", "Bad.json: terms.PLAY: expected the term's text"},
        {"Bad.json", R"({"terms": {}})", "Bad.json: language"},
        {"Bad.json", R"({"language": "Bad", "terms": []})", "Bad.json: terms: expected an object"},
        {"Bad.json", R"({"language": "Bad", "term": {}})", "Bad.json: term: only"},
        {"Bad.json", R"({"language": )", "Bad.json: not valid JSON"},
        {"Spare.json", R"({"language": "English", "terms": {}})", "Spare.json: language: \"English\" is already given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        TempFolder dir;
        std::filesystem::create_directories(dir / "localization");
        WriteFile(dir / "localization/English.json", R"({"language": "English", "terms": {"PLAY": "Play"}})");
        WriteFile(dir / (std::string("localization/") + c.file), c.json);
        Engine engine({.assetsRoot = dir.Path()});
        // Starts after the engine is built and still catches the error, because the tables are
        // read when Localization is first used.
        LogRecorder log;
        Localization& l = Localization::Get();
        EXPECT_EQ(l.Languages(), std::vector<std::string>{"English"});
        EXPECT_EQ(l.GetTranslation("PLAY"), "Play");
        // An assertion, because the next line indexes the first message and an empty list would
        // have none.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_NE(log.Messages(LogLevel::Error)[0].find(c.fragment), std::string::npos) << log.Messages(LogLevel::Error)[0];
    }
}

TEST(LanguageTable, TheRepositorysTablesLoad) {
    LogRecorder log;
    // Default options, so the tables come from the engine's usual assets root and not from a
    // temporary folder.
    Engine engine;
    EXPECT_EQ(Localization::Get().CurrentLanguage(), "English");
    EXPECT_EQ(Localization::Get().GetTranslation("TextBuild"), "Build");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(LocalizationTest, ALabelAddedAfterItsTermGetsTheTextWhenTheTermStarts) {
    LogRecorder log;
    SceneObject* o = SceneObject::Create("Label");
    auto* term = o->AddComponent<LocalizedTerm>();
    term->SetTerm("PLAY", false);
    auto* label = o->AddComponent<FakeLabel>();
    // The term starts during this frame and looks for its label then, so a label added after it is
    // still found.
    Engine::Require().Frame(0.25);
    EXPECT_EQ(label->text, "Play");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    // With no label at all, the same start gives one warning.
    auto* lonely = SceneObject::Create("No label")->AddComponent<LocalizedTerm>();
    lonely->SetTerm("PLAY", false);
    Engine::Require().Frame(0.25);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no label"));
}

TEST_F(LocalizationTest, ThePlayersLanguageIsKeptAcrossRestarts) {
    auto store = std::make_shared<MemoryStore>();
    // Set before Localization is first used, because the stored language is read at that point.
    Prefs::Use(store);
    EXPECT_EQ(Localization::Get().CurrentLanguage(), "English");
    EXPECT_FALSE(store->HasKey(Localization::kStoredLanguageKey)) << "the default is not a choice";
    // Chosen by code but stored by name, as the next line shows.
    Localization::Get().SetCurrentLanguage("fr");
    EXPECT_EQ(store->GetString(Localization::kStoredLanguageKey), "French");

    // A new run on the same store starts in the stored language.
    engine_.reset();
    // The old engine was reset first. Assigning over a live one would build the second while the
    // first still existed.
    engine_ = std::make_unique<Engine>(EngineOptions{.assetsRoot = dir_.Path()});
    auto [label, term] = MakeLabel("PLAY");
    EXPECT_EQ(Localization::Get().CurrentLanguage(), "French");
    EXPECT_EQ(label->text, "Jouer");

    // A stored language that no table gives: one warning, the default.
    store->SetString(Localization::kStoredLanguageKey, "Klingon");
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineOptions{.assetsRoot = dir_.Path()});
    {
        LogRecorder log;
        EXPECT_EQ(Localization::Get().CurrentLanguage(), "English");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Klingon\""));
    }
    EXPECT_EQ(store->GetString(Localization::kStoredLanguageKey), "Klingon") << "nothing lost by looking";
    // The store setting outlasts each engine, as the restarts above rely on, so it is cleared here
    // for the tests that follow.
    Prefs::Use(nullptr);
}
