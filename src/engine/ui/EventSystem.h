#pragma once
// The world's pointer dispatch: each input frame it hit-tests every pointer against the canvases
// (screen canvases first by sorting order, then world canvases by distance along the event
// camera's ray; within a canvas in reverse draw order) and sends enter, exit, down, up, click,
// begin drag, drag, end drag, scroll, select and update-selected to the handlers up the hit node's
// parents. It reads the world input's touches and pointer, and answers whether a point is over UI
// (the touch filter it installs on that input). Main thread only.

#include "EventData.h"

#include "engine/Object.h"

#include <glm/glm.hpp>

#include <map>
#include <vector>

namespace engine {
class World;
}

namespace engine::ui {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem& Of(World& world);
    static EventSystem* current(); // of the current world, made on first use

    // Pixels a pressed pointer moves before a drag begins.
    float pixelDragThreshold = 10.0f;
    bool sendNavigationEvents = false;

    // The pointer id of the mouse (touches keep their finger ids).
    static constexpr int kMousePointer = -1;

    // Pointer input for the next input frame (the world's input feeds this each frame; tests may
    // call it directly).
    void SetPointer(int pointerId, const glm::vec2& position, bool pressed);
    void ReleasePointer(int pointerId); // up where it is, then forgotten
    void Scroll(int pointerId, const glm::vec2& position, const glm::vec2& delta);
    // Runs one dispatch now (the input hook calls it once a frame).
    void Process();

    // Every hit under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(const glm::vec2& screenPoint) const;
    // Whether the pointer (-1: any pointer, else its id) is over a UI graphic that takes ray casts.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Whether a screen point lies over such a graphic.
    bool IsPointOverUI(const glm::vec2& screenPoint) const;

    Node* currentSelectedGameObject() const { return m_Selected.Get(); }
    void SetSelectedGameObject(Node* node);
    const PointerEventData* PointerData(int pointerId) const;

private:
    struct PointerInput {
        glm::vec2 position { 0.0f };
        bool pressed = false;
        bool release = false;
        glm::vec2 scroll { 0.0f };
    };
    struct PointerState {
        PointerEventData data;
        bool wasPressed = false;
        bool overUI = false;
    };
    void ReadInput();
    void ProcessPointer(int id, PointerInput& input, PointerState& state);
    void HandleEnterExit(PointerEventData& data, Node* newEnter);
    void ProcessPress(PointerEventData& data, bool pressedNow, bool releasedNow);
    void ProcessDrag(PointerEventData& data);

    World* m_World = nullptr;
    int m_HookId = 0;
    std::map<int, PointerInput> m_Inputs;
    std::map<int, PointerState> m_States;
    Handle<Node> m_Selected;
};

// Sends one event to the first node from node upwards with a handler of that kind; the node that
// handled it, or none.
template <class Handler, class Data>
Node* ExecuteHierarchy(Node* node, Data& data, void (Handler::*method)(Data&));
// The first node from node upwards with a handler of that kind.
template <class Handler>
Node* GetEventHandler(Node* node);
// Sends to every handler of that kind on node itself; true when there was one.
template <class Handler, class Data>
bool Execute(Node* node, Data& data, void (Handler::*method)(Data&));

} // namespace engine::ui

#include "EventSystem.inl"
