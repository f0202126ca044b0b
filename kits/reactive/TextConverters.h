#pragma once
// Text and numbers, dates and durations in the current culture, usable in both orders.
// Parsing never fails: a text that does not parse gives 0, 0.0, the minimum date-time or
// the zero duration.
#include <string>

#include "kits/reactive/IConverter.h"
#include "platform/core/DateTime.h"

namespace ReactiveExtras::Converters {

// Decimal digits; parsing takes blanks around it and a sign, no separators or point.
class TextToIntConverter final : public IConverter<std::string, int>, public IConverter<int, std::string> {
public:
    std::string From(const int& value) override;
    int From(const std::string& value) override;
};

// The general form with up to 7 significant digits; parsing takes blanks, sign, the
// culture's decimal and group separators and an exponent.
class TextToFloatConverter final : public IConverter<std::string, float>, public IConverter<float, std::string> {
public:
    std::string From(const float& value) override;
    float From(const std::string& value) override;
};

// As TextToFloatConverter with up to 15 significant digits.
class TextToDoubleConverter final : public IConverter<std::string, double>, public IConverter<double, std::string> {
public:
    std::string From(const double& value) override;
    double From(const std::string& value) override;
};

// Formats with DateFormat (a pattern the platform's date formatting rejects raises
// Platform::FormatError; an empty one gives the culture's general form); parses any of the
// culture's date forms and ISO 8601, DateFormat aside.
class TextToDateConverter final : public IConverter<std::string, Platform::DateTime>,
                                  public IConverter<Platform::DateTime, std::string> {
public:
    explicit TextToDateConverter(std::string dateFormat) : DateFormat(std::move(dateFormat)) {}
    std::string From(const Platform::DateTime& value) override;
    Platform::DateTime From(const std::string& value) override;

private:
    std::string DateFormat;
};

// The constant form [-][d.]hh:mm:ss[.fffffff]; parsing takes a whole number of days or
// [-][d.]hh:mm[:ss[.fraction]].
class TextToTimeSpanConverter final : public IConverter<std::string, Platform::TimeSpan>,
                                      public IConverter<Platform::TimeSpan, std::string> {
public:
    std::string From(const Platform::TimeSpan& value) override;
    Platform::TimeSpan From(const std::string& value) override;
};

}  // namespace ReactiveExtras::Converters
