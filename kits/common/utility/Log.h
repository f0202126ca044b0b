#pragma once
// The game's logging front over the engine's log and debug lines. Call it through the
// KZ_LOG_* macros: in builds without ENABLE_LOG (the CMake option of that name) the macros
// vanish together with the evaluation of their arguments.
#include <exception>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/CompositeFormat.h"
#include "platform/core/Vector.h"

namespace Kestrelvane::Utility {

class Log {
public:
// The build switch's own name, kept as a constant; the switch itself is a macro.
#pragma push_macro("ENABLE_LOG")
#undef ENABLE_LOG
    static constexpr const char* ENABLE_LOG = "ENABLE_LOG";
#pragma pop_macro("ENABLE_LOG")

    static void Info(std::string_view header, std::string_view message);
    template <class A, class... Args>
    static void Info(std::string_view header, std::string_view format, const A& a, const Args&... args) {
        Info(header, Platform::Format(format, a, args...));
    }
    static void Warning(std::string_view header, std::string_view message);
    template <class A, class... Args>
    static void Warning(std::string_view header, std::string_view format, const A& a, const Args&... args) {
        Warning(header, Platform::Format(format, a, args...));
    }
    static void Error(std::string_view header, std::string_view message);
    template <class A, class... Args>
    static void Error(std::string_view header, std::string_view format, const A& a, const Args&... args) {
        Error(header, Platform::Format(format, a, args...));
    }
    // An exception entry: the header and e's message, wrapping e's own inner error.
    static void Exception(std::string_view header, const std::exception& e);

    static void DrawLine(Platform::Vector3 start, Platform::Vector3 end, Platform::Color color = Platform::Color::White(),
                         float duration = 0.0f, bool depthTest = true);
    static void DrawRay(Platform::Vector3 start, Platform::Vector3 direction,
                        Platform::Color color = Platform::Color::White(), float duration = 0.0f, bool depthTest = true);
};

}  // namespace Kestrelvane::Utility

#ifdef ENABLE_LOG
#define KZ_LOG_INFO(...) ::Kestrelvane::Utility::Log::Info(__VA_ARGS__)
#define KZ_LOG_WARNING(...) ::Kestrelvane::Utility::Log::Warning(__VA_ARGS__)
#define KZ_LOG_ERROR(...) ::Kestrelvane::Utility::Log::Error(__VA_ARGS__)
#define KZ_LOG_EXCEPTION(...) ::Kestrelvane::Utility::Log::Exception(__VA_ARGS__)
#define KZ_LOG_DRAW_LINE(...) ::Kestrelvane::Utility::Log::DrawLine(__VA_ARGS__)
#define KZ_LOG_DRAW_RAY(...) ::Kestrelvane::Utility::Log::DrawRay(__VA_ARGS__)
#else
#define KZ_LOG_INFO(...) ((void)0)
#define KZ_LOG_WARNING(...) ((void)0)
#define KZ_LOG_ERROR(...) ((void)0)
#define KZ_LOG_EXCEPTION(...) ((void)0)
#define KZ_LOG_DRAW_LINE(...) ((void)0)
#define KZ_LOG_DRAW_RAY(...) ((void)0)
#endif
