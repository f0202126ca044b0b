// The UI kit's one call into the game: a press plays a sound on the game's sound player,
// the first live "Quellbrook.Controller.AudioManager" of the loaded scenes, looked up anew on
// every press. The player and its operations are reached by their registered names, so the
// kit builds and links without the game.
#include <string>

#include "kits/uniui/UniButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Kestrelvane::UniUI {
namespace {

constexpr const char* kSoundPlayer = "Quellbrook.Controller.AudioManager";

void CallSoundPlayer(const char* operation) {
    static bool warned = false;
    const Platform::TypeInfo* type = Platform::TypeRegistry::Instance().Find(kSoundPlayer);
    const Platform::MethodInfo* method = type ? type->Method(operation) : nullptr;
    Platform::Component* player = nullptr;
    if (method != nullptr)
        if (Platform::Engine* engine = Platform::Engine::Current())
            engine->ForEachSceneObject(
                [&](Platform::SceneObject& o) {
                    if (player) return;
                    for (const auto& c : o.Components())
                        if (!c->IsDestroyed() && type->fromObject(c.get()) != nullptr) {
                            player = c.get();
                            return;
                        }
                },
                false);
    if (player == nullptr) {
        // A scene without the sound player is broken data, but the press itself must go on.
        if (!warned) {
            warned = true;
            Platform::Log::Warning(std::string("No ") + kSoundPlayer + " is loaded; button presses play no sound");
        }
        return;
    }
    method->invoke(*player, {});
}

}  // namespace

void UniButton::PlayPressSound() const {
    if (isStartGame) CallSoundPlayer("PlayAudioStartGame");
    else if (isCustomAudioClick) CallSoundPlayer("PlayAudioClickButtonFightBoss");
    else CallSoundPlayer("PlayAudioClickButton");
}

}  // namespace Kestrelvane::UniUI
