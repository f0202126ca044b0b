/*
 * Gathers the enabled world renderers, keeps them in drawing order and draws the frame: world,
 * overlays, then a capture if one was requested. Components come and go through Enlisted and
 * Delisted, which maintain listed_; SortListed derives sorted_ from it, and OnRender walks a copy
 * of that. The last sort key and the list of skeletons without their own renderer both come from
 * Restamp, so it has to run before sorting whenever the hierarchy version has moved.
 */
#include "platform/render/RenderModule.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawContext.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RendererComponent.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/Window.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

RenderModule::RenderModule(RenderOptions options) : options_(std::move(options)) {
    switch (options_.target) {
        case RenderTarget::Null:
            renderer_ = std::make_unique<NullRenderer>(options_.width, options_.height);
            break;
        case RenderTarget::OffScreen:
            renderer_ = SdlRenderer::OffScreen(options_.width, options_.height);
            break;
        case RenderTarget::Window:
            window_ = std::make_unique<Window>(options_.title, options_.width, options_.height);
            renderer_ = SdlRenderer::ForWindow(window_->Handle(), options_.software);
            break;
    }
    if (Engine* e = Engine::Current()) {
        Sprite::RegisterLoaders(e->GetAssets());
        // Renderers enabled before the module existed.
        e->ForEachSceneObject(
            [&](SceneObject& o) {
                // Enlist ignores a component that is already listed, so meeting one twice here
                // does no harm.
                for (RendererComponent* c : o.GetComponents<RendererComponent>())
                    if (c->IsActiveAndEnabled()) Enlist(*c);
            },
            false);
    }
}

void RendererComponent::Enlisted() {
    if (RenderModule* m = RenderModule::Current()) m->Enlist(*this);
}

void RendererComponent::Delisted() {
    if (listed_)
        if (RenderModule* m = RenderModule::Current()) m->Delist(*this);
}

void RenderModule::Enlist(RendererComponent& c) {
    // The flag lives in the component, so a repeated call costs no search and cannot put the same
    // pointer in the list twice.
    if (c.listed_) return;
    c.listed_ = true;
    listed_.push_back(&c);
    listChanged_ = true;
}

void RenderModule::Delist(RendererComponent& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    std::erase(listed_, &c);
    // Removing an item leaves the others in order, so no new sort is needed. It has to go from
    // sorted_ at once, as that list holds a raw pointer that the next frame would follow.
    std::erase_if(sorted_, [&](const Item& it) { return it.c == &c; });
}

void RenderModule::Restamp() {
    std::uint64_t n = 0;
    bare_.clear();
    Engine::Require().ForEachSceneObject(
        [&](SceneObject& o) {
            // The counter runs on across objects, so each renderer visited gets its own number, in
            // walk order.
            for (RendererComponent* c : o.GetComponents<RendererComponent>()) c->hierarchyStamp_ = n++;
            if (o.GetComponent<SkeletonRenderer>() == nullptr && o.GetComponent<ISkeletonDrawer>() == nullptr)
                if (auto* s = o.GetComponent<SkeletonAnimation>()) bare_.emplace_back(s);
        },
        false);
    stampedVersion_ = SceneObject::HierarchyVersion();
    stamped_ = true;
    // Forces SortListed to rebuild its items from listed_ after the renumbering.
    listChanged_ = true;
}

// Sorts again only when a renderer came or went, the hierarchy changed or a renderer's
// sorting layer or order was written since the last frame.
void RenderModule::SortListed() {
    if (!stamped_ || stampedVersion_ != SceneObject::HierarchyVersion()) Restamp();
    // Remembered before the flag is cleared. A new item starts with all keys at zero, so one whose
    // real keys are also zero would not show up as changed in the loop below.
    bool changed = listChanged_;
    if (listChanged_) {
        sorted_.clear();
        for (RendererComponent* c : listed_) sorted_.push_back({c, 0, 0, 0});
        listChanged_ = false;
    }
    for (Item& it : sorted_) {
        // Layer and order are plain public fields that anyone may write without notice, so each
        // frame compares them with the values last sorted by.
        const int layer = SortingLayers::IndexOf(it.c->sortingLayerName);
        if (it.layer != layer || it.order != it.c->sortingOrder || it.stamp != it.c->hierarchyStamp_) {
            it.layer = layer;
            it.order = it.c->sortingOrder;
            it.stamp = it.c->hierarchyStamp_;
            changed = true;
        }
    }
    if (changed)
        std::sort(sorted_.begin(), sorted_.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            // std::sort may swap equal items, so the stamp settles ties and keeps overlapping
            // renderers from changing places between sorts.
            return a.stamp < b.stamp;
        });
}

RenderModule::~RenderModule() {
    renderer_.reset();  // before the window it draws into
    window_.reset();
}

RenderModule* RenderModule::Current() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<RenderModule>() : nullptr;
}

RenderModule& RenderModule::Require() { return Engine::Require().GetOrAddModule<RenderModule>(); }

Vector2 RenderModule::ScreenSize() const {
    return {static_cast<float>(renderer_->Width()), static_cast<float>(renderer_->Height())};
}

void RenderModule::SetScreenSize(int width, int height) {
    // A null renderer is resized in place. An off-screen one is replaced, so a reference taken
    // earlier from GetRenderer no longer holds and the old picture is gone. A window target is
    // left alone.
    if (auto* n = dynamic_cast<NullRenderer*>(renderer_.get())) {
        n->Resize(width, height);
    } else if (options_.target == RenderTarget::OffScreen) {
        renderer_ = SdlRenderer::OffScreen(width, height);
    }
}

void RenderModule::AddOverlay(IOverlayDrawer* overlay) {
    // Overlays draw in the order they were added; adding one again keeps its first place. The
    // pointer is not owned.
    if (std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end()) overlays_.push_back(overlay);
}

void RenderModule::RemoveOverlay(IOverlayDrawer* overlay) { std::erase(overlays_, overlay); }

void RenderModule::RequestCapture(std::optional<std::filesystem::path> file) {
    captureWanted_ = true;
    // A second request before the next frame replaces the file of the first, even with none.
    captureFile_ = std::move(file);
}

void RenderModule::OnRender() {
    Renderer& r = *renderer_;
    Camera* camera = Camera::Main();
    // Without a main camera the screen is cleared to black and the world is skipped, but overlays
    // still draw.
    r.BeginFrame(camera ? camera->backgroundColor : Color::Black());
    if (!r.IsNull()) {
        if (camera) {
            SortListed();
            std::vector<SkeletonAnimation*>& bare = bareDrawn_;
            bare.clear();
            for (const auto& ref : bare_)
                if (SkeletonAnimation* s = ref.Get(); s && s->IsEnabled() && s->Owner() && s->Owner()->IsLive()) bare.push_back(s);
            // Drawing may enable or disable renderers; the walk keeps this frame's list.
            drawn_.assign(sorted_.begin(), sorted_.end());
            const std::vector<Item>& items = drawn_;
            DrawContext ctx(r, camera);
            int defaultLayer = SortingLayers::IndexOf("Default");
            size_t b = 0;
            // Skeletons without a renderer of their own sort as the default layer's order 0.
            auto drawBareUpTo = [&](int layer, int order) {
                // Runs before each renderer and draws the waiting skeletons once that renderer
                // sorts after Default order 0. With renderers at Default 0 and Default 1, they
                // land between the two. The index b only moves forward, so each skeleton is drawn
                // once.
                for (; b < bare.size() && (layer > defaultLayer || (layer == defaultLayer && order > 0)); ++b)
                    SkeletonRenderer::DrawSkeleton(ctx, *bare[b], skeletonCaches_[bare[b]->InstanceId()], Color::White());
            };
            for (const Item& it : items) {
                drawBareUpTo(it.layer, it.order);
                // A renderer owned by a canvas is skipped only here; its place in the order can
                // still release the skeletons above.
                if (!it.c->DrawnByCanvas()) it.c->Draw(ctx);
            }
            // A layer above any real index releases the skeletons still waiting, as when no
            // renderer sorts after Default order 0.
            drawBareUpTo(1 << 30, 0);
            // With 10 bare skeletons the limit is 36 caches; the 37th empties the map, and those
            // still in use are made again at their next draw.
            if (skeletonCaches_.size() > bare.size() * 2 + 16) skeletonCaches_.clear();  // forget the gone ones now and then
        }
        // Walks a copy, so an overlay may add or remove overlays while it draws.
        for (IOverlayDrawer* o : std::vector<IOverlayDrawer*>(overlays_)) o->DrawOverlay(r);
    }
    if (captureWanted_) {
        captureWanted_ = false;
        captureError_.clear();
        // Read after the overlays, so they are in the picture, and before Present, after which SDL
        // no longer guarantees the back buffer's contents.
        lastCapture_ = r.ReadPixels();
        if (captureFile_) {
            std::string error;
            if (!lastCapture_) {
                captureError_ = "this renderer keeps no pixels";
            } else if (!lastCapture_->SavePng(*captureFile_, error)) {
                captureError_ = error;
            }
            // An error can only be set when a file was asked for; a capture without one just
            // leaves lastCapture_ null on failure.
            if (!captureError_.empty()) Log::Error(captureFile_->string() + ": cannot write the screenshot (" + captureError_ + ")");
        }
    }
    r.Present();
}

void RendererComponent::Describe(TypeBuilder<RendererComponent>& t) {
    t.Field("sortingLayerName", &RendererComponent::sortingLayerName)
        .Field("sortingOrder", &RendererComponent::sortingOrder)
        .Field("material", &RendererComponent::material);
}

}  // namespace Platform
