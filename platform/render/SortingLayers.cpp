/*
 * Maps a layer name to its position in a fixed list by linear search, with a logged fallback for
 * unknown names.
 */
#include "platform/render/SortingLayers.h"

#include <mutex>
#include <set>

#include "platform/core/Log.h"

namespace Platform {

const std::vector<std::string>& SortingLayers::Names() {
    static const std::vector<std::string> names{"Background", "Default", "Foreground", "UI", "Popup"};
    return names;
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    static std::mutex m;
    static std::set<std::string, std::less<>> warned;
    std::lock_guard lock(m);
    if (warned.insert(std::string(name)).second)
        Log::Warning("unknown sorting layer \"" + std::string(name) + "\"; drawing it as \"Default\"");
    // The position of "Default" in Names(); a change to the order of that list must change this
    // number too.
    return 1;
}

}  // namespace Platform
