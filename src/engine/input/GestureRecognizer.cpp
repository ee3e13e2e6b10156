/*
 * Runs the life of each gesture once per update: fingers not yet held are grouped into Ready
 * candidates, which a later update may start, advance or end. The subclass decides through
 * CanBegin, OnBegin, OnUpdate and OnEnd; this base owns the gestures, keeps their finger positions
 * current and passes them to handlers. Running gestures are handled before new candidates are
 * made, so a candidate is first tested in the update after its creation.
 */
#include "GestureRecognizer.h"

#include "Input.h"
#include "ScreenRaycaster.h"

#include "engine/Node.h"
#include "engine/World.h"

#include <algorithm>

namespace engine {

// Ready candidates and failed gestures are held in the same list but do not count as active.
size_t GestureRecognizer::ActiveGestureCount() const
{
    return size_t(std::count_if(m_Gestures.begin(), m_Gestures.end(), [](const auto& g) {
        return g->State == GestureRecognitionState::Started || g->State == GestureRecognitionState::InProgress;
    }));
}

glm::vec2 GestureRecognizer::Centroid(const std::vector<GestureFinger>& fingers)
{
    glm::vec2 sum(0.0f);
    for (const auto& f : fingers)
        sum += f.position;
    // An empty list gives the zero vector instead of a division by zero.
    return fingers.empty() ? sum : sum / float(fingers.size());
}

glm::vec2 GestureRecognizer::StartCentroid(const std::vector<GestureFinger>& fingers)
{
    glm::vec2 sum(0.0f);
    for (const auto& f : fingers)
        sum += f.startPosition;
    return fingers.empty() ? sum : sum / float(fingers.size());
}

void GestureRecognizer::Start()
{
    if (!raycaster)
        raycaster = GetNode()->GetComponent<ScreenRaycaster>();
}

void GestureRecognizer::Update()
{
    const Input& input = Input::Of(GetWorld());
    std::vector<const Finger*> down;
    // Fingers that began over UI are dropped here, so they do not count against isExclusive
    // either.
    for (const Finger& f : input.Fingers())
        if (!f.beganOverUI && f.IsDown())
            down.push_back(&f);
    // With a requirement of zero, candidates without fingers would be made below, hence the floor
    // of one.
    const int required = std::max(1, requiredFingerCount);
    const bool countFits = !isExclusive || int(down.size()) == required;
    auto isDown = [&](int index) {
        return std::any_of(down.begin(), down.end(), [index](const Finger* f) { return f->index == index; });
    };

    // Running gestures and candidates: follow their fingers, or end.
    for (size_t i = 0; i < m_Gestures.size();) {
        Gesture& g = *m_Gestures[i];
        bool keep = countFits
            && std::all_of(g.Fingers.begin(), g.Fingers.end(), [&](const GestureFinger& f) { return isDown(f.index); });
        if (!keep) {
            // Ownership moves out of the list first, so the gesture outlives its erasure and
            // handlers no longer find it in ActiveGestureCount. The index stays put because the
            // next gesture slides into this slot.
            std::unique_ptr<Gesture> gone = std::move(m_Gestures[i]);
            m_Gestures.erase(m_Gestures.begin() + std::ptrdiff_t(i));
            if (gone->State == GestureRecognitionState::Started || gone->State == GestureRecognitionState::InProgress) {
                // A lifted finger is still listed in its Ended frame, so its last position can be
                // read; one that is gone keeps the position it had.
                for (auto& f : gone->Fingers)
                    if (const Finger* now = input.FindFinger(f.index))
                        f.position = now->position;
                gone->State = GestureRecognitionState::Ended;
                OnEnd(*gone);
                Deliver(*gone);
            }
            continue;
        }
        // FindFinger cannot return null here: keep has just shown that each of these fingers is
        // down.
        for (auto& f : g.Fingers)
            f.position = input.FindFinger(f.index)->position;
        g.Position = Centroid(g.Fingers);
        if (g.State == GestureRecognitionState::Ready) {
            if (CanBegin(g)) {
                // The state and the selection are set before OnBegin and Deliver, since Deliver
                // reads the selection to choose its targets.
                g.State = GestureRecognitionState::Started;
                if (ScreenRaycaster* caster = Raycaster())
                    g.StartSelection = caster->Pick(g.StartPosition);
                g.Selection = g.StartSelection;
                OnBegin(g);
                Deliver(g);
            }
        } else if (g.State != GestureRecognitionState::Failed && OnUpdate(g)) {
            g.State = GestureRecognitionState::InProgress;
            Deliver(g);
        }
        ++i;
    }

    // New candidates from fingers no gesture of this recognizer holds.
    if (!countFits)
        return;
    // Failed gestures and waiting candidates hold their fingers too, so one finger never serves
    // two gestures of this recognizer.
    std::vector<const Finger*> free;
    for (const Finger* f : down) {
        bool used = std::any_of(m_Gestures.begin(), m_Gestures.end(), [f](const auto& g) {
            return std::any_of(
                g->Fingers.begin(), g->Fingers.end(), [f](const GestureFinger& gf) { return gf.index == f->index; });
        });
        if (!used)
            free.push_back(f);
    }
    // With two fingers required, one gesture allowed and three free, the first two form a
    // candidate and the third stays free.
    while (int(free.size()) >= required && int(m_Gestures.size()) < std::max(1, maxSimultaneousGestures)) {
        std::unique_ptr<Gesture> g = CreateGesture();
        g->Recognizer = this;
        for (int k = 0; k < required; ++k) {
            const Finger* f = free[size_t(k)];
            // A finger that went down this frame starts where it went down, one already down here.
            glm::vec2 start = f->phase == TouchPhase::Began ? f->startPosition : f->position;
            // Travel made before the candidate existed is left out: a finger that slid 40 pixels
            // while waiting for a second one starts from where it is now.
            g->Fingers.push_back({ f->index, f->position, start });
        }
        free.erase(free.begin(), free.begin() + required);
        g->StartPosition = StartCentroid(g->Fingers);
        g->Position = Centroid(g->Fingers);
        g->StartTime = GetWorld().Time().Time();
        m_Gestures.push_back(std::move(g));
    }
}

void GestureRecognizer::Deliver(Gesture& gesture)
{
    // Without an event name nothing is sent, though the gesture still runs through its states.
    if (eventMessageName.empty())
        return;
    std::vector<Node*> targets;
    Node* own = eventMessageTarget ? eventMessageTarget.Get() : GetNode();
    targets.push_back(own);
    Node* selected = sendMessageToSelection == SelectionTarget::StartSelection ? gesture.StartSelection.Get()
        : sendMessageToSelection == SelectionTarget::Selection                 ? gesture.Selection.Get()
                                                                               : nullptr;
    // A selected node that is also the main target would otherwise get the event twice.
    if (selected && selected != own)
        targets.push_back(selected);
    for (Node* node : targets) {
        // Over handles: a handler may destroy others.
        std::vector<Handle<Component>> handlers;
        for (const auto& c : node->Components())
            if (dynamic_cast<IGestureHandler*>(c.get()))
                handlers.emplace_back(c.get());
        // Looked up again right before the call, because an earlier handler may have destroyed or
        // disabled this component.
        for (const auto& h : handlers)
            if (Component* c = h.Get(); c && c->IsActiveAndEnabled())
                dynamic_cast<IGestureHandler*>(c)->HandleGesture(eventMessageName, gesture);
    }
}

} // namespace engine
