#pragma once
// The culture that shown texts follow: decimal and group separators and the date and time
// patterns. The current culture is the invariant one unless code (a test, a language
// setting) puts another in place; the machine's locale is never read.
#include <string>

namespace Platform {

struct CultureInfo {
    /// Culture name; empty for the invariant culture.
    std::string name;
    /// Between the integer part and the fraction: "." invariant.
    std::string decimalSeparator = ".";
    /// Between groups of three integer digits: "," invariant.
    std::string groupSeparator = ",";
    /// What "/" stands for in a date pattern.
    std::string dateSeparator = "/";
    /// What ":" stands for in a time pattern.
    std::string timeSeparator = ":";
    /// The "d" form.
    std::string shortDatePattern = "MM/dd/yyyy";
    /// The "T" form; "G" is the short date, a blank, then this.
    std::string longTimePattern = "HH:mm:ss";
    /// The "t" form; "g" is the short date, a blank, then this.
    std::string shortTimePattern = "HH:mm";
    /// The "D" form.
    std::string longDatePattern = "dddd, dd MMMM yyyy";
    /// Markers of the "t"/"tt" token.
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";

    static const CultureInfo& Invariant();
    static const CultureInfo& Current();
    static void SetCurrent(CultureInfo culture);
    // Back to the invariant culture.
    static void ResetCurrent();
};

// Puts a culture in place for its own life and restores the previous one after (tests).
class CultureScope {
public:
    explicit CultureScope(CultureInfo culture);
    ~CultureScope();
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    CultureInfo previous_;
};

}  // namespace Platform
