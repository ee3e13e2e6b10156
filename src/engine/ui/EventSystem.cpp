/*
 * Turns touches and the mouse into events for UI nodes. In the input phase of a frame, ReadInput
 * stores the raw pointers in m_Inputs; Process then ray casts for each pointer, compares it with
 * its remembered state in m_States, and sends press, hover, drag and scroll events in that order.
 * Code can also feed pointers itself through SetPointer, ReleasePointer and Scroll, which take
 * effect at the next Process. A pointer keeps its input and state across frames until it is
 * released. The selected node is shared by all pointers and gets its update after them.
 */
#include "EventSystem.h"

#include "Canvas.h"
#include "CanvasGroup.h"
#include "GraphicRaycaster.h"
#include "RectTransformUtility.h"
#include "UISystem.h"

#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine::ui {

Node* BaseEventData::selectedObject() const
{
    return eventSystem ? eventSystem->currentSelectedGameObject() : nullptr;
}

// Without a current world no hook is added and Process returns at once. A touch filter that is
// already set is kept.
EventSystem::EventSystem()
{
    m_World = World::Current();
    if (!m_World)
        return;
    // the input applies its events first; then its touches and pointer reach the UI
    Input& input = Input::Of(*m_World);
    if (!input.HasTouchFilter())
        input.SetTouchFilter([this](const glm::vec2& p) { return IsPointOverUI(p); });
    m_HookId = m_World->AddFrameHook(FramePhase::Input, [this] {
        ReadInput();
        Process();
    });
}

// The frame hook captures this, so it must not outlive the object.
EventSystem::~EventSystem()
{
    if (m_World && m_HookId)
        m_World->RemoveFrameHook(m_HookId);
}

EventSystem& EventSystem::Of(World& world)
{
    return world.Service<EventSystem>();
}

EventSystem* EventSystem::current()
{
    World* world = World::Current();
    return world ? &Of(*world) : nullptr;
}

// Creates the pointer if it is new. The position and button hold until the next call, and a
// release still waiting for Process is cancelled.
void EventSystem::SetPointer(int pointerId, const glm::vec2& position, bool pressed)
{
    PointerInput& in = m_Inputs[pointerId];
    in.position = position;
    in.pressed = pressed;
    in.release = false;
}

// Only marks the pointer: Process still has to send its up and exit events before the entry can
// go. Unknown pointers are ignored.
void EventSystem::ReleasePointer(int pointerId)
{
    auto it = m_Inputs.find(pointerId);
    if (it == m_Inputs.end())
        return;
    it->second.pressed = false;
    it->second.release = true;
}

// Adds up until Process takes it: two scrolls of 1 between updates arrive as one of 2.
void EventSystem::Scroll(int pointerId, const glm::vec2& position, const glm::vec2& delta)
{
    PointerInput& in = m_Inputs[pointerId];
    in.position = position;
    in.scroll += delta;
}

// Null until Process has handled the pointer; the result must not be kept past the release, which
// erases the state.
const PointerEventData* EventSystem::PointerData(int pointerId) const
{
    auto it = m_States.find(pointerId);
    return it == m_States.end() ? nullptr : &it->second.data;
}

void EventSystem::ReadInput()
{
    const Input* input = m_World->FindService<Input>();
    if (!input)
        return;
    // touches by finger id; without touches the pointer (button 0) as pointer -1
    for (const Touch& t : input->Touches()) {
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // SetPointer clears the release mark, so it has to come before ReleasePointer. It is
            // called for the final position; the release then sets the button to up.
            SetPointer(t.fingerId, t.position, m_Inputs.count(t.fingerId) && m_Inputs[t.fingerId].pressed);
            ReleasePointer(t.fingerId);
        } else
            SetPointer(t.fingerId, t.position, true);
    }
    if (input->TouchCount() == 0) {
        bool held = input->GetMouseButton(0);
        bool known = m_Inputs.count(kMousePointer) > 0;
        // The mouse becomes a pointer at its first press or release here; once known, it is
        // followed with the button up as well, which gives hover events.
        if (held || input->GetMouseButtonUp(0) || known)
            SetPointer(kMousePointer, input->MousePosition(), held);
    }
}

void EventSystem::Process()
{
    if (!m_World)
        return;
    if (!m_Inputs.empty()) // hit tests need this frame's layout; without pointers the draw does it
        UISystem::Of(*m_World).UpdateCanvases();
    // The ids are copied because handlers may add or release pointers while the loop runs; an id
    // that has gone by its turn is skipped.
    std::vector<int> ids;
    for (const auto& [id, input] : m_Inputs)
        ids.push_back(id);
    for (int id : ids) {
        auto it = m_Inputs.find(id);
        if (it == m_Inputs.end())
            continue;
        PointerInput input = it->second;
        // Cleared before dispatch, so that scrolling added by a handler is kept for the next
        // update.
        it->second.scroll = glm::vec2(0.0f);
        auto [stateIt, fresh] = m_States.try_emplace(id);
        // A new pointer starts where it is. Otherwise a finger landing at (300, 200) would report
        // that much movement from the origin.
        if (fresh)
            stateIt->second.data.position = input.position;
        ProcessPointer(id, input, stateIt->second);
        // The state goes last: leaving to no node first sends exits to the whole hovered chain.
        if (input.release) {
            HandleEnterExit(stateIt->second.data, nullptr);
            m_States.erase(id);
            m_Inputs.erase(id);
        }
    }
    if (Node* selected = m_Selected.Get()) {
        BaseEventData e(this);
        Execute<IUpdateSelectedHandler>(selected, e, &IUpdateSelectedHandler::OnUpdateSelected);
    }
}

// Derives the press and release edges from the button now and at the last update, so a held button
// gives one press. wasPressed must therefore be written at the end. Drags run only while the
// button is held, so movement in the release update sends none.
void EventSystem::ProcessPointer(int id, PointerInput& input, PointerState& state)
{
    PointerEventData& d = state.data;
    d.eventSystem = this;
    d.pointerId = id;
    d.delta = input.position - d.position;
    d.position = input.position;
    std::vector<RaycastResult> hits = RaycastAll(d.position);
    d.pointerCurrentRaycast = hits.empty() ? RaycastResult {} : hits.front();
    // Kept for IsPointerOverGameObject, which does not cast again.
    state.overUI = !hits.empty();
    bool pressedNow = input.pressed && !state.wasPressed;
    bool releasedNow = !input.pressed && state.wasPressed;
    ProcessPress(d, pressedNow, releasedNow);
    HandleEnterExit(d, d.pointerCurrentRaycast.node.Get());
    if (input.pressed)
        ProcessDrag(d);
    if (input.scroll != glm::vec2(0.0f)) {
        d.scrollDelta = input.scroll;
        ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.node.Get(), d, &IScrollHandler::OnScroll);
        // scrollDelta is nonzero only while the scroll event is sent.
        d.scrollDelta = glm::vec2(0.0f);
    }
    state.wasPressed = input.pressed;
}

void EventSystem::ProcessPress(PointerEventData& d, bool pressedNow, bool releasedNow)
{
    Node* current = d.pointerCurrentRaycast.node.Get();
    if (pressedNow) {
        d.eligibleForClick = true;
        // The jump to the press position is no drag movement; with a zero delta, ProcessDrag sends
        // no OnDrag in this update.
        d.delta = glm::vec2(0.0f);
        d.dragging = false;
        // Reset before OnInitializePotentialDrag below, whose handler may turn it off to start the
        // drag without any movement.
        d.useDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        d.pressEventCamera = d.pointerCurrentRaycast.eventCamera;
        // a press elsewhere than the selected object deselects it
        Node* selectable = GetEventHandler<ISelectHandler>(current);
        if (selectable != m_Selected.Get())
            SetSelectedGameObject(nullptr);
        // A node that handles clicks but not downs is still remembered as pressed, so that it can
        // get its click.
        Node* pressed = ExecuteHierarchy<IPointerDownHandler>(current, d, &IPointerDownHandler::OnPointerDown);
        if (!pressed)
            pressed = GetEventHandler<IPointerClickHandler>(current);
        // nodes that take selection but did not select themselves on the press are selected now
        if (selectable && !m_Selected)
            SetSelectedGameObject(selectable);
        // Counts quick presses on one node, measured from press to press: times 1.0, 1.2 and 1.4
        // count 1, 2, 3, and a press at 1.8 starts again at 1.
        double now = m_World->Time().Time();
        if (pressed && pressed == d.lastPress.Get() && now - d.clickTime < 0.3)
            ++d.clickCount;
        else
            d.clickCount = 1;
        d.clickTime = now;
        d.pointerPress = Handle<Node>(pressed);
        d.rawPointerPress = Handle<Node>(current);
        d.pointerDrag = Handle<Node>(GetEventHandler<IDragHandler>(current));
        if (Node* drag = d.pointerDrag.Get())
            Execute<IInitializePotentialDragHandler>(drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (releasedNow) {
        Node* pressed = d.pointerPress.Get();
        if (pressed)
            Execute<IPointerUpHandler>(pressed, d, &IPointerUpHandler::OnPointerUp);
        // A click needs the release over the same handler as the press: pressing A and releasing
        // over B sends A its up event and no click to either. The order is up, click, end of drag.
        Node* clickHandler = GetEventHandler<IPointerClickHandler>(current);
        if (pressed && pressed == clickHandler && d.eligibleForClick)
            Execute<IPointerClickHandler>(pressed, d, &IPointerClickHandler::OnPointerClick);
        if (Node* drag = d.pointerDrag.Get(); drag && d.dragging)
            Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
        d.eligibleForClick = false;
        // Null after a drag took over the press, so the next press counts as a first click.
        d.lastPress = Handle<Node>(pressed);
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
        d.pointerDrag.Reset();
        d.dragging = false;
    }
}

// Starts the drag once the pointer is far enough from the press position, not from its last
// position: with a threshold of 10, a press at (100, 100) becomes a drag at (106, 108).
void EventSystem::ProcessDrag(PointerEventData& d)
{
    Node* drag = d.pointerDrag.Get();
    if (!drag)
        return;
    if (!d.dragging
        && (!d.useDragThreshold || glm::length(d.position - d.pressPosition) >= pixelDragThreshold)) {
        Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    if (!d.dragging)
        return;
    // a drag that another node takes cancels the press: no click follows
    if (Node* pressed = d.pointerPress.Get(); pressed && pressed != drag) {
        Execute<IPointerUpHandler>(pressed, d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    // The handle is read again because the handlers above may have destroyed the node. A pointer
    // at rest sends no drag.
    if (d.delta != glm::vec2(0.0f))
        if (Node* target = d.pointerDrag.Get())
            Execute<IDragHandler>(target, d, &IDragHandler::OnDrag);
}

// Sends exits up the old chain and enters up the new one, both from the deepest node. With A and B
// under one panel, moving from A to B exits A and enters B while the panel hears nothing; moving
// to no node exits A, the panel and everything above it.
void EventSystem::HandleEnterExit(PointerEventData& d, Node* newEnter)
{
    Node* old = d.pointerEnter.Get();
    if (old == newEnter) {
        d.pointerEnter = Handle<Node>(newEnter);
        return;
    }
    // the deepest node both chains share receives nothing
    Node* common = nullptr;
    for (Node* a = old; a && !common; a = a->GetParent())
        for (Node* b = newEnter; b; b = b->GetParent())
            if (a == b) {
                common = a;
                break;
            }
    // Both chains are collected as handles before any event is sent, since a handler may move or
    // destroy nodes on them.
    std::vector<Handle<Node>> exits, enters;
    for (Node* a = old; a && a != common; a = a->GetParent())
        exits.emplace_back(a);
    for (Node* b = newEnter; b && b != common; b = b->GetParent())
        enters.emplace_back(b);
    // Updated before the events, so handlers already see the new node.
    d.pointerEnter = Handle<Node>(newEnter);
    for (const auto& h : exits)
        if (Node* n = h.Get())
            Execute<IPointerExitHandler>(n, d, &IPointerExitHandler::OnPointerExit);
    for (const auto& h : enters)
        if (Node* n = h.Get())
            Execute<IPointerEnterHandler>(n, d, &IPointerEnterHandler::OnPointerEnter);
}

namespace {
// An active raycaster on the canvas's node or on any parent is enough, so nested canvases are
// covered by one further up.
bool HasRaycaster(Canvas* canvas)
{
    for (Node* n = canvas->GetNode(); n; n = n->GetParent())
        if (GraphicRaycaster* r = n->GetComponent<GraphicRaycaster>(); r && r->IsActiveAndEnabled())
            return true;
    return false;
}
} // namespace

// Tests the graphics of each canvas that takes ray casts and returns the hits front to back, so
// the first one is what the pointer is over. The list is empty when nothing is hit.
std::vector<RaycastResult> EventSystem::RaycastAll(const glm::vec2& screenPoint) const
{
    struct Hit {
        RaycastResult result;
        bool screen;
        int canvasIndex;
    };
    std::vector<Hit> hits;
    if (!m_World)
        return {};
    std::vector<Canvas*> canvases = UISystem::Of(*m_World).Canvases();
    for (size_t ci = 0; ci < canvases.size(); ++ci) {
        Canvas* canvas = canvases[ci];
        if (!HasRaycaster(canvas))
            continue;
        // Whether the root is a screen canvas decides for nested ones too. A canvas in the world
        // cannot be hit without a camera.
        bool screen = canvas->RootCanvas()->IsScreenSpace();
        const Camera* camera = canvas->EventCamera();
        if (!screen && !camera)
            continue;
        const auto& order = canvas->DrawOrder();
        for (size_t gi = order.size(); gi-- > 0;) {
            Graphic* g = order[gi].Get();
            if (!g || !g->raycastTarget || !g->IsActiveAndEnabled())
                continue;
            RectTransform* rt = g->rectTransform();
            glm::vec3 world;
            if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screenPoint, camera, world))
                continue;
            if (!g->Raycast(screenPoint, camera))
                continue;
            // The clip holds minimum x and y, then maximum x and y, in the canvas's own space,
            // hence the conversion. A point on the edge still counts as inside.
            glm::vec2 local(canvas->GetNode()->InverseTransformPoint(world));
            const glm::vec4& clip = g->m_Clip; // masks above the graphic
            if (local.x < clip.x || local.y < clip.y || local.x > clip.z || local.y > clip.w)
                continue;
            if (!CanvasGroup::BlocksRaycasts(g->GetNode()))
                continue;
            RaycastResult r;
            r.node = Handle<Node>(g->GetNode());
            r.graphic = Handle<Graphic>(g);
            r.eventCamera = camera;
            r.sortingOrder = canvas->sortingOrder;
            r.depth = int(gi);
            r.worldPosition = world;
            r.screenPosition = screenPoint;
            if (camera) {
                // When the root's raycaster ignores reversed graphics, one facing against the
                // camera or exactly edge-on is dropped.
                glm::vec3 forward = camera->GetNode()->Forward();
                if (const GraphicRaycaster* gr = canvas->RootCanvas()->GetNode()->GetComponent<GraphicRaycaster>();
                    gr && gr->ignoreReversedGraphics && glm::dot(forward, g->GetNode()->Forward()) <= 0.0f)
                    continue;
                // Depth along the camera's forward axis, not the length of the ray: an offset of
                // (3, 0, 4) with forward (0, 0, 1) gives 4, not 5. Points behind the camera come
                // out negative and are dropped.
                r.distance = glm::dot(world - camera->GetNode()->GetPosition(), forward);
                if (r.distance < 0.0f)
                    continue;
            }
            hits.push_back({ r, screen, int(ci) });
        }
    }
    // Screen canvases come before those in the world, which go nearest first. After that a later
    // canvas wins, then the graphic drawn later, so Canvases() has to list canvases back to front.
    // The sortingOrder in the result is not compared here.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.screen != b.screen)
            return a.screen;
        if (!a.screen && std::abs(a.result.distance - b.result.distance) > 1e-4f)
            return a.result.distance < b.result.distance;
        if (a.canvasIndex != b.canvasIndex)
            return a.canvasIndex > b.canvasIndex;
        return a.result.depth > b.result.depth;
    });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (Hit& h : hits)
        out.push_back(std::move(h.result));
    return out;
}

bool EventSystem::IsPointOverUI(const glm::vec2& screenPoint) const
{
    return !RaycastAll(screenPoint).empty();
}

// A negative id, the mouse's included, asks about all pointers. The answer dates from the last
// Process.
bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    if (pointerId >= 0) {
        auto it = m_States.find(pointerId);
        return it != m_States.end() && it->second.overUI;
    }
    for (const auto& [id, state] : m_States)
        if (state.overUI)
            return true;
    return false;
}

// Selecting the current node again does nothing, and null clears the selection. The new node is
// stored before OnDeselect is sent, so a handler may select something else; if it picks C while B
// was being selected, the second check keeps B from getting OnSelect.
void EventSystem::SetSelectedGameObject(Node* node)
{
    Node* old = m_Selected.Get();
    if (old == node)
        return;
    BaseEventData e(const_cast<EventSystem*>(this));
    m_Selected = Handle<Node>(node);
    if (old)
        Execute<IDeselectHandler>(old, e, &IDeselectHandler::OnDeselect);
    if (node && m_Selected.Get() == node)
        Execute<ISelectHandler>(node, e, &ISelectHandler::OnSelect);
}

} // namespace engine::ui
