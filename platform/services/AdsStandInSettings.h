#pragma once
// How the two ad stand-ins behave, authored in assets/settings/AdsStandIn.json:
//   {"initSeconds": 0.5,
//    "banner": {"loadSeconds": 1, "fails": false}, "interstitial": {...}, "rewarded": {...},
//    "rewardedInterstitial": {...},
//    "units": ["..."],              // the ad unit ids served; others fail to load (absent: all)
//    "videoSeconds": 5,
//    "paid": {"valueMicros": 1234, "currency": "USD", "precision": 1},
//    "mediation": {"loadSeconds": 3, "bannerLoadSeconds": 1, "bannerFails": false,
//                  "interstitialLoadSeconds": 2}}
// A missing file keeps every default; a malformed field logs one error naming the file and
// the field and keeps its default.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct AdKindSettings {
    double loadSeconds = 1.0;  // unscaled seconds from a load to its report, >= 0
    bool fails = false;        // every load of this kind fails
};

struct AdsStandInSettings {
    double initSeconds = 0.5;  // unscaled seconds from initialisation to its completion
    AdKindSettings banner, interstitial, rewarded, rewardedInterstitial;
    std::optional<std::vector<std::string>> units;  // none: every unit id is served
    double videoSeconds = 5.0;                       // length of a full-screen ad
    std::int64_t paidValueMicros = 1000;
    std::string paidCurrency = "USD";
    std::int64_t paidPrecision = 1;
    // The mediation stand-in.
    double mediationLoadSeconds = 3.0;  // a rewarded video is ready this long after start and each close
    double mediationBannerLoadSeconds = 1.0;
    bool mediationBannerFails = false;
    double mediationInterstitialLoadSeconds = 2.0;

    bool Serves(const std::string& unitId) const;
    // Reads the running engine's file.
    static AdsStandInSettings Read();
};

}  // namespace Platform
