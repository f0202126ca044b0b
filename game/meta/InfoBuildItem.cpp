/*
 * Spreads one production cycle over an image and labels: Show takes the seconds done, the cycle
 * length and the hourly rate, and hands each part to its own setter. The two static helpers do the
 * text work without touching the labels. Each reference is looked up at use, so an unset one is
 * skipped.
 */
#include "game/meta/InfoBuildItem.h"

#include <cmath>

#include "platform/core/TextForms.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(InfoBuildItem, "InfoBuildItem")

void InfoBuildItem::Describe(Platform::TypeBuilder<InfoBuildItem>& t) {
    t.Field("value", &InfoBuildItem::value)
        .Field("txtCoinH", &InfoBuildItem::txtCoinH)
        .Field("txtUnit", &InfoBuildItem::txtUnit)
        .Field("txtTimeDown", &InfoBuildItem::txtTimeDown);
}

void InfoBuildItem::Show(float indexProcess, float maxProcess, int valueCoinH) {
    ShowProcess(indexProcess, maxProcess);
    const float left = std::trunc(maxProcess - indexProcess);
    // Far-off stamps make huge differences; clamp before the int conversion.
    ShowTimeDown(left > 2.0e9f ? 2000000000 : (left < -2.0e9f ? -2000000000 : static_cast<int>(left)));
    ShowCoinH(valueCoinH);
}

void InfoBuildItem::ShowProcess(float index, float max) {
    // A cycle length of 0 or less counts as finished and fills the bar, which also avoids dividing
    // by zero.
    if (auto* v = value.Get()) v->SetFillAmount(max > 0.0f ? index / max : 1.0f);
}

void InfoBuildItem::ShowTimeDown(int timeDown) {
    if (auto* t = txtTimeDown.Get()) t->SetText(ConverseSecondToTimeH(timeDown) + " s");
}

void InfoBuildItem::ShowCoinH(int value) {
    Rate r = RateOf(value);
    // For a rate of 0 or less both labels keep the text they had.
    if (r.number.empty()) return;
    if (auto* n = txtCoinH.Get()) n->SetText(r.number);
    if (auto* u = txtUnit.Get()) u->SetText(r.unit);
}

std::string InfoBuildItem::ConverseSecondToTimeH(int time) {
    // Whole hours are dropped here: 3725 % 3600 is 125, which becomes 2 minutes and 5 seconds.
    const int t = time % 3600;
    const int minutes = t / 60;
    const int seconds = t % 60;
    auto two = [](int v) {
        std::string s = Platform::TextForms::FormatInt(v < 0 ? -v : v);
        if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
        return v < 0 ? "-" + s : s;
    };
    return two(minutes) + ":" + two(seconds);
}

InfoBuildItem::Rate InfoBuildItem::RateOf(int value) {
    using Platform::TextForms::FormatInt;
    if (value <= 0) return {};
    if (value < 60) return {FormatInt(value), "/h"};
    // Division rounds down: 150 an hour shows as 2 "/m", and 7300 as 2 "/s".
    if (value < 3600) return {FormatInt(value / 60), "/m"};
    return {FormatInt(value / 3600), "/s"};
}
