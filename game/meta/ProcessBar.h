#pragma once
// The two star ratings: a row's stage bar (a fill and a star per stage; stage s fills stars 0
// to s - 1) and a world card's stars.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace Quellbrook::Controller {

class ProcessBar : public Platform::Component {
public:
    // Authored.
    /// The stars, at least two, each with an image.
    std::vector<Platform::Ref<Platform::SceneObject>> stars;
    /// The object with the fill image.
    Platform::Ref<Platform::SceneObject> process;
    Platform::Ref<Platform::Sprite> imgStarFill;
    Platform::Ref<Platform::Sprite> imgStar;

    static constexpr float kFillSeconds = 0.15f;

    // `index` = stage count - 1.
    void Init(int index);

    static void Describe(Platform::TypeBuilder<ProcessBar>& t);
};

class LevelStar : public Platform::Component {
public:
    // Authored.
    std::vector<Platform::Ref<Platform::Image>> stars;
    Platform::Ref<Platform::Sprite> imgStarFill;
    Platform::Ref<Platform::Sprite> imgStar;

    // `index` built stages of `total` possible; more than `total` leaves the stars as they are.
    void Init(int index, int total);

    static void Describe(Platform::TypeBuilder<LevelStar>& t);
};

}  // namespace Quellbrook::Controller
