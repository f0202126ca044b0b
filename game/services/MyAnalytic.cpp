/*
 * Forwards events to the platform's analytics service, bare or with parameters.
 */
#include "game/services/MyAnalytic.h"

namespace Quellbrook::Controller {

void MyAnalytic::LogEvent(const std::string& name, std::optional<std::string> paramater, std::optional<std::string> value) {
    // Both must be absent for the bare form: "LEVEL" without a value still sends LEVEL with empty
    // text.
    if (!paramater && !value) {
        Platform::AnalyticsService::Send(name);
        return;
    }
    Platform::AnalyticsService::Send(name, {Platform::AnalyticsParameter::Text(paramater.value_or(""), value.value_or(""))});
}

void MyAnalytic::LogEvent(const std::string& name, std::vector<Platform::AnalyticsParameter> parameters) {
    Platform::AnalyticsService::Send(name, std::move(parameters));
}

}  // namespace Quellbrook::Controller
