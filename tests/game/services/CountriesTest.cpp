// The country catalogue (codes, order, flags that decode), its checks at load, and the
// leaderboard adapter that turns backend entries into rows and finds the player's own rank.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/DataHander.h"
#include "game/services/CountryResources.h"
#include "game/services/CountrySelect.h"
#include "game/services/PlayerDataAdapter.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/RenderModule.h"
#include "tests/game/flow/AssetsRoot.h"

using Quellbrook::Data::DataHander;

namespace {

// Checks the country list, the leaderboard rows and the country picker on an engine with a render
// module, which the flag sprites need. The engine has to exist before the catalogue or any scene
// object is asked for. A country's place in the list equals its code's number, and the tests lean
// on that throughout, with 75 for Germany and 218 for the United States. The chosen index, the
// user name and the country code are static in DataHander, so they outlive each engine and are set
// by the tests that depend on them.
struct Game {
    explicit Game(const std::filesystem::path& assets = {}) : engine(Platform::EngineOptions{.assetsRoot = assets}) {
        engine.AddModule<Platform::RenderModule>(Platform::RenderOptions{});
    }
    Platform::Engine engine;
};

TEST(CountryCatalogue, HoldsEveryCodeOnceInOrderWithFlagsOfSixtyByForty) {
    Game game;
    Platform::LogRecorder log;
    CountryResources* c = CountryResources::Instance();
    ASSERT_EQ(c->GetCountries().size(), static_cast<std::size_t>(kCountryCodeCount));
    for (int i = 0; i < kCountryCodeCount; ++i) {
        const Country& country = c->GetCountries()[static_cast<std::size_t>(i)];
        // Position and code number must agree, because lookups hand out an index that is then used
        // directly on the list.
        EXPECT_EQ(static_cast<int>(country.countryCode), i);
        ASSERT_NE(country.flag.Get(), nullptr) << i;
        // A flag that fails to decode could still be a non-null placeholder, so the null check
        // alone is not enough.
        EXPECT_NE(country.flag.Get(), Platform::Sprite::Placeholder()) << CountryCodeName(country.countryCode);
        EXPECT_EQ(country.flag->Rect(), (Platform::Vector2{60.0f, 40.0f})) << CountryCodeName(country.countryCode);
    }
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0u);
    EXPECT_EQ(c->GetCountries()[218].countryName, "United States");
    EXPECT_EQ(c->GetFlag("DE"), c->GetCountries()[75].flag.Get());
    EXPECT_EQ(c->GetFlag("ZZ"), nullptr);
    EXPECT_EQ(c->GetFlag(""), nullptr);
    // An unknown code gives 230, one past ZW at 229, so the result must be checked before it is
    // used as an index. Matching is case-sensitive: "us" is as unknown as "ZZ".
    struct {
        const char* code;
        int index;
    } cases[] = {{"US", 218}, {"AF", 0}, {"ZW", 229}, {"ZZ", 230}, {"us", 230}, {"", 230}};
    for (const auto& k : cases) {
        EXPECT_EQ(c->GetCountryIndexDefaut(k.code), k.index) << k.code;
        // The lookup also stores its result as the current country, even when that result is 230.
        EXPECT_EQ(DataHander::indexCountryCurrent, k.index) << k.code;
    }
    EXPECT_EQ(ParseCountryCode("XK"), ECountryCode::XK);
    EXPECT_FALSE(ParseCountryCode("ZZ"));
}

// One bad entry empties the whole list, good entries included, and the catalogue object itself
// stays usable.
TEST(CountryCatalogue, ABrokenCatalogueIsOneErrorNamingTheEntryAndAnEmptyList) {
    const std::string flag = R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="40"><rect width="60" height="40"/></svg>)";
    // The last field is text that the error must contain. Entries count from zero, so countries[1]
    // is the second one, where the repeated or unknown code stands. The "no US" row has a valid
    // entry and fails only because the United States is absent.
    struct Case {
        const char* what;
        std::string countries;
        const char* named;
    } cases[] = {
        {"no US", R"([{"countryName": "Germany", "countryCode": 75, "flag": "F.svg"}])", "US"},
        {"twice", R"([{"countryName": "United States", "countryCode": 218, "flag": "F.svg"},
                      {"countryName": "Again", "countryCode": 218, "flag": "F.svg"}])", "countries[1].countryCode"},
        {"unknown", R"([{"countryName": "United States", "countryCode": 218, "flag": "F.svg"},
                        {"countryName": "Nowhere", "countryCode": 230, "flag": "F.svg"}])", "countries[1].countryCode"},
        {"no flag", R"([{"countryName": "United States", "countryCode": 218, "flag": null}])", "countries[0].flag"},
    };
    for (const auto& k : cases) {
        // Each case has its own files and engine, so the catalogue is loaded afresh. The root is
        // declared first and therefore outlives the engine that reads from it.
        AssetsRoot root;
        root.Write("resources/F.svg", flag);
        root.Resource("Country/CountryResources", R"({"type": "CountryResources", "fields": {"countries": )" + k.countries + "}}");
        Game game(root.Path());
        Platform::LogRecorder log;
        CountryResources* c = CountryResources::Instance();
        EXPECT_TRUE(c->GetCountries().empty()) << k.what;
        // An empty list gives 0, which is not a valid index here either.
        EXPECT_EQ(c->GetCountryIndexDefaut("US"), 0) << k.what;
        EXPECT_EQ(c->GetFlag("US"), nullptr) << k.what;
        // Asking again must not repeat the error, so the count below stays at one.
        CountryResources::Instance();
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1u) << k.what;
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Country/CountryResources")) << k.what;
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, k.named)) << k.what;
    }
}

class Adapter : public ::testing::Test {
protected:
    // Makes "Abc" from "DE" the own player, the one a list entry "Abc-DE" has to match. The engine
    // and holder are members, so they exist before this body runs.
    Adapter() {
        DataHander::userName = "Abc";
        DataHander::countryCode = "DE";
        adapter = holder->AddComponent<PlayerDataAdapter>();
    }
    ~Adapter() override {
        DataHander::userName.clear();
        DataHander::countryCode.clear();
    }
    // The size is read before each push, so it is the entry's index: the third name gets position
    // 2 and score 148. An empty optional is an account without a display name.
    static std::vector<Platform::BackendLeaderboardEntry> List(std::vector<std::optional<std::string>> names) {
        std::vector<Platform::BackendLeaderboardEntry> out;
        for (auto& n : names) out.push_back({n, static_cast<int>(out.size()), 150 - static_cast<int>(out.size())});
        return out;
    }
    // Writes each row as rank, flag code, name and level, such as "2 DE Abc 149", with "-" for a
    // row without a flag.
    static std::vector<std::string> Rows(const std::vector<PlayerInfo>& rows, CountryResources* c) {
        std::vector<std::string> out;
        for (const auto& r : rows) {
            std::string flag = "-";
            // Flags are compared by address, which works because a row is expected to carry the
            // catalogue's own sprite.
            for (const Country& k : c->GetCountries())
                if (r.flag.Get() != nullptr && k.flag.Get() == r.flag.Get()) flag = std::string(CountryCodeName(k.countryCode));
            out.push_back(std::to_string(r.rank) + " " + flag + " " + r.name + " " + std::to_string(r.level));
        }
        return out;
    }
    Game game;
    // Declared after game, since a scene object needs the engine.
    Platform::SceneObject* holder = Platform::SceneObject::Create("Rank");
    PlayerDataAdapter* adapter = nullptr;
};

TEST_F(Adapter, ReadsNamesCodesAndFlagsAndTheLastMatchIsTheOwnRank) {
    // Names split at the dash into name and country. A missing name becomes NoName with the US
    // flag, while "Solo" has no code and "X-ZZ" an unknown one, so both go without a flag.
    auto list = List({"Zed-US", "Abc-DE", std::nullopt, "Solo", "X-ZZ", "Abc-DE", "Lena-DE"});
    adapter->Init(list, list);
    CountryResources* c = CountryResources::Instance();
    EXPECT_EQ(Rows(adapter->GetPlayerWord(), c),
              (std::vector<std::string>{"1 US Zed 150", "2 DE Abc 149", "3 US NoName 148", "4 - Solo 147", "5 - X 146",
                                        "6 DE Abc 145", "7 DE Lena 144"}));
    // The own name stands at ranks 2 and 6, and the later one wins.
    EXPECT_EQ(adapter->rankMyPlayerInWorld, 6);
    // The same seven entries go in, but only the three from DE remain. They are ranked anew from 1
    // and keep their scores of 149, 145 and 144.
    EXPECT_EQ(Rows(adapter->GetPlayerCountry(), c),
              (std::vector<std::string>{"1 DE Abc 149", "2 DE Abc 145", "3 DE Lena 144"}));
    EXPECT_EQ(adapter->rankMyPlayerInCountry, 2);

    // A later list without the player keeps the rank found before.
    adapter->Init(List({"Zed-US"}), {});
    adapter->GetPlayerWord();
    adapter->GetPlayerCountry();
    EXPECT_EQ(adapter->rankMyPlayerInWorld, 6);
    EXPECT_EQ(adapter->rankMyPlayerInCountry, 2);
}

TEST_F(Adapter, RanksOneHundredAndUnlisted) {
    // Ninety-nine others and then the player, so the match sits on the very last row of a full
    // hundred.
    std::vector<std::optional<std::string>> names(100, std::string("Other-DE"));
    names[99] = "Abc-DE";
    adapter->Init(List(names), {});
    EXPECT_EQ(adapter->GetPlayerWord().size(), 100u);
    EXPECT_EQ(adapter->rankMyPlayerInWorld, 100);
    // The country list was empty and no earlier list had set a rank.
    EXPECT_EQ(adapter->rankMyPlayerInCountry, PlayerDataAdapter::kNotListed);
    // Two dashes in a row leave an empty piece between them, and an empty text gives one empty
    // piece, not an empty list.
    EXPECT_EQ(PlayerDataAdapter::CutName("a-b--c", '-'), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(PlayerDataAdapter::CutName("", '-'), (std::vector<std::string>{""}));
}

TEST(CountryPicker, StartsAtUsListsEveryCountryOnceAndTheFirstPressAfterAChoiceOnlyCloses) {
    Game game;
    Platform::FixedStepDriver driver(game.engine);
    DataHander::indexCountryCurrent = 75;  // whatever was shown before
    auto* itemObject = Platform::SceneObject::Create("Item");
    auto* item = itemObject->AddComponent<CountryItem>();
    // The template stays hidden; the list shows copies of it.
    itemObject->SetActive(false);
    auto* viewObject = Platform::SceneObject::Create("List");
    auto* view = viewObject->AddComponent<CountryView>();
    view->countryItem = item;
    view->content = &Platform::SceneObject::Create("Content", &viewObject->GetTransform())->GetTransform();
    auto* picker = Platform::SceneObject::Create("Picker")->AddComponent<CountrySelect>();
    picker->viewContry = view;
    // Adding the picker is enough to replace the 75 set above: Initialize has not run yet.
    EXPECT_EQ(DataHander::indexCountryCurrent, 218);
    picker->Initialize();
    picker->Initialize();  // entries are made once
    driver.Step();
    EXPECT_EQ(picker->countryCodeSelect, "US");
    EXPECT_FALSE(viewObject->IsActiveSelf());
    // Also fails if the second Initialize added entries again.
    ASSERT_EQ(view->content->ChildCount(), kCountryCodeCount);

    picker->DownButtonPressed();
    EXPECT_TRUE(viewObject->IsActiveSelf());
    // Entries stand in catalogue order, so child 75 is Germany.
    auto* germany = view->content->GetChild(75)->GetSceneObject().GetComponent<CountryItem>();
    ASSERT_NE(germany, nullptr);
    // Choosing an entry closes the list at once. The picker's own code is read only after the next
    // step.
    germany->UpdateDisplay();
    EXPECT_FALSE(viewObject->IsActiveSelf());
    driver.Step();
    EXPECT_EQ(picker->countryCodeSelect, "DE");
    picker->DownButtonPressed();  // only clears the drop-down state
    EXPECT_FALSE(viewObject->IsActiveSelf());
    // The press before this one used up the state left by the choice, so this one opens the list
    // again.
    picker->DownButtonPressed();
    EXPECT_TRUE(viewObject->IsActiveSelf());
}

}  // namespace
