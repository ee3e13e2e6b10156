/*
 * Finds and runs callbacks by scanning the entry list, where the first entry of a kind wins.
 */
#include "EventTrigger.h"

namespace engine::ui {

UIEvent<BaseEventData&>& EventTrigger::Callback(EventTriggerType type)
{
    for (Entry& e : triggers)
        if (e.eventID == type)
            return e.callback;
    triggers.push_back({ type, {} });
    // The reference points into the vector, so it holds only until triggers next grows.
    return triggers.back().callback;
}

void EventTrigger::Run(EventTriggerType type, BaseEventData& e)
{
    for (Entry& entry : triggers)
        if (entry.eventID == type) {
            entry.callback.Invoke(e);
            return;
        }
}

} // namespace engine::ui
