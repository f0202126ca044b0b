#pragma once
// A plain multicast subject of tense pairs (or of plain tenses for `TenseSubject<>`): no
// replay, no buffering; every operation goes to the wrapped subject unchanged.
#include <memory>

#include "kits/reactive/Tense.h"
#include "platform/streams/Subject.h"

namespace ReactiveExtras {

template <class T = void>
class TenseSubject : public ITenseSubject<T> {
public:
    using ValueType = TenseValueType<T>;

    TenseSubject() : _subject(std::make_shared<Platform::Rx::Subject<ValueType>>()) {}

    const std::shared_ptr<Platform::Rx::Subject<ValueType>>& Subject() const { return _subject; }

    void OnNext(const ValueType& value) override { _subject->OnNext(value); }
    void OnError(const Platform::Rx::Error& error) override { _subject->OnError(error); }
    void OnCompleted() override { _subject->OnCompleted(); }
    Platform::Rx::DisposablePtr Subscribe(Platform::Rx::ObserverPtr<ValueType> observer) override {
        return _subject->Subscribe(std::move(observer));
    }
    void Dispose() override { _subject->Dispose(); }
    bool IsRequiredSubscribeOnCurrentThread() const { return _subject->IsRequiredSubscribeOnCurrentThread(); }

    Platform::Rx::Observable<ValueType> AsObservable() const { return _subject->AsObservable(); }

private:
    const std::shared_ptr<Platform::Rx::Subject<ValueType>> _subject;
};

}  // namespace ReactiveExtras
