// A subject with 1,000 subscribers, against the same fan-out over a plain list of callbacks
// in the same process (the baseline), plus the cost of joining and leaving such a subject.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/streams/Rx.h"

using namespace Platform::Rx;

namespace {

constexpr int kSubscribers = 1000;

void BaselineCallbackList(benchmark::State& state) {
    std::vector<std::function<void(const int&)>> callbacks;
    long long sum = 0;
    for (int i = 0; i < kSubscribers; ++i) callbacks.emplace_back([&sum](const int& v) { sum += v; });
    int v = 0;
    for (auto _ : state) {
        ++v;
        for (auto& f : callbacks) f(v);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BaselineCallbackList);

void SubjectOnNext(benchmark::State& state) {
    Subject<int> subject;
    long long sum = 0;
    std::vector<DisposablePtr> subs;
    for (int i = 0; i < kSubscribers; ++i) subs.push_back(subject.AsObservable().Subscribe([&sum](const int& v) { sum += v; }));
    int v = 0;
    for (auto _ : state) subject.OnNext(++v);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(SubjectOnNext);

// Each subscriber behind a Where and a Select, as bindings and kit streams look.
void SubjectOnNextThroughOperators(benchmark::State& state) {
    Subject<int> subject;
    long long sum = 0;
    std::vector<DisposablePtr> subs;
    auto stream = subject.AsObservable().Where([](const int& v) { return v >= 0; }).Select([](const int& v) { return v * 2; });
    for (int i = 0; i < kSubscribers; ++i) subs.push_back(stream.Subscribe([&sum](const int& v) { sum += v; }));
    int v = 0;
    for (auto _ : state) subject.OnNext(++v);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(SubjectOnNextThroughOperators);

void SubscribeAndDisposeAll(benchmark::State& state) {
    for (auto _ : state) {
        Subject<int> subject;
        std::vector<DisposablePtr> subs;
        subs.reserve(kSubscribers);
        for (int i = 0; i < kSubscribers; ++i) subs.push_back(subject.AsObservable().Subscribe([](const int&) {}));
        for (auto& d : subs) d->Dispose();
    }
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(SubscribeAndDisposeAll);

}  // namespace

BENCHMARK_MAIN();
