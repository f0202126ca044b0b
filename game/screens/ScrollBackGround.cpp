/*
 * Slides a material's texture by setting its offset from the elapsed time each frame.
 */
#include "game/screens/ScrollBackGround.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(ScrollBackGround, "ScrollBackGround")

void ScrollBackGround::Describe(Platform::TypeBuilder<ScrollBackGround>& t) {
    t.Field("speed", &ScrollBackGround::speed);
}

void ScrollBackGround::OnStart() {
    r = GetSceneObject().GetComponent<Platform::RendererComponent>();
    if (!r) Platform::Log::Warning("ScrollBackGround on '" + GetSceneObject().Name() + "' has no renderer to scroll");
}

// The offset is worked out from total time instead of added up per frame, so the frame rate does
// not affect it: 5 s at 0.3 gives 1.5, half a texture past a wrap. It is set on the shared
// material, so other renderers using that material scroll along.
void ScrollBackGround::OnUpdate() {
    if (auto* renderer = r.Get())
        renderer->SharedMaterial()->mainTextureOffset = {Platform::Time::Elapsed() * speed, 0.0f};
}
