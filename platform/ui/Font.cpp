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

namespace {
// Open fonts for the life of the process; closed at exit so the font library's memory is
// given back in order.
struct OpenFonts {
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    ~OpenFonts() {
        for (auto& [key, f] : fonts)
            if (f) TTF_CloseFont(f);
        if (TTF_WasInit() != 0) TTF_Quit();
    }
};
}  // namespace

TTF_Font* Font::Get(bool bold, int pixelSize) {
    static std::mutex m;
    static OpenFonts open;
    static std::set<std::string> reported;
    auto& fonts = open.fonts;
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
