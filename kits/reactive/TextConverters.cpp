/*
 * Converts between text and typed values by handing both directions to the platform's culture
 * functions, with the argument type choosing the From overload. Parsers return an optional, and
 * value_or puts the default in place of an empty one, so a caller cannot tell a text of "0" from
 * one that failed to parse.
 */
#include "kits/reactive/TextConverters.h"

#include "platform/core/CultureForms.h"

namespace ReactiveExtras::Converters {

using namespace Platform::CultureForms;

std::string TextToIntConverter::From(const int& value) { return FormatInt(value); }
int TextToIntConverter::From(const std::string& value) { return ParseInt(value).value_or(0); }

std::string TextToFloatConverter::From(const float& value) { return FormatFloat(value); }
float TextToFloatConverter::From(const std::string& value) { return ParseFloat(value).value_or(0.0f); }

std::string TextToDoubleConverter::From(const double& value) { return FormatDouble(value); }
double TextToDoubleConverter::From(const std::string& value) { return ParseDouble(value).value_or(0.0); }

// A DateFormat without a time part drops the time, so converting back cannot restore it.
std::string TextToDateConverter::From(const Platform::DateTime& value) { return FormatDate(value, DateFormat); }
Platform::DateTime TextToDateConverter::From(const std::string& value) {
    return ParseDate(value).value_or(Platform::DateTime::MinValue());
}

std::string TextToTimeSpanConverter::From(const Platform::TimeSpan& value) { return FormatTimeSpan(value); }
Platform::TimeSpan TextToTimeSpanConverter::From(const std::string& value) { return ParseTimeSpan(value).value_or(Platform::TimeSpan()); }

}  // namespace ReactiveExtras::Converters
