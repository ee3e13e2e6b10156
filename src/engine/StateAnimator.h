#pragma once
// An animator driven by integer parameters (the building models' construction steps): one named
// state at a time, each waiting on one parameter's value, with a length in seconds and optionally
// a clip of the node's Animation to play on entry. A parameter change takes effect at the next
// update, so the state read right after setting a parameter is still the one that was playing.

#include "Component.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name;
    float length = 0.0f;
    std::string parameter; // "" : never entered by a parameter
    int value = 0;
    std::string clip; // "" : nothing to play
};

// An integer parameter the animator declares, with the value it reads before any is set.
struct AnimatorParameter {
    std::string name;
    int defaultInt = 0;
};

// Prefab JSON: {"name", "length", "parameter", "value", "clip"}.
bool ReadJsonValue(const nlohmann::json& j, AnimatorState& state);
nlohmann::json WriteJsonValue(const AnimatorState& state);
// Prefab JSON: {"name", "defaultInt"}.
bool ReadJsonValue(const nlohmann::json& j, AnimatorParameter& parameter);
nlohmann::json WriteJsonValue(const AnimatorParameter& parameter);

class StateAnimator : public Component {
public:
    std::vector<AnimatorState> states; // the first is the entry state
    std::vector<AnimatorParameter> parameters; // declared defaults; others read 0
    // Off: disabling resets the parameters and goes back to the entry state.
    bool keepAnimatorControllerStateOnDisable = false;

    void SetInteger(const std::string& name, int value);
    // A parameter never set reads its declared default, or 0.
    int GetInteger(const std::string& name) const;
    // Only layer 0 exists; none when there is no state.
    const AnimatorState* GetCurrentAnimatorState(int layer = 0) const;
    float CurrentStateLength(int layer = 0) const;

protected:
    // Plays the entry state's clip.
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Enter(int index);

    std::vector<std::pair<std::string, int>> m_Parameters;
    int m_Current = 0;
};

// Registers "StateAnimator" and its prefab fields; needs the engine classes registered first.
void RegisterStateAnimatorClasses();

} // namespace engine
