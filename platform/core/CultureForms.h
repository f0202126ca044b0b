#pragma once
// Texts shown to the player in a culture (Culture.h): general number forms, durations and
// dates with patterns, and the parsing of each. Nothing here reads the C or C++ locale.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/Culture.h"
#include "platform/core/DateTime.h"

namespace Platform {

// A format pattern that cannot be used ("Q", an unclosed quote, eight 'f's).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace CultureForms {

// The general form with at most `significantDigits` significant digits (1 to 17): the text
// of C's "%.<n>G" with the culture's decimal separator: "1.234568E+08", "0.0001", "1E-05".
// Non-finite values: "NaN", "Infinity", "-Infinity".
std::string FormatGeneral(double value, int significantDigits, const CultureInfo& culture = CultureInfo::Current());
// Floats: 7 digits; doubles: 15.
std::string FormatFloat(float value, const CultureInfo& culture = CultureInfo::Current());
std::string FormatDouble(double value, const CultureInfo& culture = CultureInfo::Current());
std::string FormatInt(int value, const CultureInfo& culture = CultureInfo::Current());

// Blanks around, a leading sign, digits; no separators or decimal point. Nullopt when
// malformed or out of range.
std::optional<int> ParseInt(std::string_view text, const CultureInfo& culture = CultureInfo::Current());
// Blanks around, a leading sign, digits with the culture's group separators in the integer
// part, the decimal separator, an exponent; also "NaN", "Infinity", "-Infinity". Nullopt when
// malformed or beyond the type's range.
std::optional<double> ParseDouble(std::string_view text, const CultureInfo& culture = CultureInfo::Current());
std::optional<float> ParseFloat(std::string_view text, const CultureInfo& culture = CultureInfo::Current());

// The constant form [-][d.]hh:mm:ss[.fffffff]: days only when not zero, the fraction only
// when not zero, as seven digits.
std::string FormatTimeSpan(TimeSpan value);
// A whole number of days, or [-][d.]hh:mm[:ss[.fraction]] (hours 0-23, minutes and seconds
// 0-59, up to seven fraction digits after '.' or the culture's decimal separator), blanks
// around it allowed. Nullopt when malformed or out of range.
std::optional<TimeSpan> ParseTimeSpan(std::string_view text, const CultureInfo& culture = CultureInfo::Current());

// A date with a pattern: one of the standard letters "d", "D", "t", "T", "g", "G", "s", "o"
// or custom tokens (d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy, h hh H HH, m mm, s ss,
// f..fffffff, F..FFFFFFF, t tt, '/' ':' as the culture's separators, quoted literals,
// '\' escapes, '%' before a lone token). An empty pattern is "G". A bad pattern raises FormatError.
std::string FormatDate(DateTime value, std::string_view pattern, const CultureInfo& culture = CultureInfo::Current());
// The culture's date forms ("d", "g", "G", "D") with one- or two-digit fields and ISO 8601
// (yyyy-MM-dd with an optional 'T' or blank and HH:mm[:ss[.fraction]]), blanks around it
// allowed. Nullopt when no form fits or the date does not exist.
std::optional<DateTime> ParseDate(std::string_view text, const CultureInfo& culture = CultureInfo::Current());

}  // namespace CultureForms
}  // namespace Platform
