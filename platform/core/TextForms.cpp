/*
 * Turns bools, floats, ints and date-times into fixed ASCII texts and back, keeping no state
 * between calls. Each parser first trims ASCII blanks, then has to account for every remaining
 * character, so trailing text is refused rather than ignored. Numbers go through to_chars and
 * from_chars, which do not look at the locale; date fields are read and written digit by digit
 * with the small helpers. Apart from ParseBool, which answers false, the parsers report an
 * unacceptable text as nullopt.
 */
#include "platform/core/TextForms.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace Platform::TextForms {
namespace {

// Only ASCII blanks: stored texts are ASCII, and no other character may pass for one.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the caller's text, so it lives no longer than that text does. A text
// of blanks alone becomes empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Maps A to Z only, without the C library's tolower, whose answer depends on the global locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Seven digits do not identify every float: 16777216 is written as "1.677722E+07", which reads
// back as 16777220.
constexpr int FloatDigits = 7;

// Reads one to maxDigits digits at text[pos]; advances pos.
std::optional<int> ReadField(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits) {
    // The scan stops after maxDigits, so the character at end may still be a digit.
    size_t end = pos;
    while (end < text.size() && end - pos < maxDigits && IsDigit(text[end])) ++end;
    // A digit left over means the field is too long: "123/" read with a maximum of two is refused
    // instead of being split into 12 and 3. On failure pos stays where it was.
    if (end - pos < minDigits || (end < text.size() && IsDigit(text[end]))) return std::nullopt;
    int value = 0;
    // The outcome needs no check: the range holds only digits, and the callers ask for four at
    // most, which fits an int.
    std::from_chars(text.data() + pos, text.data() + end, value);
    pos = end;
    return value;
}

// Steps over c only when it is there; otherwise pos is unchanged.
bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Needs a value from 0 to 99. Anything larger would give a first character beyond '9'.
void AppendTwoDigits(std::string& out, int value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

std::string FormatBool(bool value) { return value ? "True" : "False"; }

bool ParseBool(std::string_view text) { return EqualsIgnoringCase(Trim(text), "true"); }

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to zero, so it is written as "0" too and loses its sign.
    if (value == 0) return "0";

    // The exact decimal expansion of the float (no float needs more than 112 significant
    // digits), then rounded half away from zero at the seventh digit, so that no digit
    // is rounded twice.
    char buf[160];
    // 120 digits after the point make 121 significant ones, so to_chars itself never has to round.
    // The longest result, with point and exponent, stays below the 160 characters of the buffer.
    const auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(value)),
                                      std::chars_format::scientific, 120);
    const std::string_view sci(buf, static_cast<size_t>(result.ptr - buf));
    const size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (IsDigit(c)) digits.push_back(c);
    int exponent = 0;
    // from_chars does not accept a plus sign, so it is skipped; a minus sign is left for it to
    // read.
    const char* exponentStart = sci.data() + e + 1;
    if (*exponentStart == '+') ++exponentStart;
    std::from_chars(exponentStart, sci.data() + sci.size(), exponent);

    // digits[FloatDigits] is read next, so at least eight digits must be present.
    if (digits.size() <= FloatDigits) digits.append(FloatDigits + 1 - digits.size(), '0');
    const bool roundUp = digits[FloatDigits] >= '5';
    digits.resize(FloatDigits);
    if (roundUp) {
        // The carry runs left through the nines. The float nearest 0.01 is 0.00999999977..., with
        // digits 9999999 and then a 7: all seven turn to 0, a 1 goes in front, the last 0 is
        // dropped and the exponent rises from -3 to -2, giving "0.01".
        int i = FloatDigits - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    if (value < 0) out.push_back('-');
    // Tested after rounding, because a carry can raise the exponent and with it change the form.
    // Fixed notation covers exponents -4 to 6.
    if (exponent >= FloatDigits || exponent < -4) {
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        // The exponent has at least two digits, as in "1E+07".
        if (magnitude < 10) out.push_back('0');
        out += std::to_string(magnitude);
    } else if (exponent >= 0) {
        const size_t integerDigits = static_cast<size_t>(exponent) + 1;
        // No fraction is left, so the zeros trimmed above are put back: 1200 has digits "12" and
        // exponent 3, so two zeros follow.
        if (digits.size() <= integerDigits) {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
        } else {
            // 312.5 has digits "3125" and exponent 2: three digits go before the point, the rest
            // after it.
            out.append(digits, 0, integerDigits);
            out.push_back('.');
            out.append(digits, integerDigits);
        }
    } else {
        out += "0.";
        // 0.03125 has digits "3125" and exponent -2, so one zero stands between the point and the
        // digits.
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();

    size_t pos = 0;
    bool negative = false;
    // The sign is taken off here and put back at the end, so from_chars sees only the magnitude
    // and never a plus sign, which it would refuse.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    const size_t numberStart = pos;

    // Validated here because from_chars also takes "inf", "nan" and partial input.
    // The decimal order (the power of ten of the first significant digit, plus one) tells
    // an overflow from an underflow when from_chars reports either.
    size_t digitCount = 0;
    // "123.4" gives 3 and "0.05" gives -1; a written exponent is added later.
    long long order = 0;
    bool significant = false;
    while (pos < text.size() && IsDigit(text[pos])) {
        if (text[pos] != '0') significant = true;
        if (significant) ++order;
        ++pos, ++digitCount;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) {
            if (text[pos] != '0') significant = true;
            if (!significant) --order;
            ++pos, ++digitCount;
        }
    }
    // "5." and ".5" pass, a lone "." does not.
    if (digitCount == 0) return std::nullopt;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negativeExponent = text[pos++] == '-';
        long long exponent = 0;
        size_t exponentDigits = 0;
        while (pos < text.size() && IsDigit(text[pos])) {
            // Stops growing past a billion so that a long run of digits cannot overflow. This
            // affects only the order; from_chars reads the exponent from the text itself.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[pos] - '0');
            ++pos, ++exponentDigits;
        }
        if (exponentDigits == 0) return std::nullopt;
        order += negativeExponent ? -exponent : exponent;
    }
    if (pos != text.size()) return std::nullopt;

    float value = 0;
    const char* first = text.data() + numberStart;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // "1e39" has order 40 and is refused as too large; "1e-50" has order -49 and becomes zero.
        // Values out of range lie so far from 1 that the sign of the order decides.
        if (order > 0) return std::nullopt;
        value = 0;
    } else if (result.ec != std::errc() || result.ptr != last) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::string FormatInt(int value) {
    // The longest int, "-2147483648", takes 11 characters, so to_chars cannot run out of room.
    char buf[16];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus sign but not a plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // Without the digit test "+-5" would pass, since from_chars would read the remaining "-5".
        if (text.empty() || !IsDigit(text.front())) return std::nullopt;
    }
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string FormatDateTime(DateTime value) {
    std::string out;
    out.reserve(19);
    AppendTwoDigits(out, value.Month());
    out.push_back('/');
    AppendTwoDigits(out, value.Day());
    out.push_back('/');
    const int year = value.Year();
    // Two halves keep the year at four digits: 2026 is written as 20 and 26, year 7 as 00 and 07.
    AppendTwoDigits(out, year / 100);
    AppendTwoDigits(out, year % 100);
    out.push_back(' ');
    AppendTwoDigits(out, value.Hour());
    out.push_back(':');
    AppendTwoDigits(out, value.Minute());
    out.push_back(':');
    AppendTwoDigits(out, value.Second());
    return out;
}

// Reads the shape first and checks the ranges at the end. A date without a time means midnight,
// and a time without seconds means second 0.
std::optional<DateTime> ParseDateTime(std::string_view text) {
    text = Trim(text);
    size_t pos = 0;
    const auto month = ReadField(text, pos, 1, 2);
    if (!month || !Expect(text, pos, '/')) return std::nullopt;
    const auto day = ReadField(text, pos, 1, 2);
    if (!day || !Expect(text, pos, '/')) return std::nullopt;
    const auto year = ReadField(text, pos, 4, 4);
    if (!year) return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    if (pos < text.size()) {
        // Trailing blanks are already trimmed, so a blank here must be followed by a time.
        if (!IsBlank(text[pos])) return std::nullopt;
        while (pos < text.size() && IsBlank(text[pos])) ++pos;
        const auto h = ReadField(text, pos, 1, 2);
        if (!h || !Expect(text, pos, ':')) return std::nullopt;
        const auto m = ReadField(text, pos, 1, 2);
        if (!m) return std::nullopt;
        hour = *h;
        minute = *m;
        if (pos < text.size()) {
            if (!Expect(text, pos, ':')) return std::nullopt;
            const auto s = ReadField(text, pos, 1, 2);
            if (!s || pos != text.size()) return std::nullopt;
            second = *s;
        }
    }

    // The order matters: year and month are checked before DaysInMonth is called with them. The
    // time parts need no lower bound because ReadField accepts no sign.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DateTime::DaysInMonth(*year, *month) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return DateTime(*year, *month, *day, hour, minute, second);
}

}  // namespace Platform::TextForms
