#pragma once
// The system clipboard's text: SDL's while a window (the video system) is up, otherwise a
// process-wide text kept in memory, so headless runs and tests behave alike.
#include <string>

namespace Platform::Clipboard {

void SetText(const std::string& text);
std::string GetText();

}  // namespace Platform::Clipboard
