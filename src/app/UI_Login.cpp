#include "UI_Login.h"

#include "framework/Log.h"

void UI_Login::OnInit(std::shared_ptr<IUIData> uiData)
{
    auto data = std::dynamic_pointer_cast<UI_LoginData>(uiData);
    if (!data)
        return; // opened without its record: not supported, nothing to keep
    SetData(data);
    Log::I(std::to_string(data->id));
}

void UI_Login::ClearUIComponents()
{
    InputField_Username.Reset();
    InputField_Password.Reset();
    Button_Login.Reset();
    Text_Infomation.Reset();
}
