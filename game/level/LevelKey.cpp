/*
 * Turns the current position in the level order into a level number and then into the key under
 * which the hint's completion is known. Both steps read shared static state in Data at the moment
 * of the call, so the answer changes when the index does. A bad index is logged and ends in an
 * empty key instead of an exception.
 */
#include "game/level/LevelKey.h"

#include "game/flow/Data.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Core {

namespace {

std::string PathOf(const Platform::SceneObject& o) {
    std::string path = o.Name();
    for (const Platform::SceneObject* p = o.Parent(); p != nullptr; p = p->Parent()) path = p->Name() + "/" + path;
    return path;
}

}  // namespace

int LevelKey::CurrentLevel(const Platform::Component& who) {
    const auto& list = Data::Data::levelList;
    const int index = Data::Data::currentLevelIndex;
    // The list is tested for null before its size is read. Ten entries allow the indexes 0 to 9.
    if (!list || index < 0 || index >= static_cast<int>(list->size())) {
        Platform::Log::Error(PathOf(who.GetSceneObject()) + ": Data.currentLevelIndex " + std::to_string(index) +
                             " lies outside Data.levelList (" + std::to_string(list ? list->size() : 0) +
                             " entries); no hint key is used");
        return -1;
    }
    // The index is a position, not the level number: with the order 1, 5, 7, index 2 gives level
    // 7.
    return (*list)[static_cast<size_t>(index)];
}

std::string LevelKey::CompleteKey(const Platform::Component& who) {
    const int level = CurrentLevel(who);
    // An empty key tells the caller that there is none; without this test -1 would become part of
    // a key.
    if (level < 0) return {};
    return std::to_string(level) + "LEVEL_COMPLETE";
}

}  // namespace Quellbrook::Core
