#pragma once
// The steel-check panel: a back button, a toggle that hides the transparent copy (12015) and a
// column of information lines. Opened hidden; shown and hidden by the steel-check presents.

#include "framework/UIPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <functional>
#include <string>
#include <vector>

class UI_CheckMode : public UIPanel {
public:
    static inline const std::string NAME = "UI_CheckMode";

    engine::Handle<engine::ui::Button> Button_Back;
    engine::Handle<engine::ui::Toggle> Toggle_HideModel;
    engine::Handle<engine::ui::RectTransform> LayoutGroup_Content;
    engine::Handle<engine::ui::Text> Text_Content;

    void OnShow() override;
    void OnHide() override;
    void ClearUIComponents() override;
    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void RegisterUIEvent() override { }
    void OnOpen(std::shared_ptr<IUIData>) override { }
    void OnClose() override { }

    void BindBackAction(std::function<void()> action);
    // One line per entry; null does nothing.
    void Refresh(const std::vector<std::string>* arrayContent);
    void OnValueChanged_HideModel(bool isOn);

    size_t LineCount() const;
    std::vector<std::string> Lines() const;
};
