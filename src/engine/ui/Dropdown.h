#pragma once
// A control showing the chosen option's text (and image) that opens a list of its options when
// clicked: the list is a copy of the template node, one copy of its item (a toggle) per option,
// over a blocker that closes it when pressed. Choosing an option sets the value and closes it.

#include "Image.h"
#include "Selectable.h"
#include "Text.h"
#include "UIEvent.h"

#include <string>
#include <vector>

namespace engine::ui {

class Toggle;

struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
};

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    // prefab fields: "template", "captionText", "captionImage", "itemText", "itemImage" (paths;
    // the item paths are from the template node), "options" (texts), "value"
    NodeRef<RectTransform> m_Template;
    NodeRef<Text> captionText;
    NodeRef<Image> captionImage;
    std::string itemText; // path below the template of the item's label
    std::string itemImage;
    std::vector<std::string> m_OptionTexts;
    int m_Value = 0;
    UIEvent<int> onValueChanged;

    const std::vector<OptionData>& options() const;
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();
    int value() const { return m_Value; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_List); }
    // The open list's item toggles, in option order (empty when closed).
    std::vector<Toggle*> Items() const;

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);
    void SyncOptions() const;
    mutable std::vector<OptionData> m_Options;
    mutable bool m_OptionsRead = false;
    Handle<Node> m_List;
    Handle<Node> m_Blocker;
    std::vector<Handle<Toggle>> m_Items;
};

} // namespace engine::ui
