#pragma once
// The value of streams that only say "something happened".
namespace Platform::Rx {

struct Unit {
    static constexpr Unit Default() { return {}; }
    constexpr bool operator==(const Unit&) const = default;
};

}  // namespace Platform::Rx
