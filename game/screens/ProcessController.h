#pragma once
// The row of level-progress icons of the result screens, one per level of a block of five,
// the last the boss level's. A win lights the next icon (wrapping after the boss), storing
// the index at once and tweening the line 0.5 s later on a routine of the row's object; a
// loss shows the stored state at once.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class Image;
class Sprite;
class Routine;
}  // namespace Platform

namespace Quellbrook::Controller::Win {

class ProcessController : public Platform::Component {
public:
    // Authored.
    /// One per level of a block; the last is the boss level's. Each carries an animator with
    /// the bool "active".
    std::vector<Platform::Ref<Platform::Image>> icons;
    Platform::Ref<Platform::Sprite> processIconDisable;
    Platform::Ref<Platform::Sprite> processIconBossDisable;
    Platform::Ref<Platform::Sprite> processIconAble;
    Platform::Ref<Platform::Sprite> processIconBossAble;
    /// Its fill amount shows the progress along the row.
    Platform::Ref<Platform::Image> processLine;
    /// Kept for the layout; nothing reads it.
    int maxProcessNumber = 580;

    static constexpr float kStepDelaySeconds = 0.5f;
    static constexpr float kLineSeconds = 0.5f;

    void Initialize();
    // The line to the index, then the icon at the index marked "active" and `callback` run.
    void LoadProcess(std::function<void(int)> callback);
    void Reset();
    void Light(int index);

    static void Describe(Platform::TypeBuilder<ProcessController>& t);

private:
    int Count() const { return static_cast<int>(icons.size()); }
    float LineAt(int index) const;
    void SetActive(int index, bool active);
    Platform::Routine StepLater();
};

}  // namespace Quellbrook::Controller::Win
