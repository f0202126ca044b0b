// FasterList against std::vector, side by side in one process: append, indexed read,
// enumeration, unordered removal and slot reuse. Each benchmark runs the two containers in
// alternation and reports the "ratio" counter, FasterList time over std::vector time.
// Reads and enumeration should stay within 1.2.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "kits/common/FasterList.h"

namespace {

using Velmo::Common::FasterList;
using Clock = std::chrono::steady_clock;

// Times both callables within each iteration, so that a change in machine speed during the run
// falls on both and mostly cancels out of the ratio. The middle time stamp ends one span and
// begins the other.
template <class A, class B>
void SideBySide(benchmark::State& state, A&& faster, B&& vector) {
    double fasterSeconds = 0, vectorSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        faster();
        auto t1 = Clock::now();
        vector();
        auto t2 = Clock::now();
        fasterSeconds += std::chrono::duration<double>(t1 - t0).count();
        vectorSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // 3 ms against 2 ms gives 1.5, so a value above 1 means FasterList was slower. Zero stands for
    // no measured vector time.
    state.counters["ratio"] = vectorSeconds > 0 ? fasterSeconds / vectorSeconds : 0.0;
    // Times two because each iteration puts the elements through both containers.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}

void Append(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    SideBySide(
        state,
        [n] {
            // Neither container is given a capacity here, so the cost of growing is part of what
            // is compared, as is freeing the storage at the end of the lambda.
            FasterList<int> l;
            for (std::uint32_t i = 0; i < n; ++i) l.Add(static_cast<int>(i));
            benchmark::DoNotOptimize(l[0u]);
        },
        [n] {
            std::vector<int> v;
            for (std::uint32_t i = 0; i < n; ++i) v.push_back(static_cast<int>(i));
            benchmark::DoNotOptimize(v[0]);
        });
}

void IndexedRead(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    // Filled once, outside the timed lambdas, so that only the reads are measured.
    FasterList<int> l;
    std::vector<int> v;
    for (std::uint32_t i = 0; i < n; ++i) {
        l.Add(static_cast<int>(i));
        v.push_back(static_cast<int>(i));
    }
    SideBySide(
        state,
        [&] {
            // The sum needs 64 bits: the values 0 to 99999 add up to 4,999,950,000, which does not
            // fit in 32.
            std::int64_t sum = 0;
            for (std::uint32_t i = 0; i < n; ++i) sum += l[i];
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            std::int64_t sum = 0;
            for (std::uint32_t i = 0; i < n; ++i) sum += v[i];
            benchmark::DoNotOptimize(sum);
        });
}

void Enumeration(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    FasterList<int> l;
    std::vector<int> v;
    for (std::uint32_t i = 0; i < n; ++i) {
        l.Add(static_cast<int>(i));
        v.push_back(static_cast<int>(i));
    }
    SideBySide(
        state,
        [&] {
            std::int64_t sum = 0;
            for (int x : l.GetEnumerator()) sum += x;
            benchmark::DoNotOptimize(sum);
        },
        [&] {
            std::int64_t sum = 0;
            for (int x : v) sum += x;
            benchmark::DoNotOptimize(sum);
        });
}

void UnorderedRemoval(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    SideBySide(
        state,
        [n] {
            // Takes n up front, as the reserve does for the vector, so that growing does not blur
            // the cost of removal.
            FasterList<int> l(n);
            for (std::uint32_t i = 0; i < n; ++i) l.Add(static_cast<int>(i));
            while (l.Count() > 0) l.UnorderedRemoveAt(0);
            benchmark::DoNotOptimize(l.Count());
        },
        [n] {
            std::vector<int> v;
            v.reserve(n);
            for (std::uint32_t i = 0; i < n; ++i) v.push_back(static_cast<int>(i));
            while (!v.empty()) {
                // The vector's equivalent of an unordered removal: the last element overwrites the
                // first, so 0 1 2 3 becomes 3 1 2 and nothing is shifted. With one element left it
                // is assigned to itself and then popped.
                v[0] = v.back();
                v.pop_back();
            }
            benchmark::DoNotOptimize(v.size());
        });
}

struct Particle {
    virtual ~Particle() = default;
    float x = 0, y = 0;
};

// Keeping element objects for the next round instead of making them again.
void SlotReuse(benchmark::State& state) {
    const auto n = static_cast<std::uint32_t>(state.range(0));
    // The n particles are made here, before timing starts, and serve each round after that.
    auto pool = FasterList<std::shared_ptr<Particle>>::PreFill<Particle>(n);
    std::vector<std::shared_ptr<Particle>> v;
    SideBySide(
        state,
        [&] {
            // Empties the list but keeps its particles in their slots; the loop below takes them
            // back one at a time until ReuseOneSlot returns false.
            pool.FastClear();
            std::shared_ptr<Particle> p;
            while (pool.ReuseOneSlot(p)) p->x += 1;
            benchmark::DoNotOptimize(pool.Count());
        },
        [&] {
            // Destroys the last round's particles but keeps the vector's capacity, so the vector
            // side pays for freeing and making n objects each round, not for growing.
            v.clear();
            for (std::uint32_t i = 0; i < n; ++i) {
                v.push_back(std::make_shared<Particle>());
                v.back()->x += 1;
            }
            benchmark::DoNotOptimize(v.size());
        });
}

BENCHMARK(Append)->Arg(1000)->Arg(100000);
BENCHMARK(IndexedRead)->Arg(1000)->Arg(100000);
BENCHMARK(Enumeration)->Arg(1000)->Arg(100000);
BENCHMARK(UnorderedRemoval)->Arg(1000)->Arg(100000);
BENCHMARK(SlotReuse)->Arg(1000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
