#pragma once
// Base of every framework behaviour (managers, views, modules, presents, panels): a component that
// connects to the message centre when created, declares named conditions, registers its handlers
// and removes them when destroyed.

#include "ClassExtention.h"
#include "IXResourceLoader.h"
#include "InternalConditionData.h"
#include "LanguageId.h"
#include "Log.h"
#include "OnEvent.h"
#include "QEventID.h"
#include "QMsgCenter.h"
#include "WaitingManagerData.h"

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

class QMgrBehaviour;

namespace detail {
template <class M>
struct MemberClass;
template <class C, class R, class... A>
struct MemberClass<R (C::*)(A...)> {
    using type = C;
};
} // namespace detail

class QNodalBehaviour : public engine::Component {
public:
    // Creation hooks, in the order the creation steps call them.
    virtual void OnAwake() {}
    virtual void InitRegisterEvents() {}
    virtual void OnSystemLanguageChanged(LanguageId) {}
    void OnDestroy() override;
    virtual void OnBeforeDestroy() {}
    // The behaviour's manager: a manager itself, a view's or module's registered manager.
    virtual QMgrBehaviour* Manager() = 0;
    virtual void Show();
    virtual void OnShow() {}
    virtual void Hide();
    virtual void OnHide() {}

    // Sends with the manager's id as sender; without a manager nothing is sent.
    template <class TId>
    void SendEvent(TId id, QBody body = {})
    {
        SendEventNamed(ToEventInt(id), std::move(body), IdNameView(id));
    }

    virtual void OnInitAllOtherManagers() {}
    virtual void InitInternalCondition() {}
    virtual void OnInternalConditionFinished(const std::string& name, bool status, QBody data = {});
    virtual void OnAllInternalConditionsFinished(InternalConditionMap&) {}

    // Tracked asset loads through the resource facade: a load leaves the list when it finishes,
    // before the caller's action runs; a destroyed behaviour's loads are cancelled and its
    // actions are not called. None (logged) without a facade.
    using LoadingRequest = IXResourceLoader::Request;
    using LoadingPriority = IXResourceLoader::Priority;
    virtual LoadingRequest LoadPrefabAsync(const std::string& assetName, std::function<void(engine::Node*)> onLoaded,
                                           IXResourceLoader::Action onFailed,
                                           LoadingPriority priority = LoadingPriority{0});
    virtual LoadingRequest LoadJsonAsync(const std::string& assetName, std::function<void(const std::string&)> onLoaded,
                                         IXResourceLoader::Action onFailed,
                                         LoadingPriority priority = LoadingPriority{0});
    virtual LoadingRequest LoadSceneAsync(const std::string& assetName, IXResourceLoader::Action onLoaded,
                                          IXResourceLoader::Action onFailed, bool isAdditive,
                                          LoadingPriority priority = LoadingPriority{0});
    virtual LoadingRequest LoadLuaAsync(const std::string& assetName,
                                        std::function<void(const std::vector<uint8_t>&)> onLoaded,
                                        IXResourceLoader::Action onFailed,
                                        LoadingPriority priority = LoadingPriority{0});
    // Only a load this behaviour tracks is cancelled.
    virtual void CancelLoadingRequest(const LoadingRequest& request);
    LoadingRequest LoadScriptableObjectAsync(const std::string& assetName,
                                             std::function<void(std::shared_ptr<services::DataAsset>)> onLoaded,
                                             IXResourceLoader::Action onFailed,
                                             LoadingPriority priority = LoadingPriority{0});
    void CancelAllLoadingRequest();
    // The loads still running: those the loader dropped without a callback are left out.
    const std::vector<LoadingRequest>& TrackedLoadingRequests() const;

    // Events. A behaviour registers each id at most once; a second registration is refused with
    // an error and registers nothing.
    template <class TId>
    bool RegisterEvent(TId id, const OnEvent& handler)
    {
        return RegisterEventNamed(ToEventInt(id), handler, EventIdName(id), IdNameView(id));
    }
    // RegisterEvent<&MyManager::OnSomething>(QEventID::Something)
    template <auto Method, class TId>
    bool RegisterEvent(TId id)
    {
        using C = typename detail::MemberClass<decltype(Method)>::type;
        return RegisterEvent(id, OnEvent::Bind<Method>(static_cast<C*>(this)));
    }
    template <class TId>
    void UnRegisterEvent(TId id, const OnEvent& handler)
    {
        UnRegisterEventInt(ToEventInt(id), handler);
    }
    template <auto Method, class TId>
    void UnRegisterEvent(TId id)
    {
        using C = typename detail::MemberClass<decltype(Method)>::type;
        UnRegisterEvent(id, OnEvent::Bind<Method>(static_cast<C*>(this)));
    }
    void UnRegisterAllEvent();
    bool HasPrivateEvent(int id) const { return mPrivateEventIds.count(uint16_t(id)) > 0; }

    // Internal conditions
    void AddInternalCondition(const std::string& name, bool isRequired);
    void RemoveInternalCondition(const std::string& name);
    bool CheckInternalConditions();
    void ResetAllInternalConditions();
    const InternalConditionData* GetInternalCondition(const std::string& name);

    // Manager handshake
    void AddWaitingManagerID(int managerID);
    void OnInitAnotherManager(WaitingManagerData* data);
    const std::vector<int>& WaitingManagerIDs() const { return m_ListWaitingManagerID; }
    // Reports the end of this behaviour's set-up with event 4004 and gives the record back after
    // the send, so every receiver of the dispatch reads it intact.
    void ReportInitFinished(bool success, int receiverMgrID = -1);

protected:
    void Awake() override;
    // The centre, reconnecting when the one it connected to was destroyed.
    IQMsgCenter* MsgCenter();
    // The base's condition step; views call it before passing the condition on.
    void FinishInternalCondition(const std::string& name, bool status, QBody data);
    std::recursive_mutex& ConditionLock() { return m_ConditionLock; }
    // The condition table itself, for subclasses that replace the finish step (views).
    InternalConditionMap& InternalConditionDict() { return m_DictInternalCondition; }

private:
    template <class TId>
    static std::string_view IdNameView(TId id)
    {
        if constexpr (std::is_enum_v<TId>)
            return ToString(id);
        else
            return {};
    }
    void OnLanguageEvent(int eventId, QMsg* msg);
    bool RegisterEventNamed(int id, const OnEvent& handler, const std::string& idName, std::string_view memberName);
    void UnRegisterEventInt(int id, const OnEvent& handler);
    void SendEventNamed(int id, QBody body, std::string_view memberName);

    std::map<uint16_t, OnEvent> mPrivateEventIds;
    engine::Handle<QMsgCenter> m_MsgCenter;
    std::vector<int> m_ListWaitingManagerID;
    InternalConditionMap m_DictInternalCondition;
    std::recursive_mutex m_ConditionLock;
    // Swept of dropped loads when read and whenever it has doubled, so many loads stay linear.
    mutable std::vector<LoadingRequest> m_ListXLoadingRequest;
    // Where each tracked load sits in the list, so a finished one leaves in constant time.
    mutable std::unordered_map<const void*, size_t> m_LoadIndex;
    size_t m_LoadSweepSize = 16;

    template <class TStart, class... TActions>
    LoadingRequest TrackLoad(const std::string& assetName, TStart start, TActions... actions);
    void UntrackLoad(const void* request);
    void ClearTrackedLoads();
    void SweepDroppedLoads() const;
};
