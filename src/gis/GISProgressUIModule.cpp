/*
 * Turns the full-screen event into a stored flag and a command for the host. The flag is written
 * before the command is sent, so a listener that reads GlobalSetting finds the new value. A
 * message without an int body changes nothing and sends nothing.
 */
#include "GISProgressUIModule.h"

#include "app/APICommandData.h"
#include "app/GlobalSetting.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"

void GISProgressUIModule::Initialize()
{
    RegisterEvent<&GISProgressUIModule::SwitchFullScreen>(QEventID::SwitchFullScreen);
}

void GISProgressUIModule::SwitchFullScreen(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    app::GlobalSetting::bFullScreen() = *value;
    SendEvent(QEventID::SendCommand, QBody(APICommandData::Allocate(APICommand::SwitchFullScreen, QBody(*value))));
}
