#pragma once
// The manager of tools shared by every scene (id 18000): the host-drawn alert dialogs. It takes
// dialog requests (event 18000) and the host's answers (event 18001, from command 10300).

#include "DefaultAlertDialogCtrl.h"

#include "framework/QMgrBehaviour.h"

#include <memory>

class GobalToolManager : public QMgrBehaviour {
public:
    int ManagerId() const override { return 18000; }
    DefaultAlertDialogCtrl* AlertDialogCtrl() const { return m_AlertDialogCtrl.get(); }

protected:
    void OnAwake() override;
    void InitRegisterEvents() override;

private:
    void OnOpenDefaultAlertDialogCmd(int eventId, QMsg* msg);
    void OnDefaultAlertDialogCmd(int eventId, QMsg* msg);

    std::unique_ptr<DefaultAlertDialogCtrl> m_AlertDialogCtrl;
};
