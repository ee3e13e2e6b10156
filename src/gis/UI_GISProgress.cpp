/*
 * Connects the progress panel's switches to events and manages the card area. OnInit adds the
 * listeners and moves the templates aside, and OnOpen then sets the full-screen switch from the
 * global setting. Both ways of closing the area end in OnToggleProgress, which also removes the
 * cards.
 */
#include "UI_GISProgress.h"

#include "app/GlobalSetting.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"

#include "engine/Node.h"

void UI_GISProgress::ClearUIComponents()
{
    m_UIData.reset();
    Data.reset();
    Button_HidePanel.Reset();
    Text_Title.Reset();
    Toggle_Terrain.Reset();
    Toggle_Progress.Reset();
    Toggle_FullScreen.Reset();
    Progress.Reset();
    LayoutGourp_Progress.Reset();
    Image_Progress.Reset();
    Slider_Percentage.Reset();
    Text_Percentage.Reset();
    ScrollView_Detail.Reset();
    Content_Detail.Reset();
    Item_Detail.Reset();
    Text_DetailTitle.Reset();
    Text_All.Reset();
    Text_Finished.Reset();
}

void UI_GISProgress::OnInit(std::shared_ptr<IUIData> uiData)
{
    // The cast gives null when the data is of another type, so Data may be empty.
    Data = std::dynamic_pointer_cast<UI_GISProgressData>(uiData);
    // Listeners capture a handle and look the panel up on each call, so one that outlives the
    // panel does nothing.
    engine::Handle<UI_GISProgress> self(this);
    if (Toggle_Terrain)
        Toggle_Terrain->onValueChanged.AddListener([self](bool isOn) {
            if (UI_GISProgress* panel = self.Get())
                panel->SendEvent(QEventID::ShowTerrain, QBody(isOn ? 0 : 1));
        });
    if (Toggle_Progress)
        Toggle_Progress->onValueChanged.AddListener([self](bool isOn) {
            if (UI_GISProgress* panel = self.Get())
                panel->OnToggleProgress(isOn);
        });
    if (Button_HidePanel)
        Button_HidePanel->onClick.AddListener([self] {
            UI_GISProgress* panel = self.Get();
            if (panel && panel->Toggle_Progress)
                panel->Toggle_Progress->SetIsOn(false);
        });
    if (Toggle_FullScreen)
        Toggle_FullScreen->onValueChanged.AddListener([self](bool isOn) {
            if (UI_GISProgress* panel = self.Get())
                panel->SendEvent(QEventID::SwitchFullScreen, QBody(isOn ? 1 : 0));
        });
    if (Item_Detail && ScrollView_Detail)
        Item_Detail->GetNode()->SetParent(ScrollView_Detail->GetNode(), false);
    // The card template must leave the layout, because switching the area off destroys every child
    // found there.
    if (Image_Progress && Progress)
        Image_Progress->GetNode()->SetParent(Progress->GetNode(), false);
    if (Item_Detail)
        Item_Detail->GetNode()->SetActive(false);
    if (Image_Progress)
        Image_Progress->GetNode()->SetActive(false);
    if (Progress)
        Progress->GetNode()->SetActive(false);
    if (Toggle_FullScreen)
        Toggle_FullScreen->GetNode()->SetActive(false);
}

void UI_GISProgress::OnOpen(std::shared_ptr<IUIData>)
{
    if (Toggle_FullScreen)
        Toggle_FullScreen->SetIsOn(app::GlobalSetting::bFullScreen() != 0);
}

void UI_GISProgress::OnToggleProgress(bool isOn)
{
    if (isOn) {
        // The request goes out on each opening, since the cards were destroyed at the last
        // closing.
        SendEvent(QEventID::LoadGISProgress);
        if (Progress)
            Progress->GetNode()->SetActive(true);
        return;
    }
    if (LayoutGourp_Progress)
        for (engine::Node* card : LayoutGourp_Progress->GetNode()->Children()) {
            // Hidden first, so the card is out of sight whenever its destruction takes effect.
            card->SetActive(false);
            ObjectExtension::DestroySelf(card);
        }
    if (Progress)
        Progress->GetNode()->SetActive(false);
}
