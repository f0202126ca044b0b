/*
 * Gives each test its own headless engine, in-memory store, fixed clock and random seed, and takes
 * them down again so that no global state passes to the next test. A test writes stages with Build
 * and collection times with Stamp, makes views with Spot, then runs frames with Seconds. Build
 * touches the store alone, while Stamp also has the catalogue entry load what is stored. The spots
 * share that catalogue and one coin template, and the scene objects are held here as plain
 * pointers that are good only while the engine lives.
 */
#pragma once
// A headless kingdom at 1/60 s frames over the authored catalogue: a store that counts its
// writes, a fake wall clock, a seeded random source, and spots made here the way the layout
// makes them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/meta/BuildResource.h"
#include "game/meta/FishCoin.h"
#include "game/meta/Touches.h"
#include "game/meta/ViewKingdomItem.h"
#include "platform/core/Clock.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/RenderModule.h"
#include "platform/core/TextForms.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace KingdomTest {

// Keeps values like the memory store and counts the writes of each key.
class CountingStore final : public Platform::KeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return entries_.count(std::string(key)) > 0; }
    void SetInt(std::string_view key, int value) override { Put(key, value); }
    void SetString(std::string_view key, std::string_view value) override { Put(key, std::string(value)); }
    // Deleting removes the value but leaves its write count, here and in DeleteAll, so Writes
    // covers the whole life of the store.
    void DeleteKey(std::string_view key) override { entries_.erase(std::string(key)); }
    void DeleteAll() override { entries_.clear(); }
    // A key that was never written counts 0; the lookup uses find so that asking adds no entry.
    int Writes(const std::string& key) const {
        auto it = writes_.find(key);
        return it == writes_.end() ? 0 : it->second;
    }

protected:
    // A key that holds a string reads as absent here, though HasKey still answers true for it.
    // Nothing is converted between the two types.
    std::optional<int> FindInt(std::string_view key) const override {
        auto it = entries_.find(std::string(key));
        if (it == entries_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
        return std::get<int>(it->second);
    }
    std::optional<std::string> FindString(std::string_view key) const override {
        auto it = entries_.find(std::string(key));
        if (it == entries_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
        return std::get<std::string>(it->second);
    }

private:
    // The count goes up even when the value is unchanged, so a needless save shows in Writes. A
    // new value may also change the key's type.
    void Put(std::string_view key, std::variant<int, std::string> v) {
        entries_[std::string(key)] = std::move(v);
        ++writes_[std::string(key)];
    }
    std::map<std::string, std::variant<int, std::string>> entries_;
    std::map<std::string, int> writes_;
};

inline const Platform::DateTime kStart(2026, 12, 18, 7, 53, 16);

class KingdomFixture : public ::testing::Test {
public:
    void SetUp() override {
        // The store, clock and seed are installed before the data is reset and before any object
        // exists, so whatever reads them during creation gets the test's own.
        store_ = std::make_shared<CountingStore>();
        Platform::Prefs::Use(store_);
        clock_ = std::make_shared<Platform::FakeClock>(kStart);
        Platform::Clock::Set(clock_);
        Platform::EngineRandom::InitState(7);
        Quellbrook::Data::Data::Reset();
        Quellbrook::Data::DataHander::Reset();
        engine_ = std::make_unique<Platform::Engine>();
        engine_->AddModule<Platform::RenderModule>();
        Platform::PhysicsWorld2D::Require();
        driver_.emplace(*engine_, 1.0 / 60.0);
        kingdom_ = Platform::SceneObject::Create("Kingdom");
        kingdom_->AddComponent<Platform::RectTransform>();
        ui_ = kingdom_->AddComponent<Platform::Canvas>();
        // The template stays outside the scene and is kept alive by coinTemplate_ alone; coin_
        // points into it and is handed to every spot.
        coinTemplate_ = Platform::SceneObject::CreateDetached("Coin");
        coinTemplate_->AddComponent<Platform::RectTransform>();
        coinTemplate_->SetTag("FishCoin");
        coin_ = coinTemplate_->AddComponent<FishCoin>();
        counter_ = Platform::SceneObject::Create("Counter", &kingdom_->GetTransform());
    }
    void TearDown() override {
        // The driver was built on the engine, so it goes first; the clock and store stay in place
        // until the scene's objects are gone.
        driver_.reset();
        coinTemplate_.reset();
        engine_.reset();
        Platform::Clock::Reset();
        Platform::Prefs::Use(nullptr);
    }

    // A spot of building `id` at `at`, scale `scale`, with a foot marker per stage.
    Quellbrook::Controller::ViewKingdomItem* Spot(int id, Platform::Vector3 at = {0, -300, 0}, float scale = 0.35f) {
        using namespace Platform;
        SceneObject* o = SceneObject::Create("Spot" + std::to_string(id), &kingdom_->GetTransform());
        o->AddComponent<RectTransform>()->sizeDelta = {300, 300};
        o->GetTransform().SetLocalPosition(at);
        o->GetTransform().SetLocalScale({scale, scale, 1});
        o->AddComponent<Image>();
        o->AddComponent<BoxCollider2D>()->SetSize({300, 300});
        o->AddComponent<Canvas>()->overrideSorting = true;
        auto* spot = o->AddComponent<Quellbrook::Controller::ViewKingdomItem>();
        spot->data = Quellbrook::Controller::BuildResource::Instance().Find(id);
        spot->fishCoin = coin_;
        // One foot for each of the five stages, at y -50, -60, -70, -80 and -90, so a test can
        // tell from the height which stage's foot was used.
        for (int i = 0; i < 5; ++i) {
            SceneObject* foot = SceneObject::Create("Foot", &o->GetTransform());
            foot->GetTransform().SetLocalPosition({0, -50.0f - 10.0f * static_cast<float>(i), 0});
            spot->listBottomTransform.emplace_back(&foot->GetTransform());
        }
        spot->OnCreate();  // as a template's copy does, with its fields set
        // Touches is added once the spot is complete and is pointed at it by hand.
        auto* touches = o->AddComponent<Touches>();
        touches->kingdomItem = spot;
        return spot;
    }
    void Build(int id, int stage) { store_->SetInt("pelko.quellbrookBUILDING" + std::to_string(id), stage); }
    // The stored text alone would not reach an entry that is already loaded, hence the LoadStored
    // after the write.
    void Stamp(int id, Platform::DateTime at) {
        store_->SetString("pelko.quellbrookTIME_GET_COIN" + std::to_string(id), Platform::TextForms::FormatDateTime(at));
        Quellbrook::Controller::BuildResource::Instance().Find(id)->LoadStored();
    }
    // Rounds to the nearest frame: 0.11 s is 6.6 frames and steps 7, where plain truncation would
    // step 6. The wall clock is not moved here.
    void Seconds(float s) { driver_->Step(static_cast<int>(s * 60.0f + 0.5f)); }

protected:
    std::shared_ptr<CountingStore> store_;
    std::shared_ptr<Platform::FakeClock> clock_;
    std::unique_ptr<Platform::Engine> engine_;
    std::optional<Platform::FixedStepDriver> driver_;
    Platform::SceneObject* kingdom_ = nullptr;
    Platform::SceneObject* counter_ = nullptr;
    Platform::Canvas* ui_ = nullptr;
    std::shared_ptr<Platform::SceneObject> coinTemplate_;
    FishCoin* coin_ = nullptr;
};

}  // namespace KingdomTest
