/*
 * Keeps handles to the panel's widgets and one shared record, which SetData stores twice: typed in
 * m_Data for Data(), and in m_UIData, the member inherited from the base.
 */
#pragma once
// A login panel with no behaviour: it keeps its record and logs its id when created.

#include "UI_LoginData.h"

#include "framework/UIPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

class UI_Login : public UIPanel {
public:
    static inline const std::string NAME = "UI_Login";

    engine::Handle<engine::ui::InputField> InputField_Username;
    engine::Handle<engine::ui::InputField> InputField_Password;
    engine::Handle<engine::ui::Button> Button_Login;
    engine::Handle<engine::ui::Text> Text_Infomation;

    const std::shared_ptr<UI_LoginData>& Data() const { return m_Data; }
    void SetData(std::shared_ptr<UI_LoginData> data)
    {
        // The copy has to come before the move; the other way round m_Data would receive an
        // emptied pointer.
        m_Data = data;
        m_UIData = std::move(data);
    }

    void OnInit(std::shared_ptr<IUIData> uiData) override;
    void OnClose() override { }
    void ClearUIComponents() override;

private:
    std::shared_ptr<UI_LoginData> m_Data;
};
