#pragma once
// Base of the small screen panels shown next to a picked unit (a column of text lines and a row
// of function buttons) that follow the unit as the camera moves. Every subclass is its own panel
// built from the shared prepared model "UI_UnitInfoBase"; event 10019 shows the panel whose record
// type matches and hides the others, event 10020 hides it.

#include "UI_UnitInfoBaseData.h"

#include "framework/UIPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UI_UnitInfoBase : public UIPanel {
public:
    static inline const std::string NAME = "UI_UnitInfoBase";

    engine::Handle<engine::ui::RectTransform> LayoutGroup_InfoBG;
    engine::Handle<engine::ui::RectTransform> LayoutGroup_Content;
    engine::Handle<engine::ui::Text> Text_Content;
    engine::Handle<engine::ui::Button> Button_Function;

    const std::shared_ptr<UI_UnitInfoBaseData>& Data() const { return m_Data; }
    // Also the panel's data.
    void SetData(std::shared_ptr<UI_UnitInfoBaseData> data);

    void OnSystemLanguageChanged(LanguageId) override;
    void OnShow() override { }
    void OnHide() override { }
    void OnOpen(std::shared_ptr<IUIData>) override { }
    void OnClose() override { }
    void ClearUIComponents() override;
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void RegisterUIEvent() override;

    virtual void ShowInfoPanel(int eventID, QMsg* msg);
    virtual void HideInfoPanel(int eventID, QMsg* msg);
    // True for a record of this panel's own data class.
    virtual bool IsDataTypeMatched(const UI_UnitInfoBaseData& data) const = 0;
    // Fills the lines and buttons from Data().
    virtual void Refresh() = 0;
    virtual void SetAnchor(const UI_UnitInfoBaseData& uiData);
    virtual void AddContent(const std::string& contentText);
    // AddContent for outside text: shown as it is, never as markup.
    void AddPlainContent(const std::string& contentText);
    virtual void AddFunction(const std::string& textFunction, std::function<void()> onClick);
    virtual void Clear();

    size_t ContentCount() const { return m_TextContentList.size(); }
    size_t FunctionCount() const { return m_ButtonFunctionList.size(); }
    const glm::vec3& AnchorPosition() const { return m_AnchorPosition; }

protected:
    void LateUpdate() override;
    // Clear, show, anchor, fill, then the layout at once so the size is right in this frame.
    void RefreshSequence(const std::shared_ptr<UI_UnitInfoBaseData>& record);
    // Anchors the panel at half the unit's width on its x axis ("Unit transform is null!" without
    // a unit).
    void AnchorAtHalfWidth(const UI_UnitInfoBaseData& uiData);
    // Puts the panel at the unit's anchor on screen (off screen when it is behind the camera).
    void Place();

    std::shared_ptr<UI_UnitInfoBaseData> m_Data;
    std::vector<engine::Handle<engine::ui::Text>> m_TextContentList;
    std::vector<engine::Handle<engine::ui::Button>> m_ButtonFunctionList;
    engine::Handle<engine::Node> m_Unit;
    engine::Handle<engine::ui::RectTransform> m_RectTransform;
    glm::vec3 m_AnchorPosition { 0.0f };
};
