#pragma once
// The information panel of a building spot held without coins: progress of the running cycle,
// the time left in it and the production rate.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class InfoBuildItem : public Platform::Component {
public:
    // Authored.
    /// Filled image showing the cycle's progress.
    Platform::Ref<Platform::Image> value;
    /// The rate's number.
    Platform::Ref<Platform::Label> txtCoinH;
    /// The rate's unit ("/h", "/m", "/s").
    Platform::Ref<Platform::Label> txtUnit;
    /// The time left.
    Platform::Ref<Platform::Label> txtTimeDown;

    // `indexProcess` seconds of a `maxProcess`-second cycle done, `valueCoinH` coins an hour.
    void Show(float indexProcess, float maxProcess, int valueCoinH);
    void ShowProcess(float index, float max);
    void ShowTimeDown(int timeDown);
    void ShowCoinH(int value);

    // "mm:ss" of what is left after whole hours: 125 gives "02:05", 3725 gives "02:05".
    static std::string ConverseSecondToTimeH(int time);
    struct Rate {
        std::string number;
        std::string unit;
    };
    // The rate as shown; nullopt-like empty number when `value` is 0 or less.
    static Rate RateOf(int value);

    static void Describe(Platform::TypeBuilder<InfoBuildItem>& t);
};
