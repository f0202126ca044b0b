#pragma once
// The level-base pattern: a root that installs one level map copied from a template, a map
// that starts and stops every unit below it, and the unit base.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace Velmo::Pattern::LevelBase {

class LevelRoot;

class IUnit {
public:
    virtual ~IUnit() = default;
    // Start acting.
    virtual void DarknessRise() = 0;
    // Stop acting.
    virtual void LightReturn() = 0;
};

class Unit : public Platform::Component, public IUnit {
public:
    void DarknessRise() override = 0;
    void LightReturn() override = 0;
};

class LevelMap : public Unit {
public:
    // The root that installed it.
    Platform::Ref<LevelRoot> Root;

    // Calls the operation on every unit of the map's object and its active descendants,
    // in the engine's order, except on the map itself.
    void DarknessRise() override;
    void LightReturn() override;

    static void Describe(Platform::TypeBuilder<LevelMap>&) {}
};

class LevelRoot : public Platform::Component {
public:
    // Authored.
    /// The level number (set in the editor; read-only there). Default 0.
    std::int32_t levelIndex = 0;
    /// The level map template copied by Install. Default none.
    Platform::Ref<LevelMap> levelPrefab;

    static void Describe(Platform::TypeBuilder<LevelRoot>& t);

    std::int32_t LevelIndex() const { return levelIndex; }

    virtual void Initialized(std::int32_t level, Platform::Ref<LevelMap> prefab);
    // Destroys the installed map's LevelMap component at once (its object stays until Clear),
    // then copies the template under this root with a zero local pose and unit scale.
    virtual void Install();
    // Forward to the installed map; without one they do nothing.
    virtual void DarknessRise();
    virtual void LightReturn();
    // Destroys the installed map's object at the end of the frame.
    virtual void Clear();

    LevelMap* InstalledMap() const { return _levelMap.Get(); }

private:
    // Run-time: the installed copy.
    Platform::Ref<LevelMap> _levelMap;
};

}  // namespace Velmo::Pattern::LevelBase
