/*
 * Switches two image arrays between shown and hidden, checking lengths and liveness of the images
 * it will touch before the first SetActive call.
 */
#include "kits/common/UtilExUi.h"

#include "kits/common/CollectionAlgorithms.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"

void UtilExUi::ActiveObject(std::span<Platform::Image* const> darks, std::span<Platform::Image* const> lights,
                            std::int32_t number) {
    // For 1 and 2 the number doubles as the prefix length, so images past it keep their state:
    // with 1, darks[1] is left alone.
    const bool partial = number == 1 || number == 2;
    const std::size_t nd = partial ? static_cast<std::size_t>(number) : darks.size();
    const std::size_t nl = partial ? static_cast<std::size_t>(number) : lights.size();
    if (darks.size() < nd || lights.size() < nl) Velmo::Common::Detail::IndexOutOfRange();
    for (std::size_t i = 0; i < nd; ++i)
        if (!Platform::IsAlive(darks[i])) throw Platform::NullReferenceError("darks[" + std::to_string(i) + "]");
    for (std::size_t i = 0; i < nl; ++i)
        if (!Platform::IsAlive(lights[i])) throw Platform::NullReferenceError("lights[" + std::to_string(i) + "]");
    const bool lit = partial || number == 3;
    for (std::size_t i = 0; i < nd; ++i) darks[i]->GetSceneObject().SetActive(!lit);
    for (std::size_t i = 0; i < nl; ++i) lights[i]->GetSceneObject().SetActive(lit);
}
