/*
 * Turns numbers, durations and dates into text and back, using the separators, patterns and
 * markers of the CultureInfo passed in. A real number is read by rewriting its text into plain C
 * form and handing that to from_chars. Dates go through a list of pieces: a pattern is expanded if
 * it is a standard letter, cut into tokens and literals, and then written out field by field or
 * matched against a text. Malformed input text gives nullopt, while an unusable pattern raises
 * FormatError, which ParseDate catches to move on to its next form. Nothing is remembered between
 * calls.
 */
#include "platform/core/CultureForms.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <vector>

namespace Platform::CultureForms {
namespace {

// Space, or one of the five control characters from tab to carriage return. Comparing directly
// keeps the C locale out of it, which isspace would consult.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Folds ASCII letters only. Other bytes, such as those of a UTF-8 sequence, pass unchanged and so
// must match exactly in a caseless comparison.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Narrows the view without copying, so the result is valid only as long as the caller's text. A
// text of blanks alone comes back empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Needs pos <= text.size(): the subtraction is unsigned and would otherwise wrap to a huge length.
// An empty part never matches, so a culture with an empty separator simply has none.
bool StartsWith(std::string_view text, size_t pos, std::string_view part) {
    return !part.empty() && text.size() - pos >= part.size() && text.substr(pos, part.size()) == part;
}

// Has the same precondition on pos as StartsWith and refuses an empty part too, so an empty AM or
// PM designator cannot match at every position.
bool StartsWithIgnoringCase(std::string_view text, size_t pos, std::string_view part) {
    if (part.empty() || text.size() - pos < part.size()) return false;
    for (size_t i = 0; i < part.size(); ++i)
        if (Lower(text[pos + i]) != Lower(part[i])) return false;
    return true;
}

// The number in plain C form ("-1000.5e3"), or empty when the text is malformed.
std::string Normalize(std::string_view text, const CultureInfo& culture) {
    // With "." between groups and "," before the fraction, "1.000,5" becomes "1000.5". A leading
    // plus is dropped because from_chars accepts only a minus there.
    std::string out;
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        if (text[pos] == '-') out.push_back('-');
        ++pos;
    }
    // Counts digits on both sides of the decimal separator, so ".5" passes while a lone sign or
    // separator is malformed.
    size_t digits = 0;
    // A group separator counts only directly after a digit, so a leading one, or two in a row,
    // ends the integer part. The distance between separators is not checked: "1,2,3" gives "123".
    bool lastWasDigit = false;
    while (pos < text.size()) {
        if (IsDigit(text[pos])) {
            out.push_back(text[pos++]);
            ++digits;
            lastWasDigit = true;
        } else if (lastWasDigit && StartsWith(text, pos, culture.groupSeparator) &&
                   !StartsWith(text, pos, culture.decimalSeparator)) {
            pos += culture.groupSeparator.size();
            lastWasDigit = false;
        } else {
            break;
        }
    }
    // The loop above stops at the decimal separator even when the group separator would match
    // there too, so it is still in place to be replaced by the point that from_chars expects.
    if (StartsWith(text, pos, culture.decimalSeparator)) {
        pos += culture.decimalSeparator.size();
        out.push_back('.');
        while (pos < text.size() && IsDigit(text[pos])) {
            out.push_back(text[pos++]);
            ++digits;
        }
    }
    if (digits == 0) return {};
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        out.push_back('e');
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) out.push_back(text[pos++]);
        // An "e" needs at least one digit after it: "1e" and "1e+" are malformed, not read as 1.
        size_t exponentDigits = 0;
        while (pos < text.size() && IsDigit(text[pos])) {
            out.push_back(text[pos++]);
            ++exponentDigits;
        }
        if (exponentDigits == 0) return {};
    }
    if (pos != text.size()) return {};
    return out;
}

// Whether a normalized number that from_chars found out of range is too large (rather than
// too small): the power of ten of its first significant digit.
bool Overflows(const std::string& number) {
    // For "123" order ends at 3, for "0.001" at -2. The exponent is then added: "1e400" gives 1 +
    // 400 = 401, too large, and "0.001e-400" gives -2 - 400 = -402, too small.
    long long order = 0;
    bool significant = false;
    size_t pos = number[0] == '-' ? 1 : 0;
    for (; pos < number.size() && IsDigit(number[pos]); ++pos) {
        if (number[pos] != '0') significant = true;
        if (significant) ++order;
    }
    if (pos < number.size() && number[pos] == '.')
        for (++pos; pos < number.size() && IsDigit(number[pos]); ++pos) {
            // Zeros after the point lower the order only while no significant digit has been seen,
            // the integer part included, so "10.05" keeps order 2.
            if (number[pos] != '0') significant = true;
            if (!significant) --order;
        }
    if (pos < number.size() && number[pos] == 'e') {
        ++pos;
        bool negative = false;
        if (number[pos] == '+' || number[pos] == '-') negative = number[pos++] == '-';
        long long exponent = 0;
        // Stops taking in digits once the exponent reaches a thousand million, so that an endless
        // run of them cannot overflow long long.
        for (; pos < number.size(); ++pos)
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (number[pos] - '0');
        order += negative ? -exponent : exponent;
    }
    return order > 0;
}

// The target type sets the range: "1e39" is finite as a double but infinite as a float. The
// special names are compared before Normalize, which knows no letters but the exponent's, and must
// match in case.
template <class F>
std::optional<F> ParseReal(std::string_view text, const CultureInfo& culture) {
    text = Trim(text);
    if (text == "NaN") return std::numeric_limits<F>::quiet_NaN();
    if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<F>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<F>::infinity();
    const std::string number = Normalize(text, culture);
    if (number.empty()) return std::nullopt;
    F value = 0;
    const char* last = number.data() + number.size();
    // Only a sign, digits, a point and an exponent are left here, so spellings such as "inf",
    // which from_chars would accept, never reach it.
    const auto result = std::from_chars(number.data(), last, value, std::chars_format::general);
    const bool negative = number[0] == '-';
    if (result.ec == std::errc::result_out_of_range) {
        // Too large reads as an infinity, too small as a zero, both with the text's sign.
        if (Overflows(number)) return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return negative ? -F(0) : F(0);
    }
    if (result.ec != std::errc() || result.ptr != last) return std::nullopt;
    return value;
}

// Fills with zeros on the left up to width and never cuts: in width 2, 7 gives "07" and 123 stays
// "123". The value must not be negative, since its sign would land after the zeros.
void AppendPadded(std::string& out, long long value, int width) {
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    const int length = static_cast<int>(result.ptr - buf);
    if (length < width) out.append(static_cast<size_t>(width - length), '0');
    out.append(buf, result.ptr);
}

// Reads minDigits to maxDigits digits at text[pos] and advances pos.
std::optional<long long> ReadNumber(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits) {
    // A run of digits longer than maxDigits fails as a whole and is not split: with a maximum of
    // 2, "123" is refused and not read as 12. On failure pos stays where it was.
    size_t end = pos;
    while (end < text.size() && end - pos < maxDigits && IsDigit(text[end])) ++end;
    if (end - pos < minDigits || (end < text.size() && IsDigit(text[end]))) return std::nullopt;
    long long value = 0;
    // With minDigits 0 the range may be empty, and from_chars then leaves value at 0. Callers ask
    // for at most eight digits, which always fit.
    std::from_chars(text.data() + pos, text.data() + end, value);
    pos = end;
    return value;
}

// Indexed by DateTime::DayOfWeek, where 0 is Sunday, so the order matters. The names are English
// in every culture.
const std::array<const char*, 7> DayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const std::array<const char*, 7> DayAbbreviations = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
// Indexed by the month minus one, both in FormatDate and in the index that MatchName reports.
const std::array<const char*, 12> MonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                "July",    "August",   "September", "October", "November", "December"};
const std::array<const char*, 12> MonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The pattern a standard one-letter form stands for; empty for a custom pattern.
std::string ExpandStandard(std::string_view pattern, const CultureInfo& c) {
    // Only a single character is looked up, and an unknown one raises an error. "%d" has two
    // characters, so it passes as custom and shows the bare day number where "d" shows the short
    // date.
    if (pattern.size() != 1) return {};
    switch (pattern[0]) {
        case 'd': return c.shortDatePattern;
        case 'D': return c.longDatePattern;
        case 't': return c.shortTimePattern;
        case 'T': return c.longTimePattern;
        case 'g': return c.shortDatePattern + " " + c.shortTimePattern;
        case 'G': return c.shortDatePattern + " " + c.longTimePattern;
        case 'f': return c.longDatePattern + " " + c.shortTimePattern;
        case 'F': return c.longDatePattern + " " + c.longTimePattern;
        case 'm':
        case 'M': return "MMMM dd";
        case 'y':
        case 'Y': return "yyyy MMMM";
        // The separators in these fixed forms are quoted because Tokenize would replace a bare ":"
        // with the culture's time separator.
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 'o':
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'r':
        // Unquoted, the M of "GMT" would be read as a month token.
        case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        default: throw FormatError("Input string was not in a correct format: unknown date form \"" + std::string(pattern) + "\".");
    }
}

bool IsTokenLetter(char c) {
    return c == 'd' || c == 'M' || c == 'y' || c == 'h' || c == 'H' || c == 'm' || c == 's' || c == 'f' || c == 'F' ||
           c == 't' || c == 'g';
}

// One piece of a custom pattern: a token letter with its count, or literal text.
struct Piece {
    char letter = 0;  // 0: literal
    // Length of the letter's run, which selects a width or a name form, as in "MM" against "MMM".
    // Stays 0 for a literal.
    int count = 0;
    std::string literal;
};

// Walks the pattern once, each branch moving i past what it used. "dd/MM" gives a "d" token of
// count 2, a literal holding the culture's date separator, and an "M" token of count 2.
std::vector<Piece> Tokenize(std::string_view pattern, const CultureInfo& c) {
    std::vector<Piece> pieces;
    // Extends the last piece when that is already a literal, so neighbouring characters, quoted
    // parts and escapes end up in one piece.
    auto literal = [&](std::string_view s) {
        if (pieces.empty() || pieces.back().letter != 0) pieces.push_back({});
        pieces.back().literal.append(s);
    };
    size_t i = 0;
    while (i < pattern.size()) {
        const char ch = pattern[i];
        if (ch == 'z' || ch == 'K')
            throw FormatError("Input string was not in a correct format: dates carry no time zone (\"" + std::string(1, ch) + "\").");
        if (IsTokenLetter(ch)) {
            size_t j = i;
            while (j < pattern.size() && pattern[j] == ch) ++j;
            const int count = static_cast<int>(j - i);
            // A tick is the seventh decimal of a second, so an eighth digit would have no value to
            // show.
            if ((ch == 'f' || ch == 'F') && count > 7)
                throw FormatError("Input string was not in a correct format: more than seven fraction digits.");
            pieces.push_back({ch, count, {}});
            i = j;
        } else if (ch == '\'' || ch == '"') {
            // The quote ends at the next character of the same kind. Token letters, backslashes
            // and the other kind of quote in between are taken as they stand.
            const size_t close = pattern.find(ch, i + 1);
            if (close == std::string_view::npos)
                throw FormatError("Input string was not in a correct format: unclosed quote in a date pattern.");
            literal(pattern.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (ch == '\\') {
            if (i + 1 >= pattern.size()) throw FormatError("Input string was not in a correct format: '\\' ends the date pattern.");
            literal(pattern.substr(i + 1, 1));
            i += 2;
        } else if (ch == '%') {
            if (i + 1 >= pattern.size() || pattern[i + 1] == '%')
                throw FormatError("Input string was not in a correct format: '%' needs a token after it.");
            // Only the "%" is skipped; the next round of the loop handles the character after it.
            ++i;
        } else if (ch == '/') {
            literal(c.dateSeparator);
            ++i;
        } else if (ch == ':') {
            literal(c.timeSeparator);
            ++i;
        } else {
            literal(pattern.substr(i, 1));
            ++i;
        }
    }
    return pieces;
}

std::vector<Piece> PiecesOf(std::string_view pattern, const CultureInfo& c) {
    if (pattern.empty()) pattern = "G";
    // This string must live until Tokenize returns. The pieces copy their text, so no view into it
    // outlasts this function.
    const std::string standard = ExpandStandard(pattern, c);
    return Tokenize(standard.empty() ? pattern : std::string_view(standard), c);
}

// Fields read from a text by one pattern.
struct Fields {
    // The defaults stand for fields a pattern does not read: a date alone falls at midnight, a
    // time alone on 1 January of year 1.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    long long fraction = 0;  // ticks
    int pm = -1;             // -1: no marker
    bool twelveHour = false;
};

// Takes the first name that fits. No name in either month table is the beginning of another in it,
// so the order of the search has no effect. pos moves only on a match.
bool MatchName(std::string_view text, size_t& pos, const std::array<const char*, 12>& names, int& index) {
    for (size_t k = 0; k < names.size(); ++k)
        if (StartsWithIgnoringCase(text, pos, names[k])) {
            pos += std::string_view(names[k]).size();
            index = static_cast<int>(k);
            return true;
        }
    return false;
}

// Steps over the name without reporting which one it was, so the weekday in a text has no
// influence on the resulting date.
bool MatchDayName(std::string_view text, size_t& pos, const std::array<const char*, 7>& names) {
    for (const char* n : names)
        if (StartsWithIgnoringCase(text, pos, n)) {
            pos += std::string_view(n).size();
            return true;
        }
    return false;
}

// Matches piece by piece from the left with pos as the cursor and gives up at the first misfit.
// Most ranges are checked only after the loop, because a day cannot be judged until the month and
// year are known, and these may come later in the pattern.
std::optional<DateTime> ParseWith(std::string_view text, const std::vector<Piece>& pieces, const CultureInfo& c) {
    Fields f;
    size_t pos = 0;
    for (const Piece& p : pieces) {
        if (p.letter == 0) {
            for (size_t k = 0; k < p.literal.size(); ++k) {
                // One blank in the pattern accepts one or more blanks of any kind in the text.
                // Other literal characters must match exactly, case included.
                if (IsBlank(p.literal[k])) {
                    if (pos >= text.size() || !IsBlank(text[pos])) return std::nullopt;
                    while (pos < text.size() && IsBlank(text[pos])) ++pos;
                } else {
                    if (pos >= text.size() || text[pos] != p.literal[k]) return std::nullopt;
                    ++pos;
                }
            }
            continue;
        }
        std::optional<long long> n;
        switch (p.letter) {
            case 'd':
                if (p.count >= 3) {
                    if (!MatchDayName(text, pos, p.count == 3 ? DayAbbreviations : DayNames)) return std::nullopt;
                    continue;
                }
                n = ReadNumber(text, pos, 1, 2);
                if (!n) return std::nullopt;
                f.day = static_cast<int>(*n);
                break;
            case 'M':
                if (p.count >= 3) {
                    int index = 0;
                    if (!MatchName(text, pos, p.count == 3 ? MonthAbbreviations : MonthNames, index)) return std::nullopt;
                    f.month = index + 1;
                    continue;
                }
                n = ReadNumber(text, pos, 1, 2);
                if (!n) return std::nullopt;
                f.month = static_cast<int>(*n);
                break;
            case 'y':
                if (p.count <= 2) {
                    n = ReadNumber(text, pos, 1, 2);
                    if (!n) return std::nullopt;
                    // Two-digit years: 00-29 in this century, 30-99 in the last.
                    f.year = static_cast<int>(*n < 30 ? 2000 + *n : 1900 + *n);
                } else {
                    // Exactly four digits, so a short year such as "24" is refused here and not
                    // taken for a year of the first century.
                    n = ReadNumber(text, pos, 4, 4);
                    if (!n) return std::nullopt;
                    f.year = static_cast<int>(*n);
                }
                break;
            case 'h':
            case 'H':
                n = ReadNumber(text, pos, 1, 2);
                if (!n) return std::nullopt;
                f.hour = static_cast<int>(*n);
                if (p.letter == 'h') f.twelveHour = true;
                break;
            case 'm':
                n = ReadNumber(text, pos, 1, 2);
                if (!n) return std::nullopt;
                f.minute = static_cast<int>(*n);
                break;
            case 's':
                n = ReadNumber(text, pos, 1, 2);
                if (!n) return std::nullopt;
                f.second = static_cast<int>(*n);
                break;
            case 'f':
            case 'F': {
                const size_t start = pos;
                // "f" demands at least as many digits as its count and "F" demands none; both take
                // up to seven.
                n = ReadNumber(text, pos, p.letter == 'f' ? static_cast<size_t>(p.count) : 0, 7);
                if (!n) return std::nullopt;
                long long ticks = *n;
                // Scales by the digits actually read, not by the token's count: "25" becomes
                // 2500000 ticks, a quarter of a second.
                for (size_t k = pos - start; k < 7; ++k) ticks *= 10;
                f.fraction = ticks;
                break;
            }
            case 't':
                if (StartsWithIgnoringCase(text, pos, c.amDesignator)) {
                    pos += c.amDesignator.size();
                    // The marker is only noted here. The hour is adjusted after the loop, since
                    // the marker may stand before or after it.
                    f.pm = 0;
                } else if (StartsWithIgnoringCase(text, pos, c.pmDesignator)) {
                    pos += c.pmDesignator.size();
                    f.pm = 1;
                } else {
                    return std::nullopt;
                }
                break;
            case 'g':
                if (!StartsWithIgnoringCase(text, pos, "A.D.")) return std::nullopt;
                pos += 4;
                break;
        }
    }
    if (pos != text.size()) return std::nullopt;
    if (f.twelveHour) {
        if (f.hour < 1 || f.hour > 12) return std::nullopt;
        // The remainder turns 12 into 0 first, so 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes
        // 15. Without a marker the hour stays as read.
        if (f.pm >= 0) f.hour = f.hour % 12 + (f.pm == 1 ? 12 : 0);
    } else if (f.pm == 1 && f.hour < 12) {
        f.hour += 12;
    }
    // The order of the tests matters: DaysInMonth throws for a year or month out of range, so both
    // are checked before it is called.
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 ||
        f.day > DateTime::DaysInMonth(f.year, f.month) || f.hour > 23 || f.minute > 59 || f.second > 59)
        return std::nullopt;
    // The fraction is less than one second, so even the last second of year 9999 stays in range
    // and AddTicks does not throw.
    return DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second).AddTicks(f.fraction);
}

}  // namespace

std::string FormatGeneral(double value, int significantDigits, const CultureInfo& culture) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Counts out of range are clamped, not refused. Seventeen digits are enough to tell any two
    // doubles apart.
    if (significantDigits < 1) significantDigits = 1;
    if (significantDigits > 17) significantDigits = 17;
    char buf[64];
    // to_chars with a precision writes what printf's "%.<n>g" writes in the C locale.
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significantDigits);
    std::string out;
    // Copies character by character because the culture's separator may be longer than one. No
    // group separators are added: 1234.5 with a "," separator gives "1234,5".
    for (const char* p = buf; p != result.ptr; ++p) {
        if (*p == '.')
            out += culture.decimalSeparator;
        else if (*p == 'e')
            out.push_back('E');
        else
            out.push_back(*p);
    }
    return out;
}

// Widening to double is exact but exposes digits beyond a float's precision; seven digits hide
// them, so 0.1f shows as "0.1" and not "0.100000001490116".
std::string FormatFloat(float value, const CultureInfo& culture) { return FormatGeneral(value, 7, culture); }
std::string FormatDouble(double value, const CultureInfo& culture) { return FormatGeneral(value, 15, culture); }

std::string FormatInt(int value, const CultureInfo&) {
    char buf[16];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::optional<int> ParseInt(std::string_view text, const CultureInfo&) {
    text = Trim(text);
    // from_chars takes a minus but no plus, so the plus is removed by hand. A digit must follow
    // it, or "+-5" would be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || !IsDigit(text.front())) return std::nullopt;
    }
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(std::string_view text, const CultureInfo& culture) { return ParseReal<double>(text, culture); }
std::optional<float> ParseFloat(std::string_view text, const CultureInfo& culture) { return ParseReal<float>(text, culture); }

std::string FormatTimeSpan(TimeSpan value) {
    const std::int64_t ticks = value.Ticks();
    // The magnitude in unsigned arithmetic: the most negative span has no positive twin.
    const std::uint64_t magnitude = ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const std::uint64_t perDay = static_cast<std::uint64_t>(TimeSpan::TicksPerDay);
    const std::uint64_t days = magnitude / perDay;
    // Each division takes out the whole units and leaves the rest for the next smaller one. A span
    // of minus 36 hours gives 1 day and 12 hours, written "-1.12:00:00" with the sign once in
    // front.
    std::uint64_t rest = magnitude % perDay;
    const auto hours = rest / static_cast<std::uint64_t>(TimeSpan::TicksPerHour);
    rest %= static_cast<std::uint64_t>(TimeSpan::TicksPerHour);
    const auto minutes = rest / static_cast<std::uint64_t>(TimeSpan::TicksPerMinute);
    rest %= static_cast<std::uint64_t>(TimeSpan::TicksPerMinute);
    const auto seconds = rest / static_cast<std::uint64_t>(TimeSpan::TicksPerSecond);
    const auto fraction = rest % static_cast<std::uint64_t>(TimeSpan::TicksPerSecond);

    std::string out;
    if (ticks < 0) out.push_back('-');
    if (days != 0) {
        out += std::to_string(days);
        out.push_back('.');
    }
    AppendPadded(out, static_cast<long long>(hours), 2);
    out.push_back(':');
    AppendPadded(out, static_cast<long long>(minutes), 2);
    out.push_back(':');
    AppendPadded(out, static_cast<long long>(seconds), 2);
    if (fraction != 0) {
        out.push_back('.');
        // The digits count ticks, so leading zeros carry value: a single tick must read
        // ".0000001".
        AppendPadded(out, static_cast<long long>(fraction), 7);
    }
    return out;
}

// What the first number means depends on the character after it: the end of the text or a "."
// makes it days, a ":" makes it hours. "12" is twelve days, "12:30" twelve hours and thirty
// minutes.
std::optional<TimeSpan> ParseTimeSpan(std::string_view text, const CultureInfo& culture) {
    text = Trim(text);
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    const std::int64_t maxDays = std::numeric_limits<std::int64_t>::max() / TimeSpan::TicksPerDay;
    auto first = ReadNumber(text, pos, 1, 8);
    if (!first) return std::nullopt;
    long long days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    if (pos == text.size()) {
        days = *first;
    } else {
        if (text[pos] == '.') {
            days = *first;
            ++pos;
            auto h = ReadNumber(text, pos, 1, 2);
            if (!h) return std::nullopt;
            hours = *h;
        } else {
            if (*first > 99) return std::nullopt;
            hours = *first;
        }
        if (pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        auto m = ReadNumber(text, pos, 1, 2);
        if (!m) return std::nullopt;
        minutes = *m;
        if (pos < text.size()) {
            if (text[pos] != ':') return std::nullopt;
            ++pos;
            auto s = ReadNumber(text, pos, 1, 2);
            if (!s) return std::nullopt;
            seconds = *s;
            if (pos < text.size()) {
                // A "." is accepted in every culture, so that the output of FormatTimeSpan can be
                // read back.
                if (text[pos] == '.')
                    ++pos;
                else if (StartsWith(text, pos, culture.decimalSeparator))
                    pos += culture.decimalSeparator.size();
                else
                    return std::nullopt;
                const size_t start = pos;
                auto fr = ReadNumber(text, pos, 1, 7);
                if (!fr || pos != text.size()) return std::nullopt;
                fraction = *fr;
                for (size_t k = pos - start; k < 7; ++k) fraction *= 10;
            }
        }
    }
    // One day more than maxDays is let through because the exact limit depends on the time of day
    // as well. This bound keeps the product below within 64 unsigned bits, and the comparison with
    // limit then decides.
    if (days > maxDays + 1 || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    // In unsigned arithmetic: the most negative span has a magnitude one past the largest.
    const std::uint64_t magnitude =
        static_cast<std::uint64_t>(days) * static_cast<std::uint64_t>(TimeSpan::TicksPerDay) +
        static_cast<std::uint64_t>(hours * TimeSpan::TicksPerHour + minutes * TimeSpan::TicksPerMinute +
                                   seconds * TimeSpan::TicksPerSecond + fraction);
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1u : 0u);
    if (magnitude > limit) return std::nullopt;
    // Subtracting from zero in unsigned arithmetic yields the two's complement pattern of the
    // negative span, which also works for the most negative one.
    return TimeSpan(negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude));
}

std::string FormatDate(DateTime value, std::string_view pattern, const CultureInfo& culture) {
    const std::vector<Piece> pieces = PiecesOf(pattern, culture);
    // Ticks within the current second, 0 to 9999999, from which the "f" and "F" tokens take their
    // digits.
    const std::int64_t fractionTicks = value.Ticks() % TimeSpan::TicksPerSecond;
    std::string out;
    for (const Piece& p : pieces) {
        const int n = p.count;
        switch (p.letter) {
            case 0: out += p.literal; break;
            case 'd':
                if (n >= 4)
                    out += DayNames[static_cast<size_t>(value.DayOfWeek())];
                else if (n == 3)
                    out += DayAbbreviations[static_cast<size_t>(value.DayOfWeek())];
                else
                    AppendPadded(out, value.Day(), n);
                break;
            case 'M':
                if (n >= 4)
                    out += MonthNames[static_cast<size_t>(value.Month() - 1)];
                else if (n == 3)
                    out += MonthAbbreviations[static_cast<size_t>(value.Month() - 1)];
                else
                    AppendPadded(out, value.Month(), n);
                break;
            case 'y':
                // One or two letters keep only the last two digits: 2005 gives "5" for "y" and
                // "05" for "yy". Longer tokens write the full year, padded to their count.
                if (n <= 2)
                    AppendPadded(out, value.Year() % 100, n);
                else
                    AppendPadded(out, value.Year(), n);
                break;
            case 'h': {
                // Midnight and noon both leave 0 here and are shown as 12; 13 becomes 1.
                const int h = value.Hour() % 12;
                AppendPadded(out, h == 0 ? 12 : h, n >= 2 ? 2 : 1);
                break;
            }
            case 'H': AppendPadded(out, value.Hour(), n >= 2 ? 2 : 1); break;
            case 'm': AppendPadded(out, value.Minute(), n >= 2 ? 2 : 1); break;
            case 's': AppendPadded(out, value.Second(), n >= 2 ? 2 : 1); break;
            case 'f':
            case 'F': {
                long long digits = fractionTicks;
                // Cuts and does not round: with "fff", 1234567 ticks become 123.
                for (int k = n; k < 7; ++k) digits /= 10;
                std::string text;
                AppendPadded(text, digits, n);
                // "F" also drops trailing zeros: half a second with seven letters is "5000000" and
                // ends up as "5".
                if (p.letter == 'F') {
                    while (!text.empty() && text.back() == '0') text.pop_back();
                    // Nothing to show: a decimal point written just before goes too.
                    if (text.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += text;
                break;
            }
            case 't': {
                const std::string& marker = value.Hour() < 12 ? culture.amDesignator : culture.pmDesignator;
                out += n == 1 ? marker.substr(0, 1) : marker;
                break;
            }
            case 'g': out += "A.D."; break;
        }
    }
    return out;
}

std::optional<DateTime> ParseDate(std::string_view text, const CultureInfo& culture) {
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    // Separators are quoted so that no culture can replace them. The "F" after the point accepts
    // any fraction of up to seven digits.
    static const char* const isoForms[] = {
        "yyyy'-'M'-'d",
        "yyyy'-'M'-'d'T'H':'m",
        "yyyy'-'M'-'d'T'H':'m':'s",
        "yyyy'-'M'-'d'T'H':'m':'s'.'F",
        "yyyy'-'M'-'d H':'m",
        "yyyy'-'M'-'d H':'m':'s",
        "yyyy'-'M'-'d H':'m':'s'.'F",
    };
    // Culture forms come before the ISO ones and the first that fits the whole text wins. Under
    // the invariant culture "03/04/2024" is therefore 4 March.
    std::vector<std::string> forms = {culture.shortDatePattern,
                                      culture.shortDatePattern + " " + culture.longTimePattern,
                                      culture.shortDatePattern + " " + culture.shortTimePattern,
                                      culture.longDatePattern,
                                      culture.longDatePattern + " " + culture.longTimePattern};
    for (const char* iso : isoForms) forms.emplace_back(iso);
    for (const std::string& form : forms) {
        std::vector<Piece> pieces;
        try {
            // Calls Tokenize directly, since these are written-out patterns and need no expansion
            // of standard letters.
            pieces = Tokenize(form, culture);
        } catch (const FormatError&) {
            continue;  // a culture pattern that cannot be read matches nothing
        }
        // Lenient widths: "MM" reads one or two digits like "M".
        if (auto d = ParseWith(text, pieces, culture)) return d;
    }
    return std::nullopt;
}

}  // namespace Platform::CultureForms
