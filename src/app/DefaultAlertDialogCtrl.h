#pragma once
// Numbers each dialog request (1, 2, 3, ...), sends it to the host as reply 10300 with its JSON,
// and hands the host's answer ("<id>#@<result>") to the request's action. Dialogs stay pending
// until answered or Reset; they may be answered in any order.

#include "AlertDiaglogCmd.h"
#include "CommandText.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class DefaultAlertDialogCtrl {
public:
    class AlertDialogItem : public JsonBodyRecord {
    public:
        int msgID = 0;
        std::string msgTitle;
        std::string msgContent;
        std::string confirmBtnTxt;
        std::string cancelBtnTxt;
        std::function<void(int)> AlertDialogCallback;

        nlohmann::ordered_json ToJson() const override;
    };

    // send: how the reply reaches the host (the root object's event sending).
    explicit DefaultAlertDialogCtrl(std::function<void(std::shared_ptr<AlertDialogItem>)> send);

    void OpenAlertDialog(const AlertDiaglogCmd& cmd);
    void OnAlertDialogCallback(const std::string& data);
    void Reset() { m_MsgDic.clear(); }

    size_t PendingCount() const { return m_MsgDic.size(); }
    bool IsPending(int id) const { return m_MsgDic.count(id) > 0; }

private:
    std::function<void(std::shared_ptr<AlertDialogItem>)> m_Send;
    std::map<int, std::shared_ptr<AlertDialogItem>> m_MsgDic;
    int m_msgIDTemp = 0;
};
