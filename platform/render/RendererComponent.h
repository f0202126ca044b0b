#pragma once
// Base of everything drawn in the world through the main camera: sprites, fills, lines,
// trails, particles. Drawn by sorting layer, then sorting order, then hierarchy order.
#include <memory>
#include <string>

#include "platform/core/Bounds.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"

namespace Platform {

class DrawContext;

class RendererComponent : public Component {
public:
    // Authored.
    std::string sortingLayerName = "Default";  // "Background", "Default", "Foreground", "UI" or "Popup", drawn in that order
    int sortingOrder = 0;                      // within the layer, lower first; any int
    Material material;                         // named float properties the renderer draws with

    static void Describe(TypeBuilder<RendererComponent>& t);

    // Copies this renderer's overrides into `block` (clearing it first) / replaces them.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    // The property as drawn: the block's value when it holds one, else the material's.
    float GetFloat(const std::string& name) const { return block_.HasFloat(name) ? block_.GetFloat(name) : DrawnMaterial().GetFloat(name); }

    // The material shared by reference: made from the authored one on first use, or given;
    // renderers that hold the same one draw with every change made to it. Once there is
    // one, the renderer draws with it and the authored `material` is no longer read.
    const std::shared_ptr<Material>& SharedMaterial() {
        if (!shared_) shared_ = std::make_shared<Material>(material);
        return shared_;
    }
    // Null goes back to the authored material.
    void SetSharedMaterial(std::shared_ptr<Material> shared) { shared_ = std::move(shared); }
    const Material& DrawnMaterial() const { return shared_ ? *shared_ : material; }

    virtual void Draw(DrawContext& context) = 0;

    // Set by the UI for a renderer that lies under a canvas: the canvas draws it in its own
    // order, and the world pass leaves it out.
    bool DrawnByCanvas() const { return drawnByCanvas_; }
    void SetDrawnByCanvas(bool value) { drawnByCanvas_ = value; }
    // World-space box around what it draws, as cheaply as its kind allows; a kind that does
    // not know gives its object's position with no size.
    virtual Bounds GetBounds() const { return Bounds(GetTransform().Position(), {}); }

private:
    // The render module keeps the list of enabled renderers on live objects.
    friend class RenderModule;
    void Enlisted() override;
    void Delisted() override;

    MaterialPropertyBlock block_;
    // Run-time: place in hierarchy order at the render module's last walk.
    std::uint64_t hierarchyStamp_ = 0;
    bool listed_ = false;
    bool drawnByCanvas_ = false;
    std::shared_ptr<Material> shared_;
};

}  // namespace Platform
