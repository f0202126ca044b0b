#include "platform/services/AdsStandInSettings.h"

#include <algorithm>

#include "platform/services/StandInSupport.h"

namespace Platform {

// Matches the id exactly. Without a list every id is served, while an empty list serves none.
bool AdsStandInSettings::Serves(const std::string& unitId) const {
    return !units || std::find(units->begin(), units->end(), unitId) != units->end();
}

AdsStandInSettings AdsStandInSettings::Read() {
    AdsStandInSettings s;
    SettingsFile f = SettingsFile::Read("AdsStandIn.json", false);
    if (!f.doc) return s;
    const auto& doc = *f.doc;
    f.Number(doc, "initSeconds", s.initSeconds, 0);
    // An absent section returns early and leaves both defaults of that ad kind in place.
    auto kind = [&](const char* name, AdKindSettings& k) {
        if (!doc.contains(name)) return;
        if (!doc[name].is_object()) {
            f.Fail(name, "an object {\"loadSeconds\", \"fails\"}");
            return;
        }
        f.Number(doc[name], "loadSeconds", k.loadSeconds, 0, name);
        f.Flag(doc[name], "fails", k.fails, name);
    };
    kind("banner", s.banner);
    kind("interstitial", s.interstitial);
    kind("rewarded", s.rewarded);
    kind("rewardedInterstitial", s.rewardedInterstitial);
    if (doc.contains("units")) {
        const auto& u = doc["units"];
        // One entry that is not text rejects the whole list. An empty array passes, since all_of
        // is true for no elements, and so gives a list that serves nothing.
        bool ok = u.is_array() && std::all_of(u.begin(), u.end(), [](const auto& v) { return v.is_string(); });
        if (!ok) {
            f.Fail("units", "a list of ad unit id texts");
        } else {
            s.units.emplace();
            for (const auto& v : u) s.units->push_back(v.get<std::string>());
        }
    }
    f.Number(doc, "videoSeconds", s.videoSeconds, 0);
    if (doc.contains("paid")) {
        const auto& p = doc["paid"];
        if (!p.is_object()) {
            f.Fail("paid", "an object {\"valueMicros\", \"currency\", \"precision\"}");
        } else {
            // std::int64_t need not be the same type as long long, so the numbers pass through
            // locals and are copied back only on success.
            long long micros = s.paidValueMicros, precision = s.paidPrecision;
            if (f.Integer(p, "valueMicros", micros, 0, "paid")) s.paidValueMicros = micros;
            f.Text(p, "currency", s.paidCurrency, "paid");
            if (f.Integer(p, "precision", precision, 0, "paid")) s.paidPrecision = precision;
        }
    }
    if (doc.contains("mediation")) {
        const auto& m = doc["mediation"];
        if (!m.is_object()) {
            f.Fail("mediation", "an object");
        } else {
            f.Number(m, "loadSeconds", s.mediationLoadSeconds, 0, "mediation");
            f.Number(m, "bannerLoadSeconds", s.mediationBannerLoadSeconds, 0, "mediation");
            f.Flag(m, "bannerFails", s.mediationBannerFails, "mediation");
            f.Number(m, "interstitialLoadSeconds", s.mediationInterstitialLoadSeconds, 0, "mediation");
        }
    }
    return s;
}

}  // namespace Platform
