#pragma once
// The fixed text forms of stored values: the same on every device whatever its language,
// never touched by the C or C++ global locale.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace Platform::TextForms {

// "True" or "False".
std::string FormatBool(bool value);
// True only for "true" in any letter case, blanks around it allowed; any other text is false.
bool ParseBool(std::string_view text);

// The general form with at most seven significant digits, '.' as decimal point and no
// grouping: "0", "-312.5", "0.4375", "1E+07", "1E-05"; "NaN", "Infinity", "-Infinity".
std::string FormatFloat(float value);
// [sign] digits [. digits] [e|E [sign] digits], at least one digit before the exponent,
// blanks around it allowed; also the three forms above for the non-finite values.
// Too large for a float: nullopt. Too small: zero with the sign of the text.
std::optional<float> ParseFloat(std::string_view text);

std::string FormatInt(int value);
// [sign] digits, blanks around it allowed; nullopt when malformed or out of the int range.
std::optional<int> ParseInt(std::string_view text);

// "MM/dd/yyyy HH:mm:ss", local time as given: "12/18/2026 07:53:16".
std::string FormatDateTime(DateTime value);
// M/d/yyyy with an optional H:m or H:m:s after one or more blanks (one- or two-digit fields,
// a four-digit year); blanks around it allowed. Malformed or impossible dates: nullopt.
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace Platform::TextForms
