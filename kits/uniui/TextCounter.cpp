#include "kits/uniui/TextCounter.h"

#include <cstdint>

#include "platform/core/CompositeFormat.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TypeBuilder.h"
#include "platform/streams/FrameStreams.h"
#include "platform/streams/Lifetime.h"

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::TextCounter, "Kestrelvane.UniUI.TextCounter")

namespace Kestrelvane::UniUI {

void TextCounter::Describe(Platform::TypeBuilder<TextCounter>& t) {
    t.Field("format", &TextCounter::format)
        .Field("text", &TextCounter::text)
        .Field("duration", &TextCounter::duration)
        .Field("fps", &TextCounter::fps)
        .Method("Initialize", &TextCounter::Initialize)
        .Method("Jump", &TextCounter::Jump)
        .Method("Increase", &TextCounter::Increase)
        .Method("Decrease", &TextCounter::Decrease);
}

namespace {
// Integer sums wrap as the counter's callers expect of int arithmetic, without overflow.
int WrappingAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
}  // namespace

void TextCounter::Show(int value) {
    Platform::Label* label = text.Get();
    if (label == nullptr) return;
    try {
        label->SetText(Platform::Format(format, value));
    } catch (const Platform::FormatError& e) {
        Platform::Log::Error("Text counter '" + GetSceneObject().Name() + "' cannot show its number: " + e.what());
        label->SetText(Platform::TextOf::Text(value));
    }
}

void TextCounter::Stop() {
    if (auto d = std::exchange(_disposable, nullptr)) d->Dispose();
    counting_ = false;
}

void TextCounter::Initialize(int value) {
    Stop();
    value_ = value;
    _currentCache = value;
    Show(value);
}

void TextCounter::Jump(int value) {
    Stop();
    if (value != _currentCache) {
        // The count restarts from the previous target, not from the number shown mid-count.
        value_ = _currentCache;
        _currentCache = value;
    } else if (value == value_) {
        return;  // shown and targeted already
    }
    auto self = this;
    auto stream = Platform::Rx::FromRoutine(std::function<Platform::Routine()>([self, value] { return self->Count(value); }));
    _disposable = Platform::Rx::AddTo(stream.Subscribe(), this);
}

void TextCounter::Increase(int value) { Jump(WrappingAdd(_currentCache, value)); }

void TextCounter::Decrease(int value) {
    Jump(static_cast<int>(static_cast<std::uint32_t>(_currentCache) - static_cast<std::uint32_t>(value)));
}

Platform::Routine TextCounter::Count(int target) {
    counting_ = true;
    const bool up = target >= value_;
    const float stepsF = duration * static_cast<float>(fps);
    // Capped where an int ends, so an absurd duration cannot overflow the conversion.
    const int steps = fps > 0 && stepsF >= 1.0f ? (stepsF < 2147483648.0f ? static_cast<int>(stepsF) : INT32_MAX) : 0;
    if (steps < 1) {
        Platform::Log::Warning("Text counter '" + GetSceneObject().Name() + "' has fewer than one step (duration " +
                               Platform::TextOf::Text(duration) + ", fps " + std::to_string(fps) +
                               "): it shows the target at once");
    } else {
        // In 64 bits: a whole-range count in one step would not fit an int, though every
        // number it shows lies between the start and the target.
        std::int64_t delta = (static_cast<std::int64_t>(target) - value_) / steps;
        if (delta == 0) delta = up ? 1 : -1;
        const float tick = duration / static_cast<float>(fps);
        for (int i = 0; i < steps; ++i) {
            value_ = static_cast<int>(value_ + delta);
            Show(value_);
            co_await Platform::WaitSeconds(tick);
            if (up ? value_ >= target : value_ <= target) break;
        }
    }
    value_ = target;
    Show(value_);
    counting_ = false;
}

void TextCounter::OnDestroy() { Stop(); }

}  // namespace Kestrelvane::UniUI
