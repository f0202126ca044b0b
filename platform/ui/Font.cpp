#include "platform/ui/Font.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include <SDL_ttf.h>

#include "platform/core/Log.h"

namespace Platform {

std::string Font::FileFor(bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TTF_Font* Font::Get(bool bold, int pixelSize) {
    static std::mutex m;
    static std::map<std::pair<bool, int>, TTF_Font*> fonts;
    static std::set<std::string> reported;
    std::lock_guard lock(m);
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize > 512) pixelSize = 512;
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        if (reported.insert("init").second) Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
        return nullptr;
    }
    std::string file = FileFor(bold);
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (f == nullptr && reported.insert(file).second)
        Log::Error(file + ": cannot open the font (" + TTF_GetError() + "); labels stay empty");
    fonts[key] = f;  // a failure is remembered too, so it is reported once
    return f;
}

}  // namespace Platform
