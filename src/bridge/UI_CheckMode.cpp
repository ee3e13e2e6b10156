/*
 * Runs a panel that is opened once and then shown, filled and hidden again for each check. OnInit
 * puts the line template aside and hides the panel, OnShow connects the toggle, Refresh adds
 * lines, and OnHide clears the lines and returns the toggle to off. The back button's action is
 * supplied from outside through BindBackAction.
 */
#include "UI_CheckMode.h"

#include "LocationList.h"

#include "framework/QEventID.h"

#include "engine/Instantiate.h"
#include "engine/Node.h"

void UI_CheckMode::ClearUIComponents()
{
    Button_Back.Reset();
    Toggle_HideModel.Reset();
    LayoutGroup_Content.Reset();
    Text_Content.Reset();
}

void UI_CheckMode::OnInit(std::shared_ptr<IUIData>)
{
    if (engine::ui::Text* line = Text_Content.Get()) {
        // The template has to sit outside the column, because OnHide clears the column's entries
        // and LineCount counts its children.
        line->GetNode()->SetParent(GetNode(), false);
        line->GetNode()->SetActive(false);
    }
    if (LayoutGroup_Content)
        LayoutGroup_Content->GetNode()->SetActive(false);
    Hide();
}

void UI_CheckMode::OnShow()
{
    if (engine::ui::Toggle* toggle = Toggle_HideModel.Get()) {
        // Clearing first keeps repeated shows from stacking listeners, which would send
        // HideBeamModel more than once per change.
        toggle->onValueChanged.RemoveAllListeners();
        engine::Handle<UI_CheckMode> self(this);
        toggle->onValueChanged.AddListener([self](bool isOn) {
            if (UI_CheckMode* panel = self.Get())
                panel->OnValueChanged_HideModel(isOn);
        });
    }
}

void UI_CheckMode::OnHide()
{
    if (LayoutGroup_Content)
        LocationList::DestroyEntries(LayoutGroup_Content->GetNode());
    if (engine::ui::Toggle* toggle = Toggle_HideModel.Get()) {
        // Listeners go before the toggle is switched off, so this reset does not itself send
        // HideBeamModel with false.
        toggle->onValueChanged.RemoveAllListeners();
        toggle->SetIsOn(false);
    }
}

// Replaces whatever action was bound before; an empty action leaves the button without one. What
// the action captures must stay valid until it is replaced.
void UI_CheckMode::BindBackAction(std::function<void()> action)
{
    if (engine::ui::Button* button = Button_Back.Get()) {
        button->onClick.RemoveAllListeners();
        if (action)
            button->onClick.AddListener(std::move(action));
    }
}

// Appends without clearing: lists of 3 and 2 lines in one showing leave 5, until OnHide removes
// them. An empty list adds nothing but still turns the column on.
void UI_CheckMode::Refresh(const std::vector<std::string>* arrayContent)
{
    engine::ui::Text* line = Text_Content.Get();
    engine::ui::RectTransform* layout = LayoutGroup_Content.Get();
    if (!arrayContent || !line || !layout)
        return;
    for (const std::string& text : *arrayContent) {
        engine::Node* copy = engine::Instantiate(*line->GetNode(), layout->GetNode());
        LocationList::SetPlainText(copy->GetComponent<engine::ui::Text>(), text);
        copy->SetActive(true);
    }
    if (!layout->GetNode()->ActiveSelf())
        layout->GetNode()->SetActive(true);
}

void UI_CheckMode::OnValueChanged_HideModel(bool isOn)
{
    SendEvent(QEventID::HideBeamModel, isOn);
}

size_t UI_CheckMode::LineCount() const
{
    return LayoutGroup_Content ? LayoutGroup_Content->GetNode()->ChildCount() : 0;
}

// Children without a text component are skipped, so the result can be shorter than LineCount.
std::vector<std::string> UI_CheckMode::Lines() const
{
    std::vector<std::string> lines;
    if (LayoutGroup_Content)
        for (engine::Node* child : LayoutGroup_Content->GetNode()->Children())
            if (auto* text = child->GetComponent<engine::ui::Text>())
                lines.push_back(text->text());
    return lines;
}
