/*
 * Gives each physics test its own engine and folder, short helpers that build scene objects, and a
 * log of contact events. SetUp writes the layer settings before it creates the engine, and a test
 * then builds objects, calls Step and reads the result with TakeLog. All recorders write to one
 * static log, so lines from different objects keep the order in which they were handed out.
 */
#pragma once
// A fresh engine over a scratch assets folder whose Layers.json the test chooses, driven one
// fixed step per frame, and a recorder component that logs every contact event it receives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace PhysicsTests {

using namespace Platform;

// Layers of the scratch assets: 0 Default, 4 Water, 8 Fire, 9 Death (Death touches nothing
// but Default), 10 Ghost (collides with nothing).
inline const char* kLayers = R"({
  "layers": {"0": "Default", "4": "Water", "8": "Fire", "9": "Death", "10": "Ghost"},
  "collisionMatrix": {"Death": ["Default"], "Ghost": []}
})";

// Turns each event into a line of text and can then run a reaction, which lets a test change the
// scene from inside a handler.
class Recorder : public Component, public ICollisionHandler2D, public ITriggerHandler2D {
public:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    // Runs after the event has been logged; left empty, the recorder only logs.
    std::function<void(const std::string& kind, const Collision2D&)> react;

    void OnCollisionEnter2D(const Collision2D& c) override { Note("begin", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("stay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("end", c); }
    // Trigger events use words of their own, so a stay inside a trigger (tstay) can't be taken for
    // a resting contact (stay).
    void OnTriggerEnter2D(const Collision2D& c) override { Note("enter", c); }
    void OnTriggerStay2D(const Collision2D& c) override { Note("tstay", c); }
    void OnTriggerExit2D(const Collision2D& c) override { Note("exit", c); }

private:
    // A line reads kind, own object, then the other one, as in "begin Ball<Floor". If the other
    // object no longer exists, its tag takes the place of its name, as in "end Ball<(gone:Wall)".
    void Note(const std::string& kind, const Collision2D& c) {
        std::string other = c.OtherObject() ? c.OtherObject()->Name() : "(gone:" + c.OtherTag() + ")";
        Log().push_back(kind + " " + GetSceneObject().Name() + "<" + other);
        // Comes last because the reaction may destroy or deactivate either object, and both names
        // have been read by then.
        if (react) react(kind, c);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterized tests contain slashes, which would otherwise split the folder
        // name into several levels.
        for (char& ch : name)
            if (ch == '/') ch = '_';
        root_ = std::filesystem::temp_directory_path() / ("quellbrook_physics_" + name);
        // A run that was cut short may have left its folder behind.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "settings");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the engine is built.
        std::ofstream(root_ / "settings" / "Layers.json") << LayersJson();
        engine_ = std::make_unique<Engine>(EngineOptions{.assetsRoot = root_});
        driver_ = std::make_unique<FixedStepDriver>(*engine_);
        Recorder::Log().clear();
    }
    void TearDown() override {
        // The driver was built on the engine, so it goes first, and the folder is removed only
        // after the engine that used it.
        driver_.reset();
        engine_.reset();
        std::filesystem::remove_all(root_);
        Recorder::Log().clear();
    }
    // A derived fixture overrides this to choose its own layers. It is called from SetUp and not
    // from a constructor, so the override takes effect.
    virtual std::string LayersJson() const { return kLayers; }

    PhysicsWorld2D& World() { return PhysicsWorld2D::Require(); }
    void Step(int n = 1) { driver_->Step(n); }

    static SceneObject* Make(const std::string& name, Vector2 position, SceneObject* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
        // The position is in world space even under a parent: a child made at {0, 0.6} under a
        // ball at {0, 0.6} sits at the ball's centre, not 0.6 above it.
        if (parent)
            o->GetTransform().SetPosition(position);
        else
            o->GetTransform().SetLocalPosition(position);
        return o;
    }
    static Rigidbody2D* Body(SceneObject* o, BodyType2D type = BodyType2D::Dynamic) {
        auto* b = o->AddComponent<Rigidbody2D>();
        b->SetBodyType(type);
        return b;
    }
    static CircleCollider2D* Circle(SceneObject* o, float radius, bool trigger = false) {
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    static BoxCollider2D* Box(SceneObject* o, Vector2 size, bool trigger = false) {
        auto* c = o->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    static Recorder* Record(SceneObject* o) { return o->AddComponent<Recorder>(); }
    // A wide static floor with its top at y = 0.
    static SceneObject* Floor(const std::string& name = "Floor") {
        // Centred at -0.5 with a height of 1, it fills y = -1 to 0 and x = -20 to 20. It gets no
        // body, which makes it static.
        SceneObject* f = Make(name, {0, -0.5f});
        Box(f, {40, 1});
        return f;
    }
    std::vector<std::string> TakeLog() {
        // This is a copy, so clearing the shared log on the next line leaves the result whole.
        auto log = Recorder::Log();
        Recorder::Log().clear();
        return log;
    }

    std::filesystem::path root_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<FixedStepDriver> driver_;
};

// The log with runs of identical lines folded into one (stays repeat every step).
inline std::vector<std::string> Folded(const std::vector<std::string>& log) {
    // Only neighbours are compared: begin, stay, stay, end becomes three lines, while the
    // alternating stays of two recorders remain as they are.
    std::vector<std::string> out;
    for (const auto& line : log)
        if (out.empty() || out.back() != line) out.push_back(line);
    return out;
}

}  // namespace PhysicsTests
