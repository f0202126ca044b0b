#pragma once
// The skin-name choice offered when a skin's name is authored: the skeleton's skin names
// and the chosen index. Nothing reads it while the game runs.
#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/core/TypeBuilder.h"

namespace Quellbrook::Controller {

class CustomSkinString {
public:
    std::vector<std::string> items{"default"};
    int index = 0;

    const std::vector<std::string>& Item() const { return items; }

    static void Describe(Platform::TypeBuilder<CustomSkinString>& t) {
        t.Field("items", &CustomSkinString::items).Field("index", &CustomSkinString::index);
    }
};

}  // namespace Quellbrook::Controller
