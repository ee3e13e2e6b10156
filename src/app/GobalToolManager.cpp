#include "GobalToolManager.h"

#include "APICommandData.h"

#include "framework/ClassExtention.h"
#include "framework/Keystone.h"
#include "framework/QMsg.h"

void GobalToolManager::OnAwake()
{
    m_AlertDialogCtrl = std::make_unique<DefaultAlertDialogCtrl>([](std::shared_ptr<DefaultAlertDialogCtrl::AlertDialogItem> item) {
        if (Keystone* root = Keystone::Instance())
            root->SendEvent(QEventID::SendCommand,
                QBody(APICommandData::Allocate(APICommand::OpenDefaultAlertDialog, QBody(std::move(item)))));
    });
}

void GobalToolManager::InitRegisterEvents()
{
    RegisterEvent<&GobalToolManager::OnOpenDefaultAlertDialogCmd>(QEventID::OpenDefaultAlertDialogCmd);
    RegisterEvent<&GobalToolManager::OnDefaultAlertDialogCmd>(QEventID::OnDefaultAlertDialogCmd);
}

void GobalToolManager::OnOpenDefaultAlertDialogCmd(int, QMsg* msg)
{
    auto* cmd = msg ? msg->Body.As<AlertDiaglogCmd>() : nullptr;
    if (ClassExtention::IsNull<AlertDiaglogCmd>(cmd))
        return;
    m_AlertDialogCtrl->OpenAlertDialog(*cmd);
}

void GobalToolManager::OnDefaultAlertDialogCmd(int, QMsg* msg)
{
    auto* text = msg ? msg->Body.As<std::string>() : nullptr;
    if (ClassExtention::IsNull<std::string>(text))
        return;
    m_AlertDialogCtrl->OnAlertDialogCallback(*text);
}
