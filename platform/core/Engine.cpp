/*
 * Runs the game loop and carries out object lifecycles. Frame advances the clocks, then takes
 * input, starts, physics, updates, waits and rendering in a fixed order, with queued destroys and
 * a requested scene change near the end. Flags on a component record which handlers it has had, so
 * creation and start are not repeated and a disable follows only a delivered enable. Destroyed
 * objects are detached, then held in graveyard_ so raw pointers to them last until the frame ends.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateReader.h"
#include "platform/core/Transform.h"

namespace Platform {
namespace {

std::atomic<Engine*> currentEngine{nullptr};

enum Which { kUpdate, kPhysics, kLate };

// A handler that throws is logged and skipped, like any other failure of game code.
template <class F>
void Guarded(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of '" + (c.Owner() ? c.Owner()->Name() : c.Name()) + "' failed: " + e.what());
    }
}

}  // namespace

// Postpones list clean-up while many objects are destroyed. Batches nest through a counter: with
// UnloadActiveScene's batch inside the destructor's, it goes 1, 2, 1, 0 and EndRemovals runs once,
// at 0.
class Engine::RemovalBatch {
public:
    explicit RemovalBatch(Engine& e) : e_(e) { ++e_.removalBatch_; }
    ~RemovalBatch() {
        if (--e_.removalBatch_ == 0) e_.EndRemovals();
    }
    RemovalBatch(const RemovalBatch&) = delete;
    RemovalBatch& operator=(const RemovalBatch&) = delete;

private:
    Engine& e_;
};

// Drops destroyed roots in one pass over each scene, so unloading 500 roots costs one sweep rather
// than 500 searches.
void Engine::EndRemovals() {
    if (!removalsPending_) return;
    removalsPending_ = false;
    for (Scene* s : {active_.get(), survivors_.get()})
        if (s) std::erase_if(s->roots_, [](const std::shared_ptr<SceneObject>& r) { return r->IsDestroyed(); });
    // This runs from a destructor, where an escaping exception would end the program, so a failure
    // is logged here.
    try {
        scheduler_->StopDeadOwners();
    } catch (const std::exception& e) {
        Log::Error(std::string("stopping the routines of destroyed objects: ") + e.what());
    }
}

Engine::Engine(EngineOptions options) {
    Engine* expected = nullptr;
    if (!currentEngine.compare_exchange_strong(expected, this))
        throw InvalidOperationError("only one engine can run at a time");
    std::filesystem::path root = options.assetsRoot.empty() ? std::filesystem::path(QUELLBROOK_ASSETS_DIR) : options.assetsRoot;
    scheduler_ = std::make_unique<Scheduler>(*this);
    assets_ = std::make_unique<Assets>(*this, root);
    layers_ = std::make_unique<Layers>();
    layers_->LoadFrom(root / "settings" / "Layers.json");
    active_ = std::make_unique<Scene>("Untitled");
    survivors_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
    // Handlers may still run while the scenes go; then nothing is left to resume.
    try {
        RemovalBatch removals(*this);
        UnloadActiveScene();
        for (auto roots = survivors_->roots_; auto& r : roots) DestroyObjectNow(*r);
    } catch (const std::exception& e) {
        Log::Error(std::string("shutting the engine down: ") + e.what());
    }
    scheduler_->DestroyAll();
    // ranked_ holds raw module pointers, so it is emptied before modules_ is cleared; a later walk
    // then finds no modules.
    ranked_ = std::make_shared<std::vector<EngineModule*>>();
    modules_.clear();
    moduleIndex_.clear();
    for (auto& r : runners_) r.Clear();
    timers_.Clear();
    graveyard_.clear();
    update_.list.clear();
    physics_.list.clear();
    late_.list.clear();
    assets_.reset();
    currentEngine.store(nullptr);
}

Engine* Engine::Current() { return currentEngine.load(std::memory_order_acquire); }

Engine& Engine::Require() {
    Engine* e = Current();
    if (e == nullptr) throw InvalidOperationError("no engine is running");
    return *e;
}

// Inserts into a copy and swaps it in, so a walk in progress keeps its own list. upper_bound
// places the module after those of equal rank: a new rank 2 among ranks 1, 2, 3 lands just before
// the 3.
void Engine::Ranked(EngineModule& m) {
    auto next = std::make_shared<std::vector<EngineModule*>>(*ranked_);
    const ModuleRank rank = m.Rank();
    auto at = std::upper_bound(next->begin(), next->end(), rank,
                               [](ModuleRank r, const EngineModule* other) { return r < other->Rank(); });
    next->insert(at, &m);
    ranked_ = std::move(next);
}

// A hook may add a module (the first tween made from a click adds the tween module); the walk
// keeps the list it started with, and the new module joins from the next hook on.
template <class F>
void Engine::ForEachModule(F&& f) {
    const std::shared_ptr<const std::vector<EngineModule*>> list = ranked_;
    for (EngineModule* m : *list) f(*m);
}

void Engine::Frame(double unscaledDelta) {
    if (inFrame_) throw InvalidOperationError("Frame() called from inside a frame");
    inFrame_ = true;
    // Clears inFrame_ even when a phase throws; otherwise every later Frame call would be refused.
    struct Exit {
        bool& f;
        ~Exit() { f = false; }
    } exit{inFrame_};

    // 1. time
    ++frameCount_;
    double d = std::max(0.0, unscaledDelta);
    unscaledDelta_ = static_cast<float>(d);
    unscaledTime_ += d;
    // The cap applies before the scale and leaves unscaled time alone. With a delta of 2.0, a
    // maximum of 0.25 and a scale of 2, game time gains 0.5 while unscaledTime_ gains 2.0.
    double scaled = std::min(d, static_cast<double>(maximumDelta_)) * timeScale_;
    delta_ = static_cast<float>(scaled);
    time_ += scaled;
    physicsAccumulator_ += scaled;

    // 2. input
    ForEachModule([&](EngineModule& m) { m.OnInput(); });
    // 3. posted work
    assets_->AwaitReads();
    mainQueue_.Drain();
    // 4. starts
    RunPendingStarts();
    // 5. physics
    PhysicsSteps();
    // 6. update
    RunPendingStarts();
    DispatchPhase(update_, kUpdate);
    // 7. routines, timers, runners, tweens
    scheduler_->RunFrameWaits();
    timers_.Run(time_);
    Runner(RunnerKind::Update).Run();
    ForEachModule([&](EngineModule& m) { m.OnTick(); });
    // 8. late update
    RunPendingStarts();
    DispatchPhase(late_, kLate);
    // 9. render
    ForEachModule([&](EngineModule& m) { m.OnRender(); });
    gui_.SendGuiEvent(GuiEventType::Repaint);
    gui_.DrawDebug();
    // 10. end of frame
    scheduler_->RunEndOfFrameWaits();
    Runner(RunnerKind::EndOfFrame).Run();
    ForEachModule([&](EngineModule& m) { m.OnEndOfFrame(); });
    // 11. destroys
    FlushDeferredDestroys();
    // 12. scene load
    if (!pendingScene_.empty()) ApplySceneLoad();
    // Releases the references that kept this frame's destroyed objects alive; doing it last lets
    // the phases above hold raw pointers to them.
    graveyard_.clear();
}

// Turns accumulated scaled time into whole fixed steps. With a step of 0.02, a gain of 0.05 runs
// two steps and leaves 0.01 for the next frame.
void Engine::PhysicsSteps() {
    // A small tolerance keeps one step per frame at exactly the fixed rate.
    const double step = fixedDelta_;
    int steps = 0;
    // Through the tolerance, an accumulator at 0.019999999 still earns a 0.02 step, and the tiny
    // negative remainder becomes 0. At most 64 steps run per frame; time beyond that stays in the
    // accumulator.
    while (physicsAccumulator_ + step * 1e-6 >= step && steps < 64) {
        physicsAccumulator_ -= step;
        if (physicsAccumulator_ < 0.0) physicsAccumulator_ = 0.0;
        ++steps;
        ++physicsSteps_;
        FlushDeferredDestroys();
        RunPendingStarts();
        inPhysicsStep_ = true;
        DispatchPhase(physics_, kPhysics);
        Runner(RunnerKind::PhysicsStep).Run();
        ForEachModule([&](EngineModule& m) { m.OnPhysicsStep(fixedDelta_); });
        inPhysicsStep_ = false;
        scheduler_->RunPhysicsStepWaits();
    }
}

// Calls one phase's handler on started, active components in list order. The length is read first,
// so a component added by a handler waits for the next pass, and indexing survives a reallocation
// of the list.
void Engine::DispatchPhase(Dispatch& d, int which) {
    const size_t n = d.list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = d.list[i].get();
        if (c->IsDestroyed()) {
            d.dirty = true;
            continue;
        }
        if (!c->started_ || !c->IsActiveAndEnabled()) continue;
        switch (which) {
            case kUpdate:
                Guarded(*c, "OnUpdate", [c] { c->OnUpdate(); });
                if (c->noUpdate_) d.dirty = true;
                break;
            case kPhysics:
                Guarded(*c, "OnPhysicsStep", [c] { c->OnPhysicsStep(); });
                if (c->noPhysicsStep_) d.dirty = true;
                break;
            default:
                Guarded(*c, "OnLateUpdate", [c] { c->OnLateUpdate(); });
                if (c->noLateUpdate_) d.dirty = true;
                break;
        }
    }
    // Erasing waits until the loop is over, since doing it earlier would shift entries under the
    // index and could free the component being called.
    if (d.dirty) {
        d.dirty = false;
        std::erase_if(d.list, [which](const std::shared_ptr<Component>& c) {
            return c->IsDestroyed() || (which == kUpdate && c->noUpdate_) || (which == kPhysics && c->noPhysicsStep_) ||
                   (which == kLate && c->noLateUpdate_);
        });
    }
}

// Repeats until the queue is empty, because an OnStart can enable further components whose starts
// belong to the same call.
void Engine::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& w : batch) {
            auto c = w.lock();
            if (!c) continue;
            // Cleared before the checks, so a component that is inactive now can be queued again
            // when next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->IsActiveAndEnabled()) continue;
            // Set before the handler, so a throwing OnStart is not retried and re-enabling from
            // inside it queues no second start.
            c->started_ = true;
            Guarded(*c, "OnStart", [&] { c->OnStart(); });
        }
    }
}

// Can be called repeatedly for one component. The first call runs OnCreate even if the component
// is disabled; OnEnable needs it enabled and its object live. The owner must not be null.
void Engine::ComponentAdded(Component& c) {
    SceneObject& o = *c.owner_;
    if (!c.created_) {
        c.created_ = true;
        c.order_ = ++componentOrder_;
        if (dynamic_cast<Transform*>(&c) == nullptr) {
            auto sp = std::static_pointer_cast<Component>(c.shared_from_this());
            update_.list.push_back(sp);
            physics_.list.push_back(sp);
            late_.list.push_back(sp);
        }
        Guarded(c, "OnCreate", [&] { c.OnCreate(); });
    }
    // Checked after OnCreate, which may have disabled, destroyed or moved the component.
    if (c.enabled_ && !c.enableDelivered_ && !c.IsDestroyed() && o.IsLive() && c.owner_ == &o) {
        c.enableDelivered_ = true;
        c.Enlisted();
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        if (!c.started_ && !c.startQueued_ && !c.IsDestroyed()) {
            c.startQueued_ = true;
            pendingStarts_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
        }
    }
}

// Enabling takes the same path as adding; disabling sends OnDisable only if OnEnable was
// delivered, which keeps the two paired.
void Engine::ComponentEnabledChanged(Component& c) {
    if (c.enabled_) {
        ComponentAdded(c);
    } else if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.Delisted();
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Engine::Activated(SceneObject& root) {
    root.Walk([&](SceneObject& o) {
        if (!o.IsLive() || o.IsDestroyed()) return;
        // A copy, because handlers may add or remove components; the loop's checks skip those
        // destroyed or moved meanwhile.
        auto comps = o.components_;
        for (auto& c : comps) {
            if (!o.IsLive()) break;
            if (c->IsDestroyed() || c->owner_ != &o) continue;
            ComponentAdded(*c);
        }
    });
}

void Engine::Deactivated(SceneObject& root) {
    root.Walk([&](SceneObject& o) {
        auto comps = o.components_;
        for (auto& c : comps) {
            // Passes over components with no OnEnable to undo and those still entitled to run, as
            // when a handler reactivates the object during the walk.
            if (!c->enableDelivered_ || (o.IsLive() && c->enabled_ && !c->IsDestroyed())) continue;
            c->enableDelivered_ = false;
            c->Delisted();
            Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
        }
    });
    scheduler_->StopDeadOwners();
}

// Without a delay, a component is destroyed at once, while a scene object is queued for the next
// flush and stays usable until then.
void Engine::Destroy(Object* target, float delay) {
    if (target == nullptr || target->IsDestroyed()) return;
    if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the transform of '" + (c->Owner() ? c->Owner()->Name() : std::string()) +
                       "' is not permitted; destroy its scene object instead.");
            return;
        }
        if (delay > 0.0f) {
            // Due on the scaled clock, so the wait stretches when timeScale_ is below 1.
            timedDestroys_.push_back({time_ + delay, c->weak_from_this()});
            return;
        }
        DestroyComponentNow(*c);
        return;
    }
    auto* o = dynamic_cast<SceneObject*>(target);
    if (o == nullptr) {
        Log::Error("Destroying the asset '" + target->Name() + "' is not permitted; assets live for the whole run.");
        return;
    }
    if (o->IsTemplate()) {
        Log::Error("Destroying the template object '" + o->Name() + "' is not permitted.");
        return;
    }
    if (delay > 0.0f) {
        timedDestroys_.push_back({time_ + delay, o->weak_from_this()});
        return;
    }
    // Repeated requests before the flush collapse into one queue entry.
    if (o->destroyPending_) return;
    o->destroyPending_ = true;
    deferredDestroys_.push_back(o->weak_from_this());
}

void Engine::DestroyImmediate(Object* target, bool allowAssets) {
    if (target == nullptr || target->IsDestroyed()) return;
    if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying a transform is not permitted; destroy its scene object instead.");
            return;
        }
        DestroyComponentNow(*c);
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(target); o && !o->IsTemplate()) {
        DestroyObjectNow(*o);
        return;
    }
    if (!allowAssets) {
        Log::Error("Destroying assets is not permitted; pass allowAssets to destroy '" + target->Name() + "'.");
        return;
    }
    target->destroyed_ = true;
}

// Runs OnDisable and OnDestroy while the component is still attached and unflagged. Siblings hear
// ComponentsChanged after the erase, so they see the list without it.
void Engine::DestroyComponentNow(Component& c) {
    if (c.IsDestroyed()) return;
    // The owner's list may hold the last reference, so this one keeps c valid through the erase
    // below.
    auto keep = std::static_pointer_cast<Component>(c.shared_from_this());
    if (c.enableDelivered_) {
        c.enableDelivered_ = false;
        c.Delisted();
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.created_) Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.destroyed_ = true;
    scheduler_->StopOwnedBy(&c);
    if (SceneObject* o = c.owner_) {
        std::erase_if(o->components_, [&](auto& p) { return p.get() == &c; });
        ++o->componentsVersion_;
        for (auto& other : o->components_) other->ComponentsChanged();
        SceneObject::HierarchyChanged();
    }
    Retire(keep);
}

// Works in separate walks: OnDisable across the subtree, then OnDestroy, then the flags. Even the
// last OnDestroy thus runs before this call marks anything destroyed.
void Engine::DestroyObjectNow(SceneObject& o) {
    if (o.IsDestroyed()) return;
    auto keep = std::static_pointer_cast<SceneObject>(o.shared_from_this());
    o.destroyPending_ = true;
    o.Walk([&](SceneObject& x) {
        auto comps = x.components_;
        for (auto& c : comps) {
            if (!c->enableDelivered_) continue;
            c->enableDelivered_ = false;
            c->Delisted();
            Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
        }
    });
    o.Walk([&](SceneObject& x) {
        auto comps = x.components_;
        for (auto& c : comps)
            if (c->created_ && !c->IsDestroyed()) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    });
    o.Walk([](SceneObject& x) {
        x.destroyed_ = true;
        for (auto& c : x.components_) c->destroyed_ = true;
    });
    // A child leaves its parent's list at once even in a batch; only scene roots wait for
    // EndRemovals.
    SceneObject* parent = o.parent_;
    if (parent)
        std::erase_if(parent->children_, [&](auto& p) { return p.get() == &o; });
    else if (o.scene_ && removalBatch_ == 0)
        std::erase_if(o.scene_->roots_, [&](auto& p) { return p.get() == &o; });
    SceneObject::HierarchyChanged();
    // In a batch the scene lists drop it, and its routines stop, when the batch ends.
    if (removalBatch_ > 0)
        removalsPending_ = true;
    else
        scheduler_->StopDeadOwners();
    Retire(keep);
    if (parent && parent->IsLive()) {
        auto comps = parent->components_;
        for (auto& c : comps)
            if (!c->IsDestroyed() && c->created_) c->OnTransformChildrenChanged();
    }
}

void Engine::FlushDeferredDestroys() {
    if (!timedDestroys_.empty()) {
        // Collected first and destroyed afterwards, because a handler may request another delayed
        // destroy and grow timedDestroys_ while erase_if walks it.
        std::vector<TimedDestroy> due;
        std::erase_if(timedDestroys_, [&](TimedDestroy& t) {
            // The tolerance keeps rounding in the summed clock from delaying a destroy by a frame.
            if (t.due > time_ + 1e-9) return false;
            due.push_back(t);
            return true;
        });
        for (auto& t : due)
            if (auto o = t.target.lock()) {
                if (auto* so = dynamic_cast<SceneObject*>(o.get()))
                    DestroyObjectNow(*so);
                else if (auto* c = dynamic_cast<Component*>(o.get()))
                    DestroyComponentNow(*c);
            }
    }
    RemovalBatch removals(*this);
    // Handlers of destroyed objects may destroy more; those go in the same flush.
    for (int round = 0; !deferredDestroys_.empty() && round < 1000; ++round) {
        // Moved out so handlers append to a fresh list for the next round. After 1000 rounds the
        // rest stays queued for a later flush.
        auto batch = std::move(deferredDestroys_);
        deferredDestroys_.clear();
        for (auto& w : batch)
            if (auto o = w.lock()) DestroyObjectNow(static_cast<SceneObject&>(*o));
    }
}

void Engine::Retire(std::shared_ptr<Object> keepAlive) { graveyard_.push_back(std::move(keepAlive)); }

// Only records the name; Frame makes the swap at its end. A later request before then replaces an
// earlier one.
void Engine::LoadScene(const std::string& name) {
    assets_->SceneFile(name);  // raises at once for an unknown or unsafe name
    pendingScene_ = name;
}

// Swaps scenes before returning and overrides a pending request; false means the old scene was
// kept.
bool Engine::LoadSceneNow(const std::string& name) {
    pendingScene_ = name;
    return ApplySceneLoad();
}

void Engine::UnloadActiveScene() {
    RemovalBatch removals(*this);
    auto roots = active_->roots_;
    for (auto& r : roots) DestroyObjectNow(*r);
}

bool Engine::ApplySceneLoad() {
    // Taken and cleared first, so a LoadScene call from a handler during the swap stays pending
    // instead of being wiped.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    std::vector<std::shared_ptr<SceneObject>> roots;
    // Reads the new scene before touching the old one, so a failed read leaves the current scene
    // in place.
    try {
        roots = TemplateReader::ReadScene(assets_->SceneFile(name), *assets_);
    } catch (const std::exception& e) {
        Log::Error("Scene '" + name + "' could not be loaded: " + e.what());
        return false;
    }
    UnloadActiveScene();
    active_ = std::make_unique<Scene>(name);
    for (auto& r : roots) {
        r->Walk([&](SceneObject& o) { o.scene_ = active_.get(); });
        active_->roots_.push_back(r);
    }
    SceneObject::HierarchyChanged();
    // Creation handlers of the whole scene run before any start handler.
    for (auto& r : roots)
        if (!r->IsDestroyed() && r->IsLive()) Activated(*r);
    return true;
}

// Moves the whole tree containing the object into survivors_, which UnloadActiveScene does not
// touch. Calling it again does nothing.
void Engine::SurviveSceneLoad(SceneObject& object) {
    SceneObject* top = &object;
    while (top->parent_) top = top->parent_;
    if (top->scene_ == survivors_.get() || top->scene_ == nullptr || top->IsDestroyed()) return;
    auto& roots = top->scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& p) { return p.get() == top; });
    if (it == roots.end()) return;
    // Erasing may drop the list's last reference, so the root is held here until survivors_ has
    // it.
    auto keep = *it;
    roots.erase(it);
    survivors_->roots_.push_back(keep);
    SceneObject::HierarchyChanged();
    top->Walk([&](SceneObject& o) { o.scene_ = survivors_.get(); });
    top->survivesSceneLoad_ = true;
}

// Visits parents before children and the active scene before the survivors. A destroyed object, or
// an inactive one when those are excluded, is skipped with its whole subtree.
void Engine::ForEachSceneObject(const std::function<void(SceneObject&)>& visit, bool includeInactive) const {
    auto walk = [&](SceneObject& o, auto& self) -> void {
        if (o.IsDestroyed()) return;
        if (!includeInactive && !o.IsActiveInHierarchy()) return;
        visit(o);
        for (auto& c : o.children_) self(*c, self);
    };
    for (Scene* s : {active_.get(), survivors_.get()})
        for (auto& r : s->roots_) walk(*r, walk);
}

// Tells components in both scenes, passing over disabled ones and inactive objects.
void Engine::SetPaused(bool paused) {
    ForEachSceneObject(
        [&](SceneObject& o) {
            auto comps = o.components_;
            for (auto& c : comps)
                if (c->IsActiveAndEnabled()) Guarded(*c, "OnPause", [&] { c->OnPause(paused); });
        },
        false);
}

void Engine::SetFocused(bool focused) {
    ForEachSceneObject(
        [&](SceneObject& o) {
            auto comps = o.components_;
            for (auto& c : comps)
                if (c->IsActiveAndEnabled()) Guarded(*c, "OnFocus", [&] { c->OnFocus(focused); });
        },
        false);
}

// Does nothing when no engine is running.
void Destroy(Object* target, float delay) {
    if (Engine* e = Engine::Current()) e->Destroy(target, delay);
}

void DestroyImmediate(Object* target, bool allowAssets) {
    if (Engine* e = Engine::Current()) e->DestroyImmediate(target, allowAssets);
}

}  // namespace Platform
