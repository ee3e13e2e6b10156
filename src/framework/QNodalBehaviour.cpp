/*
 * Runs a behaviour from creation to destruction: it connects to the message centre, registers
 * handlers, tracks named conditions and waits for other managers. Registrations are kept in a
 * private table as well as in the centre, so that destruction can remove them. Sends go out under
 * the manager's id. The condition methods share one recursive lock; the event and waiting tables
 * are used without it.
 */
#include "QNodalBehaviour.h"

#include "QMgrBehaviour.h"

#include "engine/Node.h"

#include <algorithm>

void QNodalBehaviour::Awake()
{
    m_MsgCenter = QMsgCenter::Instance();
    // The tables are cleared before the hooks run, because OnAwake, InitInternalCondition and
    // InitRegisterEvents may fill them.
    m_ListWaitingManagerID.clear();
    m_DictInternalCondition.clear();
    ClearTrackedLoads();
    RegisterEvent<&QNodalBehaviour::OnLanguageEvent>(QEventIDLocalization::OnSystemLanguageChanged);
    OnAwake();
    InitInternalCondition();
    InitRegisterEvents();
}

// A live handle is used as it is. One that is gone or about to be destroyed is replaced by the
// current instance; if there is none, a centre awaiting destruction is still returned and only a
// gone one gives null.
IQMsgCenter* QNodalBehaviour::MsgCenter()
{
    QMsgCenter* centre = m_MsgCenter.Get();
    if (!centre || centre->IsDestroyPending()) {
        QMsgCenter* current = QMsgCenter::Instance();
        if (current)
            m_MsgCenter = current;
        else if (!centre)
            return nullptr;
        centre = m_MsgCenter.Get();
    }
    return centre;
}

void QNodalBehaviour::OnDestroy()
{
    CancelAllLoadingRequest();
    // The hook runs while the handlers are still registered, so it can still send and receive
    // events.
    OnBeforeDestroy();
    UnRegisterAllEvent();
}

void QNodalBehaviour::Show()
{
    GetNode()->SetActive(true);
    OnShow();
}

void QNodalBehaviour::Hide()
{
    OnHide();
    GetNode()->SetActive(false);
}

void QNodalBehaviour::OnLanguageEvent(int, QMsg* msg)
{
    if (!msg)
        return;
    if (auto* language = msg->Body.As<LanguageId>())
        OnSystemLanguageChanged(*language);
    else if (auto* number = msg->Body.As<int>())
        OnSystemLanguageChanged(static_cast<LanguageId>(*number));
    else
        ClassExtention::IsNull<LanguageId>(nullptr);
}

// idName is for the error text here, memberName for the centre's own duplicate warning.
bool QNodalBehaviour::RegisterEventNamed(int id, const OnEvent& handler, const std::string& idName,
                                         std::string_view memberName)
{
    // The private table is keyed by uint16_t, so a larger id would be cut: 65541 would land on key
    // 5.
    if (id < 0 || id > 0xFFFF) {
        engine::LogError("Event id out of range: " + idName, GetName());
        return false;
    }
    IQMsgCenter* centre = MsgCenter();
    if (!centre) {
        engine::LogError("QMsgCenter is null!", GetName());
        return false;
    }
    if (!mPrivateEventIds.emplace(uint16_t(id), handler).second) {
        engine::LogError("An item with the same key has already been added. Key: " + std::to_string(id), GetName());
        return false;
    }
    centre->RegisterEventInt(id, handler, memberName);
    return true;
}

void QNodalBehaviour::UnRegisterEventInt(int id, const OnEvent& handler)
{
    // Only the handler this behaviour registered for the id is forgotten; another one leaves the
    // entry (and the registered handler) in place so it is still removed on destroy.
    auto it = mPrivateEventIds.find(uint16_t(id));
    if (it != mPrivateEventIds.end() && it->second == handler)
        mPrivateEventIds.erase(it);
    if (IQMsgCenter* centre = MsgCenter())
        centre->UnRegisterEventInt(id, handler);
}

void QNodalBehaviour::UnRegisterAllEvent()
{
    // Takes the stored handle instead of calling MsgCenter(), so destruction does not connect to a
    // new centre, which would hold none of these handlers.
    IQMsgCenter* centre = m_MsgCenter.Get();
    if (!centre)
        return;
    for (const auto& [id, handler] : mPrivateEventIds)
        centre->UnRegisterEventInt(id, handler);
}

void QNodalBehaviour::SendEventNamed(int id, QBody body, std::string_view memberName)
{
    QMgrBehaviour* manager = Manager();
    IQMsgCenter* centre = MsgCenter();
    if (!manager || !centre) {
        engine::LogError("Send event failed! " + (memberName.empty() ? std::to_string(id) : std::string(memberName)),
                         GetName());
        return;
    }
    centre->SendEventInt(id, std::move(body), manager->ManagerId());
}

void QNodalBehaviour::AddInternalCondition(const std::string& name, bool isRequired)
{
    std::lock_guard<std::recursive_mutex> lock(m_ConditionLock);
    if (InternalConditionData* c = m_DictInternalCondition.get(name)) {
        // Adding a known name starts it over as unfinished, with its data dropped.
        c->status = false;
        c->data.Reset();
        c->isRequired = isRequired;
        return;
    }
    m_DictInternalCondition.insert(name, InternalConditionData(name, false, {}, isRequired));
}

void QNodalBehaviour::RemoveInternalCondition(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_ConditionLock);
    m_DictInternalCondition.erase(name);
}

void QNodalBehaviour::OnInternalConditionFinished(const std::string& name, bool status, QBody data)
{
    FinishInternalCondition(name, status, std::move(data));
}

void QNodalBehaviour::FinishInternalCondition(const std::string& name, bool status, QBody data)
{
    // The lock is recursive because CheckInternalConditions takes it again, and the hook runs with
    // it held and may call the condition methods.
    std::lock_guard<std::recursive_mutex> lock(m_ConditionLock);
    InternalConditionData* c = m_DictInternalCondition.get(name);
    if (!c) {
        engine::LogError("Internal condition " + name + " is not found!");
        return;
    }
    c->status = status;
    c->data = std::move(data);
    if (!status)
        engine::LogError("Failed to finish internal condition! " + name, GetName());
    // The hook runs on every finish that leaves the required conditions met. With A required and B
    // optional, A finishing calls it, and B finishing later calls it again.
    if (CheckInternalConditions())
        OnAllInternalConditionsFinished(m_DictInternalCondition);
}

bool QNodalBehaviour::CheckInternalConditions()
{
    std::lock_guard<std::recursive_mutex> lock(m_ConditionLock);
    // Optional conditions never block, and an empty table counts as finished.
    return std::none_of(m_DictInternalCondition.begin(), m_DictInternalCondition.end(),
                        [](const auto& p) { return p.second.isRequired && !p.second.status; });
}

void QNodalBehaviour::ResetAllInternalConditions()
{
    std::lock_guard<std::recursive_mutex> lock(m_ConditionLock);
    for (auto& [name, c] : m_DictInternalCondition) {
        c.status = false;
        c.data.Reset();
    }
}

const InternalConditionData* QNodalBehaviour::GetInternalCondition(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_ConditionLock);
    return m_DictInternalCondition.get(name);
}

void QNodalBehaviour::AddWaitingManagerID(int managerID)
{
    if (std::find(m_ListWaitingManagerID.begin(), m_ListWaitingManagerID.end(), managerID) !=
        m_ListWaitingManagerID.end()) {
        Log::I("AddWaitingAnotherManager managerID " + std::to_string(managerID) + " is exist.");
        return;
    }
    m_ListWaitingManagerID.push_back(managerID);
}

void QNodalBehaviour::OnInitAnotherManager(WaitingManagerData* data)
{
    if (ClassExtention::IsNull<WaitingManagerData>(data))
        return;
    // A receiver of -1 addresses everyone; otherwise only a behaviour whose manager has that id
    // goes on.
    if (data->receiverMgrID != -1) {
        QMgrBehaviour* manager = Manager();
        if (!manager || data->receiverMgrID != manager->ManagerId())
            return;
    }
    auto it = std::find(m_ListWaitingManagerID.begin(), m_ListWaitingManagerID.end(), data->senderMgrID);
    if (it != m_ListWaitingManagerID.end()) {
        // A failed report also ends the wait; the failure is only logged.
        m_ListWaitingManagerID.erase(it);
        if (!data->bSuccess)
            engine::LogError("Init manager config failed! " + std::to_string(data->senderMgrID));
    }
    // Waiting for 3 and 7, a report from 3 leaves 7, and the report from 7 calls the hook. An
    // accepted report that finds the list already empty calls it as well.
    if (m_ListWaitingManagerID.empty())
        OnInitAllOtherManagers();
}

void QNodalBehaviour::ReportInitFinished(bool success, int receiverMgrID)
{
    QMgrBehaviour* manager = Manager();
    if (!manager) {
        engine::LogError("Send event failed! " + std::string(ToString(QEventID::OnInitAnotherManager)), GetName());
        return;
    }
    std::shared_ptr<WaitingManagerData> data = WaitingManagerData::Allocate(manager->ManagerId(), success, receiverMgrID);
    // The pointer is copied into the body, not moved, since the recycle below still needs it.
    SendEvent(QEventID::OnInitAnotherManager, data);
    WaitingManagerData::Recycle2Cache(data);
}
