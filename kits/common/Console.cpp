/*
 * Implements two logging fronts over the same platform log and debug lines. Both join header and
 * message into one string before handing it on; Console first wraps the header in colour tags,
 * while Log uses it as given.
 */
#include "kits/common/Console.h"

#include "kits/common/utility/Log.h"
#include "platform/core/Log.h"
#include "platform/render/DebugLines.h"

namespace {
// Finds the exception that std::throw_with_nested stored inside e. The result is null when e
// carries none, and only the next level is fetched, not the whole chain.
std::exception_ptr InnerOf(const std::exception& e) {
    if (auto* nested = dynamic_cast<const std::nested_exception*>(&e)) return nested->nested_ptr();
    return nullptr;
}
// Adds no separator. Console's header format already ends in a space, but the plain Log headers
// need to bring their own spacing.
std::string Join(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}
}  // namespace

namespace Velmo::Common {

std::string Console::Header(std::string_view color, std::string_view header) {
    return Platform::Format(FORMAT_HEADER, color, header);
}
void Console::Log(std::string_view header, std::string_view message) {
    // Only the header goes through Format here, so braces in the message are not treated as
    // placeholders. The Platform prefix is needed because plain Log names this class's own method.
    Platform::Log::Info(Join(Header("#64E8FF", header), message));
}
void Console::Warning(std::string_view header, std::string_view message) {
    Platform::Log::Warning(Join(Header("#FFD364", header), message));
}
void Console::Error(std::string_view header, std::string_view message) {
    Platform::Log::Error(Join(Header("#FF6471", header), message));
}
void Console::Exception(std::string_view header, const std::exception& e) {
    // The outer exception contributes only its what() text; the nested one travels separately as a
    // pointer.
    Platform::Log::Exception(Join(Header("#FF6471", header), e.what()), InnerOf(e));
}
void Console::DrawLine(Platform::Vector3 start, Platform::Vector3 end, Platform::Color color, float duration,
                       bool depthTest) {
    // Drawing takes no header and passes its arguments straight through.
    Platform::DebugLines::DrawLine(start, end, color, duration, depthTest);
}
void Console::DrawRay(Platform::Vector3 start, Platform::Vector3 direction, Platform::Color color, float duration,
                      bool depthTest) {
    Platform::DebugLines::DrawRay(start, direction, color, duration, depthTest);
}

}  // namespace Velmo::Common

namespace Kestrelvane::Utility {

// Inside this class plain Log would mean the class itself, hence the qualified call.
void Log::Info(std::string_view header, std::string_view message) { Platform::Log::Info(Join(header, message)); }
void Log::Warning(std::string_view header, std::string_view message) { Platform::Log::Warning(Join(header, message)); }
void Log::Error(std::string_view header, std::string_view message) { Platform::Log::Error(Join(header, message)); }
void Log::Exception(std::string_view header, const std::exception& e) {
    // Handles nesting as Console::Exception does; only the uncoloured header differs.
    Platform::Log::Exception(Join(header, e.what()), InnerOf(e));
}
void Log::DrawLine(Platform::Vector3 start, Platform::Vector3 end, Platform::Color color, float duration, bool depthTest) {
    Platform::DebugLines::DrawLine(start, end, color, duration, depthTest);
}
void Log::DrawRay(Platform::Vector3 start, Platform::Vector3 direction, Platform::Color color, float duration,
                  bool depthTest) {
    Platform::DebugLines::DrawRay(start, direction, color, duration, depthTest);
}

}  // namespace Kestrelvane::Utility
