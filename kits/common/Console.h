#pragma once
// The common library's logging front: like the game's Log, with the header set in colour
// tags (FORMAT_HEADER; blue for entries, yellow for warnings, red for errors and
// exceptions). Call it through the VELMO_CONSOLE_* macros: without ENABLE_LOG they vanish
// together with the evaluation of their arguments.
#include <exception>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/CompositeFormat.h"
#include "platform/core/Vector.h"

namespace Velmo::Common {

class Console {
public:
// The build switch's own name, kept as a constant; the switch itself is a macro.
#pragma push_macro("ENABLE_LOG")
#undef ENABLE_LOG
    static constexpr const char* ENABLE_LOG = "ENABLE_LOG";
#pragma pop_macro("ENABLE_LOG")
    static constexpr const char* FORMAT_HEADER = "<color={0}[</color> {1} <color={0}]</color> ";

    static void Log(std::string_view header, std::string_view message);
    template <class A, class... Args>
    static void Log(std::string_view header, std::string_view format, const A& a, const Args&... args) {
        Log(header, Platform::Format(format, a, args...));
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
    static void Exception(std::string_view header, const std::exception& e);

    static void DrawLine(Platform::Vector3 start, Platform::Vector3 end, Platform::Color color = Platform::Color::White(),
                         float duration = 0.0f, bool depthTest = true);
    static void DrawRay(Platform::Vector3 start, Platform::Vector3 direction,
                        Platform::Color color = Platform::Color::White(), float duration = 0.0f, bool depthTest = true);

    // FORMAT_HEADER filled with a colour and the header.
    static std::string Header(std::string_view color, std::string_view header);
};

}  // namespace Velmo::Common

#ifdef ENABLE_LOG
#define VELMO_CONSOLE_LOG(...) ::Velmo::Common::Console::Log(__VA_ARGS__)
#define VELMO_CONSOLE_WARNING(...) ::Velmo::Common::Console::Warning(__VA_ARGS__)
#define VELMO_CONSOLE_ERROR(...) ::Velmo::Common::Console::Error(__VA_ARGS__)
#define VELMO_CONSOLE_EXCEPTION(...) ::Velmo::Common::Console::Exception(__VA_ARGS__)
#define VELMO_CONSOLE_DRAW_LINE(...) ::Velmo::Common::Console::DrawLine(__VA_ARGS__)
#define VELMO_CONSOLE_DRAW_RAY(...) ::Velmo::Common::Console::DrawRay(__VA_ARGS__)
#else
#define VELMO_CONSOLE_LOG(...) ((void)0)
#define VELMO_CONSOLE_WARNING(...) ((void)0)
#define VELMO_CONSOLE_ERROR(...) ((void)0)
#define VELMO_CONSOLE_EXCEPTION(...) ((void)0)
#define VELMO_CONSOLE_DRAW_LINE(...) ((void)0)
#define VELMO_CONSOLE_DRAW_RAY(...) ((void)0)
#endif
