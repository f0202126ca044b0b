#pragma once
// Routes the primary pointer to the UI and, below it, to the world. In the input phase it
// lays out the canvases, then for each pointer event of the frame finds the top-most target
// (the canvases by sorting layer and order, graphics within a canvas by hierarchy, later on
// top; then the raycasters such as physics) and sends down, up, click (on release over the
// pressed object unless the pointer left it while pressed), enter, exit, begin drag, drag,
// end drag and drop; it keeps the selected object and feeds typed text to it. In the render
// phase it draws the canvases over the world.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/IPointerRaycaster.h"
#include "platform/ui/PointerEventData.h"

namespace Platform {

class ParticleSystem;

class Canvas;
class Graphic;
struct InputEvent;
enum class InputKey;

// A selected object that takes typed text (the input field).
class ITextInputReceiver {
public:
    virtual ~ITextInputReceiver() = default;
    virtual bool WantsText() const = 0;
    virtual void OnTextInput(const std::string& text) = 0;
    virtual void OnKey(InputKey key) = 0;
};

class EventSystem final : public EngineModule, public IOverlayDrawer {
public:
    ModuleRank Rank() const override { return ModuleRank::EventSystem; }
    EventSystem();
    ~EventSystem() override;

    static EventSystem* Current();
    // The running engine's, added (with the input and render modules) when missing.
    static EventSystem& Require();

    SceneObject* CurrentSelected() const { return selected_.Get(); }
    void SetSelected(SceneObject* object);

    // Raycasters are asked in the order added; the event system keeps the ones it is given.
    void AddRaycaster(IPointerRaycaster* raycaster);
    IPointerRaycaster& AddRaycaster(std::unique_ptr<IPointerRaycaster> raycaster);
    void RemoveRaycaster(IPointerRaycaster* raycaster);

    // Every UI graphic that catches the screen point, top-most first, then the raycasters' hits.
    std::vector<RaycastHit> RaycastAll(Vector2 screen);
    // Whether a UI graphic catches the point.
    bool IsPointerOverUI(Vector2 screen);
    const PointerEventData& Pointer() const { return data_; }
    bool IsPressed() const { return pressed_; }

    // Fits the screen-space canvases to the screen and settles every layout rectangle.
    void LayoutCanvases();

    // Pixels the pointer must travel while pressed before a drag begins.
    float dragThreshold = 10.0f;

    void OnInput() override;
    void DrawOverlay(Renderer& renderer) override;

    // One pointer event through the routing (the input phase calls it for each event).
    void Route(const InputEvent& e);

private:
    // A graphic, or a particle system that lies under the canvas (drawn, never hit).
    struct Item {
        Graphic* graphic;
        const Camera* camera;
        std::optional<ScreenRect> clip;
        ParticleSystem* particles = nullptr;
    };
    // Canvases in drawing order, each with its graphics in drawing order.
    std::vector<std::vector<Item>> Collect();
    std::optional<RaycastHit> RaycastFirst(Vector2 screen);
    void HandleEnterExit(SceneObject* target);
    void Down(const InputEvent& e);
    void Move(const InputEvent& e);
    void Up(const InputEvent& e);
    void FeedText(const InputEvent& e);

    PointerEventData data_;
    std::vector<Ref<SceneObject>> hovered_;
    Ref<SceneObject> selected_;
    std::vector<IPointerRaycaster*> raycasters_;
    std::vector<std::unique_ptr<IPointerRaycaster>> ownedRaycasters_;
    bool pressed_ = false;
    bool selecting_ = false;
};

}  // namespace Platform
