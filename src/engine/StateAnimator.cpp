/*
 * Picks one state at a time by comparing integer parameters with the value each state waits for,
 * and plays the state's clip on the node's Animation. SetInteger only stores a value; Update later
 * looks for a match and hands its index to Enter, which Start also uses for the first state. The
 * JSON functions convert states and parameters, and the registration makes the class and its
 * fields known by name.
 */
#include "StateAnimator.h"

#include "Animation.h"
#include "ClassFields.h"
#include "ClassRegistry.h"
#include "Node.h"

#include <nlohmann/json.hpp>

namespace engine {

bool ReadJsonValue(const nlohmann::json& j, AnimatorState& state)
{
    if (!j.is_object())
        return false;
    // Filled apart from the target, so a key absent from the JSON gives the member's default, not
    // what the target held before.
    AnimatorState out;
    auto read = [&j](const char* key, auto& member) {
        if (auto it = j.find(key); it != j.end())
            ReadJsonValue(*it, member);
    };
    read("name", out.name);
    read("length", out.length);
    read("parameter", out.parameter);
    read("value", out.value);
    read("clip", out.clip);
    state = std::move(out);
    return true;
}

nlohmann::json WriteJsonValue(const AnimatorState& state)
{
    return { { "name", state.name }, { "length", state.length }, { "parameter", state.parameter },
        { "value", state.value }, { "clip", state.clip } };
}

bool ReadJsonValue(const nlohmann::json& j, AnimatorParameter& parameter)
{
    if (!j.is_object())
        return false;
    AnimatorParameter out;
    if (auto it = j.find("name"); it != j.end())
        ReadJsonValue(*it, out.name);
    if (auto it = j.find("defaultInt"); it != j.end())
        ReadJsonValue(*it, out.defaultInt);
    parameter = std::move(out);
    return true;
}

nlohmann::json WriteJsonValue(const AnimatorParameter& parameter)
{
    return { { "name", parameter.name }, { "defaultInt", parameter.defaultInt } };
}

void StateAnimator::SetInteger(const std::string& name, int value)
{
    for (auto& [key, v] : m_Parameters)
        if (key == name) {
            v = value;
            return;
        }
    m_Parameters.emplace_back(name, value);
}

int StateAnimator::GetInteger(const std::string& name) const
{
    // A value that was set wins over the declared default, even when it is 0.
    for (const auto& [key, v] : m_Parameters)
        if (key == name)
            return v;
    for (const AnimatorParameter& parameter : parameters)
        if (parameter.name == name)
            return parameter.defaultInt;
    return 0;
}

const AnimatorState* StateAnimator::GetCurrentAnimatorState(int layer) const
{
    // The list is public and may have shrunk since the state was entered, so the index is checked
    // on each call.
    if (layer != 0 || m_Current < 0 || m_Current >= int(states.size()))
        return nullptr;
    return &states[size_t(m_Current)];
}

float StateAnimator::CurrentStateLength(int layer) const
{
    const AnimatorState* state = GetCurrentAnimatorState(layer);
    return state ? state->length : 0.0f;
}

void StateAnimator::Enter(int index)
{
    m_Current = index;
    const AnimatorState& state = states[size_t(index)];
    if (!state.clip.empty())
        if (auto* animation = GetNode()->GetComponent<Animation>())
            animation->Play(state.clip);
}

void StateAnimator::Start()
{
    if (!states.empty())
        Enter(m_Current);
}

void StateAnimator::Update()
{
    for (size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& state = states[i];
        // The first match in list order wins. With states waiting for step 1 and step 2, setting
        // step to 2 skips the first and enters the second; with step 3 nothing matches and the
        // current state stays.
        if (state.parameter.empty() || GetInteger(state.parameter) != state.value)
            continue;
        // Entering only on a change keeps the clip from restarting at every update.
        if (int(i) != m_Current)
            Enter(int(i));
        return;
    }
}

void StateAnimator::OnDisable()
{
    if (keepAnimatorControllerStateOnDisable)
        return;
    // With the set values gone, GetInteger falls back to the declared defaults.
    m_Parameters.clear();
    m_Current = 0;
}

void RegisterStateAnimatorClasses()
{
    ClassRegistry& registry = ClassRegistry::Instance();
    // A repeated call ends here, before the fields are added again.
    if (registry.Find("StateAnimator"))
        return;
    registry.Register<StateAnimator, Component>("StateAnimator");
    ClassFields::Instance()
        .Add("states", &StateAnimator::states)
        .Add("parameters", &StateAnimator::parameters)
        .Add("keepAnimatorControllerStateOnDisable", &StateAnimator::keepAnimatorControllerStateOnDisable);
}

} // namespace engine
