/*
 * Converts country codes between enum value and two-letter text through one table indexed by the
 * enum's number. Naming is a direct lookup and parsing a linear search of the same table, so both
 * directions agree as long as the table keeps the enum's order.
 */
#include "game/services/ECountryCode.h"

#include <array>

namespace {

// Entry i must name enum value i, so a new code goes into both lists at the same place. The size
// comes from ZW, the last enumerator: a surplus text fails to compile, but a swapped or forgotten
// one does not.
constexpr std::array<std::string_view, kCountryCodeCount> kNames = {
    "AF", "AX", "AL", "DZ", "AS", "AD", "AO", "AI", "AG", "AR", "AM", "AW", "AU", "AT", "AZ", "BS", "BH",
    "BD", "BB", "BY", "BE", "BZ", "BJ", "BM", "BT", "BO", "BQ", "BA", "BW", "BR", "BN", "BG", "BF", "BI",
    "KH", "CM", "CA", "CV", "KY", "CF", "TD", "CL", "CN", "CO", "KM", "CG", "CD", "CK", "CR", "CI", "HR",
    "CU", "CW", "CY", "CZ", "DK", "DJ", "DM", "DO", "EC", "EG", "SV", "GQ", "ER", "EE", "ET", "FO", "FJ",
    "FI", "FR", "GF", "PF", "GA", "GM", "GE", "DE", "GH", "GI", "GR", "GL", "GD", "GP", "GU", "GT", "GG",
    "GN", "GW", "GY", "HT", "HN", "HK", "HU", "IS", "IN", "ID", "IR", "IQ", "IE", "IL", "IT", "JM", "JP",
    "JE", "JO", "KZ", "KE", "KI", "KR", "XK", "KW", "KG", "LA", "LV", "LB", "LS", "LR", "LY", "LI", "LT",
    "LU", "MO", "MK", "MG", "MW", "MY", "MV", "ML", "MT", "MH", "MQ", "MR", "MU", "YT", "MX", "FM", "MD",
    "MC", "MN", "ME", "MS", "MA", "MZ", "MM", "NA", "NR", "NP", "NL", "NC", "NZ", "NI", "NE", "NG", "NU",
    "MP", "NO", "OM", "PK", "PW", "PS", "PA", "PG", "PY", "PE", "PH", "PL", "PT", "PR", "QA", "RE", "RO",
    "RU", "RW", "BL", "KN", "LC", "MF", "VC", "WS", "SM", "ST", "SA", "SN", "RS", "SC", "SL", "SG", "SX",
    "SK", "SI", "SB", "SO", "ZA", "SS", "ES", "LK", "SD", "SR", "SZ", "SE", "CH", "SY", "TW", "TJ", "TZ",
    "TH", "TL", "TG", "TO", "TT", "TN", "TR", "TM", "TC", "TV", "UG", "UA", "AE", "GB", "US", "UY", "UZ",
    "VU", "VE", "VN", "VG", "VI", "EH", "YE", "ZM", "ZW"
};

}  // namespace

std::string_view CountryCodeName(ECountryCode code) {
    const int i = static_cast<int>(code);
    // An enum can hold any number cast into it, so both ends are checked before indexing.
    return i >= 0 && i < kCountryCodeCount ? kNames[static_cast<std::size_t>(i)] : std::string_view();
}

std::optional<ECountryCode> ParseCountryCode(std::string_view name) {
    // The match is exact and case-sensitive: "US" is found, "us" is not.
    for (int i = 0; i < kCountryCodeCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<ECountryCode>(i);
    return std::nullopt;
}
