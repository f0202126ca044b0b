#pragma once
// The start-up scene's second step: sets the process-wide input and frame-rate settings,
// applies the music setting, warms the level that will be played next, fills the loading bar
// and then opens the menu scene "GameMenu".
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Task.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/RichLabel.h"

namespace Ombrevale::Startup {

class Launcher : public Platform::Component {
public:
    static constexpr const char* kMenuScene = "GameMenu";

    // Authored.
    /// The loading bar: the image on it is filled from 0 to 1. Without one the bar's time
    /// still passes before the menu opens.
    Platform::Ref<Platform::SceneObject> loading;
    /// Shows the percent, a whole number followed by "%"; optional.
    Platform::Ref<Platform::RichLabel> txtPercent;

    // Run-time: the percent shown, a whole number from 0 to 100.
    float percentValue = 0.0f;
    // Seconds the bar takes; fixed.
    static constexpr float timeLoading = 1.5f;

    void OnStart() override;
    // Starts the loading bar; "GameMenu" loads as the bar's fill completes.
    void LoadScene();

    // The level number the warm-up loads for the saved order, or 0 when the order has been
    // played through (it is then reshuffled and the index reset, both saved).
    static int LevelToWarm();

    static void Describe(Platform::TypeBuilder<Launcher>& t);

private:
    Platform::Task<> Run();
    Platform::Task<> WarmUp();
    void ShowPercent(float value);

    Platform::Task<> running_;
};

}  // namespace Ombrevale::Startup
