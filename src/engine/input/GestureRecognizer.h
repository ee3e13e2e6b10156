#pragma once
// Base of the gesture recognizers: a component that watches the fingers of its world's Input and
// delivers its gestures under its event name to the IGestureHandler components of its target
// node (its own node unless set), and to the selected node when asked. Fingers that went down
// over UI are ignored. Gestures are recognized in the update pass.

#include "Gesture.h"
#include "ScreenRaycaster.h"

#include "engine/Component.h"
#include "engine/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Finger;

enum class SelectionTarget { None, StartSelection, Selection };

class GestureRecognizer : public Component {
public:
    int requiredFingerCount = 1;
    // Recognizes only while exactly requiredFingerCount fingers are down.
    bool isExclusive = false;
    int maxSimultaneousGestures = 1;
    SelectionTarget sendMessageToSelection = SelectionTarget::None;
    std::string eventMessageName;
    Handle<Node> eventMessageTarget; // none = this node
    // Finds the node under the fingers; taken from this node at start when unset.
    Handle<ScreenRaycaster> raycaster;

    ScreenRaycaster* Raycaster() const { return raycaster.Get(); }
    size_t ActiveGestureCount() const;

protected:
    void Start() override;
    void Update() override;

    virtual std::unique_ptr<Gesture> CreateGesture() = 0;
    // Ready -> Started? May set the gesture's state to Failed.
    virtual bool CanBegin(Gesture& gesture) = 0;
    virtual void OnBegin(Gesture& gesture) = 0;
    // A frame of a running gesture; true when it changed and goes to the handlers.
    virtual bool OnUpdate(Gesture& gesture) = 0;
    virtual void OnEnd(Gesture& gesture) = 0;

    static glm::vec2 Centroid(const std::vector<GestureFinger>& fingers);
    static glm::vec2 StartCentroid(const std::vector<GestureFinger>& fingers);

private:
    void Deliver(Gesture& gesture);
    std::vector<std::unique_ptr<Gesture>> m_Gestures;
};

} // namespace engine
