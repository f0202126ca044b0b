#pragma once
// Named sorting layers, drawn in this order: "Background", "Default", "Foreground", "UI",
// "Popup". An unknown name sorts as "Default" after one warning.
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class SortingLayers {
public:
    static const std::vector<std::string>& Names();
    static int IndexOf(std::string_view name);
};

}  // namespace Platform
