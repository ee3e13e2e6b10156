/*
 * Pairs each dialog sent to the host with the action that waits for its result. OpenAlertDialog
 * files an item under a fresh number and sends it; the answer brings that number back to
 * OnAlertDialogCallback, which takes the item out and runs its action. An answer whose number is
 * unreadable or unknown is logged and leaves the pending dialogs as they are.
 */
#include "DefaultAlertDialogCtrl.h"

#include "engine/Log.h"

nlohmann::ordered_json DefaultAlertDialogCtrl::AlertDialogItem::ToJson() const
{
    nlohmann::ordered_json j;
    j["msgID"] = msgID;
    j["msgTitle"] = msgTitle;
    j["msgContent"] = msgContent;
    j["confirmBtnTxt"] = confirmBtnTxt;
    j["cancelBtnTxt"] = cancelBtnTxt;
    return j;
}

DefaultAlertDialogCtrl::DefaultAlertDialogCtrl(std::function<void(std::shared_ptr<AlertDialogItem>)> send)
    : m_Send(std::move(send))
{
}

void DefaultAlertDialogCtrl::OpenAlertDialog(const AlertDiaglogCmd& cmd)
{
    // Counted up before use, so the first id is 1. Reset does not touch the counter, so a late
    // answer to a cleared dialog cannot reach a newer one.
    int id = ++m_msgIDTemp;
    auto item = std::make_shared<AlertDialogItem>();
    item->msgID = id;
    item->msgTitle = cmd.DialogTitle;
    item->msgContent = cmd.DialogContent;
    item->confirmBtnTxt = cmd.DialogConfirmTxt;
    item->cancelBtnTxt = cmd.DialogCancelTxe;
    item->AlertDialogCallback = cmd.DialogCallback;
    if (m_MsgDic.count(id)) {
        engine::LogError("默认弹窗的ID值已经重复包含:" + std::to_string(id));
        return;
    }
    // Stored before sending, so an answer that arrives during the send already finds its item.
    m_MsgDic[id] = item;
    if (m_Send)
        m_Send(item);
}

void DefaultAlertDialogCtrl::OnAlertDialogCallback(const std::string& data)
{
    std::vector<std::string> pieces = CommandText::Split(data);
    // "3#@1" answers dialog 3 with result 1, while "3" and "3#@1#@" have one and three pieces and
    // are refused.
    if (pieces.size() != 2) {
        engine::LogError("命令解析错误！");
        return;
    }
    if (pieces[0].empty()) {
        engine::LogError("返回的消息ID的值为空!");
        return;
    }
    auto id = CommandText::ParseInt(pieces[0]);
    if (!id) {
        engine::LogError("OnAlertDialogCallback can not parse to int. " + pieces[0]);
        return;
    }
    auto it = m_MsgDic.find(*id);
    if (it == m_MsgDic.end()) {
        engine::LogError("消息管理器中为包含此消息ID值:" + std::to_string(*id));
        return;
    }
    // An empty result is logged but still answers the dialog, with 0; an unreadable one such as
    // "3#@x" returns early and leaves dialog 3 pending.
    int result = 0;
    if (pieces[1].empty()) {
        engine::LogError("返回弹窗结果异常:" + pieces[1]);
    } else {
        auto parsed = CommandText::ParseInt(pieces[1]);
        if (!parsed) {
            engine::LogError("OnAlertDialogCallback can not parse to int. " + pieces[1]);
            return;
        }
        result = *parsed;
    }
    // Removed before the action runs, so an action that opens another dialog or answers again
    // sees the map as it will be.
    std::shared_ptr<AlertDialogItem> item = it->second;
    m_MsgDic.erase(it);
    if (item->AlertDialogCallback)
        item->AlertDialogCallback(result);
    else
        engine::LogError("返回回调函数为空:" + std::to_string(*id));
}
