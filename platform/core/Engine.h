#pragma once
// The engine: one frame loop on the main thread that runs every component's handlers.
//
// Order of one frame (Frame(delta)):
//   1. time advances (frame count, scaled and unscaled delta; constant for the whole frame)
//   2. input: modules' OnInput (pointer and window events, UI pointer routing)
//   3. work posted to the main thread (async asset completions, other threads' reports)
//   4. pending starts: OnStart of every component enabled since the last run
//   5. physics, once per fixed step due (0 or more): deferred destroys, pending starts,
//      OnPhysicsStep handlers, the physics-step runner, modules' OnPhysicsStep (simulate and
//      hand out contact events), then routines waiting for the physics step
//   6. pending starts, then OnUpdate handlers
//   7. routines (next frame, seconds, conditions), delayed callbacks, the every-frame
//      runner, then modules' OnTick (tweens)
//   8. OnLateUpdate handlers
//   9. render: modules' OnRender, then one immediate-mode GUI repaint event and, while the
//      debug-drawing switch is on, the debug-draw handlers (GuiHandlers; the GUI handlers
//      also get one event per input event in phase 2, sent by the input module)
//  10. end of frame: routines waiting for it, the end-of-frame runner, modules' OnEndOfFrame
//  11. deferred destroys (Destroy() and timed destroys that came due)
//  12. a scene load asked for during the frame
// Handlers of one phase run in the order their components were created. Memory of destroyed
// objects is released at the end of the frame, so code still running on them stays safe.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/FrameRunner.h"
#include "platform/core/GuiHandlers.h"
#include "platform/core/MainThread.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Timers.h"

namespace Platform {

class Assets;
class Component;
class Layers;
class Object;
class Scene;
class SceneObject;

// A part of the platform that joins the frame loop (physics, rendering, input, tweens).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnInput() {}
    virtual void OnPhysicsStep(float fixedDelta) {}
    virtual void OnTick() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
};

struct EngineOptions {
    // Root of the authored data; empty: the repository's assets/.
    std::filesystem::path assetsRoot;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null.
    static Engine* Current();
    // The running engine; raises InvalidOperationError when there is none.
    static Engine& Require();

    void Frame(double unscaledDelta);

    // Time (seconds). Inside a physics step Delta() is the fixed step.
    double Elapsed() const { return time_; }
    double UnscaledElapsed() const { return unscaledTime_; }
    float Delta() const { return inPhysicsStep_ ? fixedDelta_ : delta_; }
    float UnscaledDelta() const { return unscaledDelta_; }
    float FixedDelta() const { return fixedDelta_; }
    void SetFixedDelta(float d) { fixedDelta_ = d; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0.0f ? 0.0f : s; }
    std::uint64_t FrameCount() const { return frameCount_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Longest frame the simulation takes in one go; longer frames are cut to it.
    float MaximumDelta() const { return maximumDelta_; }
    bool InPhysicsStep() const { return inPhysicsStep_; }
    std::uint64_t PhysicsStepCount() const { return physicsSteps_; }

    Scheduler& GetScheduler() { return *scheduler_; }
    FrameRunner& Runner(RunnerKind kind) { return runners_[static_cast<int>(kind)]; }
    Timers& GetTimers() { return timers_; }
    GuiHandlers& GetGuiHandlers() { return gui_; }
    MainThreadQueue& GetMainThreadQueue() { return mainQueue_; }
    Assets& GetAssets() { return *assets_; }
    Layers& GetLayers() { return *layers_; }

    template <class T, class... A>
    T& AddModule(A&&... args) {
        auto m = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *m;
        modules_.push_back(std::move(m));
        moduleIndex_[typeid(T)] = &ref;
        return ref;
    }
    template <class T>
    T* FindModule() const {
        auto it = moduleIndex_.find(typeid(T));
        return it == moduleIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& GetOrAddModule() {
        if (T* m = FindModule<T>()) return *m;
        return AddModule<T>();
    }

    // Scenes. The active scene holds new objects; survivors of scene loads sit in a scene
    // of their own. Searches go through the active scene first, then the survivors.
    Scene& ActiveScene() { return *active_; }
    Scene& SurvivorScene() { return *survivors_; }
    // Replaces the active scene at the end of this frame with the scene file "<name>.json"
    // under assets/scenes/. An unknown name raises AssetError at once.
    void LoadScene(const std::string& name);
    // The same, right now (start-up and tests; never from a handler). False, after logging
    // why, when the scene could not be read; the active scene then stays as it was.
    bool LoadSceneNow(const std::string& name);
    // Moves the top of `object`'s hierarchy into the survivor scene.
    void SurviveSceneLoad(SceneObject& object);
    const std::string& PendingSceneLoad() const { return pendingScene_; }

    // First live object with a component that is a T, in hierarchy order.
    template <class T>
    T* FindFirstObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    void ForEachSceneObject(const std::function<void(SceneObject&)>& visit, bool includeInactive) const;

    // Destroy: an object leaves at the end of the frame (and before the next physics step),
    // a component at once; with a delay the object leaves that many scaled seconds later,
    // active or not.
    void Destroy(Object* target, float delay = 0.0f);
    // Removes now, for authoring tools. Assets are refused unless allowAssets is set.
    void DestroyImmediate(Object* target, bool allowAssets = false);

    void SetPaused(bool paused);
    void SetFocused(bool focused);

    // Lifecycle plumbing used by scene objects and components.
    void Activated(SceneObject& root);
    void Deactivated(SceneObject& root);
    void ComponentAdded(Component& c);
    void ComponentEnabledChanged(Component& c);
    void RunPendingStarts();
    void FlushDeferredDestroys();
    void Retire(std::shared_ptr<Object> keepAlive);

private:
    struct Dispatch {
        std::vector<std::shared_ptr<Component>> list;
        bool dirty = false;
    };
    void DestroyObjectNow(SceneObject& o);
    void DestroyComponentNow(Component& c);
    void DispatchPhase(Dispatch& d, int which);
    void PhysicsSteps();
    template <class F>
    void ForEachModule(F&& f);
    bool ApplySceneLoad();
    void UnloadActiveScene();
    // While objects are destroyed in bulk (a scene unloading, a flush of destroys), the scene
    // lists drop them in one pass at the end instead of one search per object.
    class RemovalBatch;
    void EndRemovals();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Layers> layers_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> survivors_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::unordered_map<std::type_index, EngineModule*> moduleIndex_;
    FrameRunner runners_[3];
    Timers timers_;
    GuiHandlers gui_;
    MainThreadQueue mainQueue_;

    Dispatch update_, physics_, late_;
    std::vector<std::weak_ptr<Component>> pendingStarts_;
    std::vector<std::weak_ptr<Object>> deferredDestroys_;
    struct TimedDestroy {
        double due;
        std::weak_ptr<Object> target;
    };
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::shared_ptr<Object>> graveyard_;
    std::string pendingScene_;
    std::uint64_t componentOrder_ = 0;

    double time_ = 0.0, unscaledTime_ = 0.0, physicsAccumulator_ = 0.0;
    float delta_ = 0.0f, unscaledDelta_ = 0.0f, fixedDelta_ = 1.0f / 60.0f, timeScale_ = 1.0f;
    float maximumDelta_ = 1.0f / 3.0f;
    std::uint64_t frameCount_ = 0, physicsSteps_ = 0;
    int targetFrameRate_ = -1;
    bool inPhysicsStep_ = false;
    bool inFrame_ = false;
    int removalBatch_ = 0;
    bool removalsPending_ = false;
};

// Shortcuts on the running engine, for game code.
class Time {
public:
    static float Delta() { return Engine::Require().Delta(); }
    static float UnscaledDelta() { return Engine::Require().UnscaledDelta(); }
    static float Elapsed() { return static_cast<float>(Engine::Require().Elapsed()); }
    static float UnscaledElapsed() { return static_cast<float>(Engine::Require().UnscaledElapsed()); }
    static float FixedDelta() { return Engine::Require().FixedDelta(); }
    static float Scale() { return Engine::Require().TimeScale(); }
    static void SetScale(float s) { Engine::Require().SetTimeScale(s); }
    static std::uint64_t FrameCount() { return Engine::Require().FrameCount(); }
};

void Destroy(Object* target, float delay = 0.0f);
template <class T>
void Destroy(const Ref<T>& target, float delay = 0.0f) {
    if (T* t = target.Get()) Destroy(Detail::AsObject(t) ? const_cast<Object*>(Detail::AsObject(t)) : nullptr, delay);
}
void DestroyImmediate(Object* target, bool allowAssets = false);

template <class T>
T* Engine::FindFirstObjectOfType() const {
    T* found = nullptr;
    ForEachSceneObject(
        [&](SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
        },
        false);
    return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachSceneObject(
        [&](SceneObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

}  // namespace Platform

