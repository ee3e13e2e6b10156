#pragma once
// An on/off control: a click flips it (a group may refuse turning its last toggle off); its
// graphic (the check mark) shows while on; value listeners get every change.

#include "Selectable.h"
#include "UIEvent.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // prefab fields: "isOn", "graphic" (path of the check mark), "group" (path of the group)
    bool m_IsOn = false;
    NodeRef<Graphic> graphic;
    NodeRef<ToggleGroup> m_GroupRef;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const;
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    Handle<ToggleGroup> m_Registered;
};

// Keeps at most one of its toggles on; unless switching off is allowed, one always stays on.
class ToggleGroup : public Component {
public:
    bool m_AllowSwitchOff = false;

    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle off (they notify).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With switching off forbidden and none on: the first active toggle turns on.
    void EnsureValidState();
    const std::vector<Handle<Toggle>>& Toggles() const { return m_Toggles; }

protected:
    void Start() override;

private:
    std::vector<Handle<Toggle>> m_Toggles;
};

} // namespace engine::ui
