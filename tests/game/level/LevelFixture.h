#pragma once
// A fresh engine on the game's own assets, a store in memory, a seeded random source and a
// fixed step of 1/60 s; helpers to place templates and to read what the level asked to hear.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/Gamemanager.h"
#include "game/level/LevelSounds.h"
#include "kits/common/Random.h"
#include "platform/core/Assets.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputModule.h"
#include "platform/render/RenderModule.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

namespace LevelTests {

class LevelTest : public ::testing::Test {
public:
    LevelTest() {
        Platform::Prefs::Use(store);
        Quellbrook::Data::Data::Reset();
        Quellbrook::Data::DataHander::Reset();
        Quellbrook::Data::Data::levelList = std::vector<int>{7};
        Quellbrook::Data::Data::currentLevelIndex = 0;
        Velmo::Common::Rand::ThreadSafe().Reinitialise(1234);
        engine = std::make_unique<Platform::Engine>();
        engine->AddModule<Platform::RenderModule>(Platform::RenderOptions{.target = Platform::RenderTarget::Null});
        engine->AddModule<Platform::InputModule>();
        driver = std::make_unique<Platform::FixedStepDriver>(*engine);
        listener = Platform::Action<const std::string&>([this](const std::string& s) { heard.push_back(s); });
        Quellbrook::Core::LevelSounds::Requested().Add(listener);
    }
    ~LevelTest() override {
        Quellbrook::Core::LevelSounds::Requested().Remove(listener);
        driver.reset();
        engine.reset();
        Platform::Prefs::Use(nullptr);
    }

    // A game manager in the play state, as the level sees it while it is played.
    Quellbrook::Controller::Gamemanager& PlayingManager() {
        auto* o = Platform::SceneObject::Create("Gamemanager");
        auto* gm = o->AddComponent<Quellbrook::Controller::Gamemanager>();
        gm->SetEnabled(false);  // no level of its own: the test places what it needs
        ForcePlay(*gm);
        return *gm;
    }
    static void ForcePlay(Quellbrook::Controller::Gamemanager& gm) { gm.StartGame(); }

    Platform::SceneObject& Place(const std::string& templatePath, Platform::Vector3 at = {}) {
        auto* t = Platform::Resources::Load<Platform::SceneObject>(templatePath);
        return *Platform::Instantiate(*t, at, Platform::Quaternion::Identity());
    }

    int Heard(const std::string& sound) const {
        int n = 0;
        for (const auto& s : heard) n += s == sound ? 1 : 0;
        return n;
    }

    std::shared_ptr<Platform::MemoryStore> store = std::make_shared<Platform::MemoryStore>();
    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<Platform::FixedStepDriver> driver;
    std::vector<std::string> heard;
    Platform::Action<const std::string&> listener;
};

}  // namespace LevelTests
