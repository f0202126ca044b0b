/*
 * Lays out the canvases, routes the frame's input to the objects under the pointer and draws the
 * UI as an overlay. Collect turns the canvases into one back-to-front list of items; drawing walks
 * it forwards and hit testing walks it backwards, so what is seen on top is hit first. Down, Move
 * and Up share one pointer record and the hovered chain, and they rely on running in event order.
 * Layout runs before both input and drawing, because both depend on the rectangles it sets.
 */
#include "platform/ui/EventSystem.h"

#include "platform/ui/ColliderPointer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/input/InputModule.h"
#include "platform/render/DrawContext.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PhysicsPointerRaycaster.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(RectMask2D, "Platform.UI.RectMask2D")

namespace {

bool Live(Component* c) { return c != nullptr && c->IsActiveAndEnabled(); }

// Collects the handlers before any of them is called, so one that adds a component does not change
// the round under way. A null or dead object gives an empty list, which lets callers pass either.
template <class T>
std::vector<T*> HandlersOn(SceneObject* o) {
    std::vector<T*> out;
    if (o == nullptr || !o->IsLive()) return out;
    for (T* t : o->GetComponents<T>())
        if (Live(dynamic_cast<Component*>(t))) out.push_back(t);
    return out;
}

// The first object from `o` up that has a live T.
template <class T>
SceneObject* HandlerObject(SceneObject* o) {
    for (; o != nullptr; o = o->Parent())
        if (!HandlersOn<T>(o).empty()) return o;
    return nullptr;
}

template <class T, class F>
void Execute(SceneObject* o, F f) {
    for (T* t : HandlersOn<T>(o)) f(*t);
}

// Only the nearest object with a live handler is called, not those above it. It is returned so
// that the caller can remember who took the event.
template <class T, class F>
SceneObject* ExecuteHierarchy(SceneObject* o, F f) {
    SceneObject* h = HandlerObject<T>(o);
    if (h) Execute<T>(h, f);
    return h;
}

// Built from two opposite corners; the minimum and the absolute difference keep the size from
// going negative when the rectangle is mirrored.
std::optional<ScreenRect> ScreenBox(RectTransform& r, const Camera* cam) {
    Vector3 w[4];
    r.GetWorldCorners(w);
    Vector2 a = RectTransformUtility::WorldToScreenPoint(cam, w[0]);
    Vector2 b = RectTransformUtility::WorldToScreenPoint(cam, w[2]);
    return ScreenRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

// Creates the modules it works with, so asking for the event system is enough to get input,
// overlay drawing and collider events.
EventSystem::EventSystem() {
    Engine& e = Engine::Require();
    e.GetOrAddModule<RenderModule>().AddOverlay(this);
    e.GetOrAddModule<InputModule>();
    e.GetOrAddModule<ColliderPointerEvents>();
    AddRaycaster(std::make_unique<PhysicsPointerRaycaster>());
}

// Modules live as long as their engine, which drops them together: nothing to unhook.
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<EventSystem>() : nullptr;
}

EventSystem& EventSystem::Require() { return Engine::Require().GetOrAddModule<EventSystem>(); }

// Adding the same raycaster twice has no effect, so its hits are not reported double.
void EventSystem::AddRaycaster(IPointerRaycaster* r) {
    if (std::find(raycasters_.begin(), raycasters_.end(), r) == raycasters_.end()) raycasters_.push_back(r);
}

// Takes ownership, while the plain list holds the pointer that is used for casting.
IPointerRaycaster& EventSystem::AddRaycaster(std::unique_ptr<IPointerRaycaster> r) {
    IPointerRaycaster& ref = *r;
    AddRaycaster(r.get());
    ownedRaycasters_.push_back(std::move(r));
    return ref;
}

// Leaves the casting list before the owned object is destroyed. A raycaster added by plain pointer
// is only forgotten, and its owner still has to free it.
void EventSystem::RemoveRaycaster(IPointerRaycaster* r) {
    std::erase(raycasters_, r);
    std::erase_if(ownedRaycasters_, [&](const std::unique_ptr<IPointerRaycaster>& o) { return o.get() == r; });
}

// The new selection is stored before the handlers run, so a deselect handler that asks already
// sees the new object. A selection made from inside a handler is ignored.
void EventSystem::SetSelected(SceneObject* object) {
    if (selecting_ || selected_.Get() == object) return;
    selecting_ = true;  // a handler that selects again must not recurse
    SceneObject* old = selected_.Get();
    selected_.Reset(object);
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

// The order matters: the canvas gets its size first, the groups then arrange their children within
// it, and the rectangles are synced last so that they carry the final values.
void EventSystem::LayoutCanvases() {
    Vector2 screen = RenderModule::Require().ScreenSize();
    for (Canvas* c : Canvas::Live()) {
        if (!c->IsEnabled() || !c->IsRootCanvas()) continue;
        c->FitScreen(screen);
        // Groups in hierarchy order, so a group sees the size its parent group gave it.
        for (LayoutGroup* g : c->GetSceneObject().GetComponentsInChildren<LayoutGroup>())
            if (g->IsEnabled()) g->SetLayout();
        for (RectTransform* r : c->GetSceneObject().GetComponentsInChildren<RectTransform>()) r->Sync();
        // Claimed before the world pass of this frame, so they never draw twice.
        for (ParticleSystem* p : c->GetSceneObject().GetComponentsInChildren<ParticleSystem>(true)) p->SetDrawnByCanvas(true);
    }
}

// Gives one item list per canvas that sorts on its own, with the lowest canvas first. Graphics of
// other nested canvases land in the list of the canvas above them.
std::vector<std::vector<EventSystem::Item>> EventSystem::Collect() {
    struct Entry {
        Canvas* canvas;
        int layer, order;
    };
    std::vector<Entry> canvases;
    for (Canvas* c : Canvas::Live())
        if (c->IsEnabled() && c->SortsOnItsOwn()) canvases.push_back({c, c->EffectiveSortingLayer(), c->EffectiveSortingOrder()});
    // Layer decides before order: layer 0 with order 5 draws below layer 1 with order 0. Stable,
    // so ties keep the hierarchy order of Live().
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Entry& a, const Entry& b) { return a.layer != b.layer ? a.layer < b.layer : a.order < b.order; });
    std::vector<std::vector<Item>> out;
    for (const Entry& en : canvases) {
        const Camera* cam = en.canvas->EventCamera();
        std::vector<Item> items;
        // The lambda takes itself as its last parameter, since it cannot name itself to recurse.
        // The clip is passed by value, so a mask narrows it for its own subtree and not for
        // siblings.
        auto walk = [&](SceneObject& o, std::optional<ScreenRect> clip, bool top, auto& self) -> void {
            if (!o.IsLive()) return;
            // Such a canvas has its own entry, and walking it here would draw it twice. The top
            // object is exempt, as it is the canvas being walked.
            if (!top)
                if (Canvas* nested = o.GetComponent<Canvas>(); nested && nested->IsEnabled() && nested->SortsOnItsOwn()) return;
            // Done before the object's graphics are added, so a mask clips its own graphics too.
            // Nested masks leave only the area they share.
            if (auto* mask = o.GetComponent<RectMask2D>(); Live(mask))
                if (auto* r = o.GetComponent<RectTransform>()) {
                    auto box = ScreenBox(*r, cam);
                    clip = clip ? clip->Intersect(*box) : box;
                }
            // Parents are added before their children, so children draw on top of them.
            for (Graphic* g : o.GetComponents<Graphic>())
                if (g->IsEnabled()) items.push_back({g, cam, clip});
            for (ParticleSystem* p : o.GetComponents<ParticleSystem>()) {
                p->SetDrawnByCanvas(true);
                // A particle item has no graphic; code that reads the items must test for that.
                if (p->IsEnabled()) items.push_back({nullptr, cam, clip, p});
            }
            for (const auto& child : o.Children()) self(*child, clip, false, self);
        };
        walk(en.canvas->GetSceneObject(), std::nullopt, true, walk);
        out.push_back(std::move(items));
    }
    return out;
}

// Returns the hits topmost first: canvases and their items in reverse drawing order, then what the
// added raycasters find. UI therefore comes before colliders wherever both are hit.
std::vector<RaycastHit> EventSystem::RaycastAll(Vector2 screen) {
    std::vector<RaycastHit> hits;
    auto layers = Collect();
    for (auto c = layers.rbegin(); c != layers.rend(); ++c)
        for (auto it = c->rbegin(); it != c->rend(); ++it) {
            Graphic* g = it->graphic;
            if (g == nullptr || !g->raycastTarget) continue;
            if (it->clip && !it->clip->Contains(screen)) continue;
            if (!CanvasGroup::Of(g->GetSceneObject()).blocksRaycasts) continue;
            if (!g->Contains(screen, it->camera)) continue;
            hits.push_back({Ref<SceneObject>(&g->GetSceneObject()), RectTransformUtility::ScreenToWorld(screen, it->camera), it->camera});
        }
    // Loops over a copy, so a raycaster may add or remove raycasters during its cast without
    // upsetting the loop.
    for (IPointerRaycaster* r : std::vector<IPointerRaycaster*>(raycasters_))
        for (RaycastHit& h : r->Raycast(screen)) hits.push_back(std::move(h));
    return hits;
}

std::optional<RaycastHit> EventSystem::RaycastFirst(Vector2 screen) {
    auto hits = RaycastAll(screen);
    // Hits whose object no longer exists are passed over.
    for (auto& h : hits)
        if (h.object.Get()) return h;
    return std::nullopt;
}

// Applies the same tests as RaycastAll to the graphics but leaves out the added raycasters, so a
// collider does not count as UI. Order is irrelevant here, as one hit is enough.
bool EventSystem::IsPointerOverUI(Vector2 screen) {
    auto layers = Collect();
    for (auto& c : layers)
        for (auto& it : c)
            if (it.graphic != nullptr && it.graphic->raycastTarget && (!it.clip || it.clip->Contains(screen)) &&
                CanvasGroup::Of(it.graphic->GetSceneObject()).blocksRaycasts && it.graphic->Contains(screen, it.camera))
                return true;
    return false;
}

// The hovered list runs from the deepest object up to the outermost. With C, B, A hovered and D,
// another child of B, as the target, B is the common object: C exits, D enters, and the list
// becomes D, B, A.
void EventSystem::HandleEnterExit(SceneObject* target) {
    // A null target goes on even when nothing is recorded as entered, so that objects still in the
    // list get their exit.
    if (data_.pointerEnter.Get() == target && target != nullptr) return;
    // The deepest object still hovered that is also above (or is) the new target.
    SceneObject* common = nullptr;
    for (SceneObject* o = target; o != nullptr && common == nullptr; o = o->Parent())
        for (auto& h : hovered_)
            if (h.Get() == o) {
                common = o;
                break;
            }
    std::vector<Ref<SceneObject>> keep;
    auto old = hovered_;
    bool past = false;
    for (auto& h : old) {
        SceneObject* o = h.Get();
        if (o == nullptr) continue;
        // From the common object outwards everything stays hovered, so it gets neither an exit nor
        // a second enter.
        if (o == common) past = true;
        if (past) {
            keep.push_back(h);
            continue;
        }
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& x) { x.OnPointerExit(data_); });
        // Coming back does not restore the click; only a new press does.
        if (pressed_ && data_.pointerPress.Get() == o) data_.eligibleForClick = false;  // left while pressed
    }
    std::vector<Ref<SceneObject>> entered;
    for (SceneObject* o = target; o != nullptr && o != common; o = o->Parent()) entered.push_back(Ref<SceneObject>(o));
    data_.pointerEnter.Reset(target);
    hovered_ = entered;
    hovered_.insert(hovered_.end(), keep.begin(), keep.end());
    // Walks backwards so that outer objects enter before the ones inside them, the reverse of the
    // exits.
    for (auto it = entered.rbegin(); it != entered.rend(); ++it)
        Execute<IPointerEnterHandler>(it->Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(data_); });
}

// Finds the target, updates hover, then settles who owns the press, the click and a possible drag.
// The owners stay fixed until the release, apart from a drag that takes over the press.
void EventSystem::Down(const InputEvent& e) {
    data_.delta = e.position - data_.position;
    data_.position = data_.pressPosition = e.position;
    data_.touch = e.touch;
    data_.used = false;
    auto hit = RaycastFirst(e.position);
    SceneObject* target = hit ? hit->object.Get() : nullptr;
    data_.pointerCurrentRaycast.Reset(target);
    data_.worldPosition = hit ? hit->worldPosition : Vector3{};
    data_.pressEventCamera = hit ? hit->camera : nullptr;
    HandleEnterExit(target);
    pressed_ = true;
    data_.eligibleForClick = true;
    data_.dragging = false;
    // Pressing outside the selected object clears the selection. Nothing is selected here; that is
    // left to whoever calls SetSelected.
    if (HandlerObject<ISelectHandler>(target) != selected_.Get()) SetSelected(nullptr);
    SceneObject* press = ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    // An object with only a click handler has no down handler to claim the press, and without this
    // it could not be clicked.
    if (press == nullptr) press = HandlerObject<IPointerClickHandler>(target);
    data_.pointerPress.Reset(press);
    data_.rawPointerPress.Reset(target);
    // Only a candidate: the drag begins in Move, once the pointer has gone far enough.
    data_.pointerDrag.Reset(HandlerObject<IDragHandler>(target));
    Execute<IInitializePotentialDragHandler>(data_.pointerDrag.Get(),
                                             [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
}

void EventSystem::Move(const InputEvent& e) {
    data_.delta = e.position - data_.position;
    data_.position = e.position;
    if (!pressed_ && e.touch) return;  // a finger only hovers while it touches
    auto hit = RaycastFirst(e.position);
    SceneObject* target = hit ? hit->object.Get() : nullptr;
    data_.pointerCurrentRaycast.Reset(target);
    data_.worldPosition = hit ? hit->worldPosition : Vector3{};
    HandleEnterExit(target);
    if (!pressed_) return;
    SceneObject* drag = data_.pointerDrag.Get();
    // Measured from the press position rather than from the last move, so many small steps add up
    // to a drag.
    if (drag && !data_.dragging && Vector2::Distance(data_.position, data_.pressPosition) >= dragThreshold) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        data_.dragging = true;
        // Dragging something other than what was pressed cancels the press.
        if (data_.pointerPress.Get() != drag) {
            Execute<IPointerUpHandler>(data_.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress.Reset();
            data_.rawPointerPress.Reset();
        }
    }
    // The reference is read again because a begin handler may have removed the object. The move
    // that starts a drag also sends the first drag call.
    if (data_.dragging && data_.pointerDrag.Get())
        Execute<IDragHandler>(data_.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data_); });
}

// Handlers run in the order up, click, drop, end drag. The press state is cleared after them, so
// they can still read what was pressed and dragged.
void EventSystem::Up(const InputEvent& e) {
    data_.delta = e.position - data_.position;
    data_.position = e.position;
    if (!pressed_) return;
    auto hit = RaycastFirst(e.position);
    SceneObject* target = hit ? hit->object.Get() : nullptr;
    data_.pointerCurrentRaycast.Reset(target);
    data_.worldPosition = hit ? hit->worldPosition : Vector3{};
    // Comes before the click test: if the pointer has left the pressed object by now, this call
    // cancels the click.
    HandleEnterExit(target);
    SceneObject* press = data_.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // The click handler found from the release point upwards must be the pressed object itself.
    // Releasing on a child of a button still clicks it, unless that child handles clicks on its
    // own.
    if (press && data_.eligibleForClick && HandlerObject<IPointerClickHandler>(target) == press) {
        ++data_.clickCount;
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    if (data_.dragging) {
        ExecuteHierarchy<IDropHandler>(target, [&](IDropHandler& h) { h.OnDrop(data_); });
        Execute<IEndDragHandler>(data_.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    pressed_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress.Reset();
    data_.rawPointerPress.Reset();
    data_.pointerDrag.Reset();
    if (e.touch) HandleEnterExit(nullptr);  // a lifted finger hovers nothing
}

// Text and keys go to receivers on the selected object only, without climbing to its parents, and
// only while they want text.
void EventSystem::FeedText(const InputEvent& e) {
    SceneObject* s = selected_.Get();
    for (ITextInputReceiver* r : HandlersOn<ITextInputReceiver>(s)) {
        if (!r->WantsText()) continue;
        if (e.kind == InputEventKind::Text) r->OnTextInput(e.text);
        if (e.kind == InputEventKind::Key) r->OnKey(e.key);
    }
}

void EventSystem::Route(const InputEvent& e) {
    switch (e.kind) {
        case InputEventKind::PointerDown: Down(e); break;
        case InputEventKind::PointerMove: Move(e); break;
        case InputEventKind::PointerUp: Up(e); break;
        case InputEventKind::Text:
        case InputEventKind::Key: FeedText(e); break;
        default: break;
    }
}

// Layout comes first so that the events are tested against this frame's rectangles.
void EventSystem::OnInput() {
    LayoutCanvases();
    InputModule* in = InputModule::Current();
    if (in == nullptr) return;
    for (const InputEvent& e : in->FrameEvents()) Route(e);
}

// Lays out again, since code that ran after the input may have moved or resized things.
void EventSystem::DrawOverlay(Renderer& renderer) {
    LayoutCanvases();
    for (auto& canvas : Collect())
        for (Item& it : canvas) {
            DrawContext ctx(renderer, it.camera);
            // Set for each item, also when empty, so one item's clip does not carry over to the
            // next.
            renderer.SetClip(it.clip);
            // The group alpha is worked out per graphic at draw time, so a fade on a parent group
            // shows in the same frame.
            if (it.particles != nullptr) it.particles->Draw(ctx);
            else it.graphic->DrawGraphic(ctx, CanvasGroup::Of(it.graphic->GetSceneObject()).alpha);
        }
    // Leaves the renderer without a clip for whatever draws next.
    renderer.SetClip(std::nullopt);
}

}  // namespace Platform
