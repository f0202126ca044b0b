#pragma once
// Steps iterators once per run of its loop (every frame, every physics step or at every
// frame's end) on the main thread. An iterator is first stepped at the run after it was
// added and is dropped when a step returns false or raises an error (which is logged).
#include <functional>
#include <vector>

namespace Platform {

enum class RunnerKind { Update = 0, PhysicsStep = 1, EndOfFrame = 2 };

class FrameRunner {
public:
    void Add(std::function<bool()> step) { pending_.push_back(std::move(step)); }
    void Run();
    size_t Count() const { return steps_.size() + pending_.size(); }
    void Clear() {
        steps_.clear();
        pending_.clear();
    }

private:
    std::vector<std::function<bool()>> steps_;
    std::vector<std::function<bool()>> pending_;
};

}  // namespace Platform
