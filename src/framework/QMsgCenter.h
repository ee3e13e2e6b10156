#pragma once
// The one message centre: handlers register for event ids, and a send is dispatched synchronously,
// in registration order, before it returns. It lives on the node "[Event]/QMsgCenter".

#include "QBody.h"
#include "QEventSystem.h"
#include "QMsg.h"
#include "Singleton.h"

#include "engine/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class IQMsgCenter {
public:
    virtual ~IQMsgCenter() = default;
    virtual bool RegisterEventInt(int id, const OnEvent& handler, std::string_view idName) = 0;
    virtual void UnRegisterEventInt(int id, const OnEvent& handler) = 0;
    virtual void SendEventInt(int id, QBody&& body, int managerID) = 0;

    // Any id form: a member of the id enumerations, int or uint16.
    template <class TId>
    bool RegisterEvent(TId id, const OnEvent& handler)
    {
        return RegisterEventInt(ToEventInt(id), handler, EventIdNameView(id));
    }
    template <class TId>
    void UnRegisterEvent(TId id, const OnEvent& handler)
    {
        UnRegisterEventInt(ToEventInt(id), handler);
    }
    template <class TId>
    void SendEvent(TId id, QBody body, int managerID)
    {
        SendEventInt(ToEventInt(id), std::move(body), managerID);
    }

private:
    // Member names are static; plain numbers get their digits when the warning is written.
    template <class TId>
    static std::string_view EventIdNameView(TId id)
    {
        if constexpr (std::is_enum_v<TId>)
            return ToString(id);
        else
            return {};
    }
};

class QMsgCenter : public engine::Component, public IQMsgCenter {
public:
    static constexpr std::string_view mPathInHierarchy = "[Event]/QMsgCenter";

    QMsgCenter();
    static QMsgCenter* Instance() { return NodalSingletonProperty<QMsgCenter>::Instance(); }
    static void Dispose() { NodalSingletonProperty<QMsgCenter>::Dispose(); }
    void OnSingletonInit() {}

    bool RegisterEventInt(int id, const OnEvent& handler, std::string_view idName) final;
    void UnRegisterEventInt(int id, const OnEvent& handler) final;
    void SendEventInt(int id, QBody&& body, int managerID) final;

    QEventSystem& EventSystem() { return *mEventSystem; }

protected:
    void Awake() override;

private:
    const std::string& SendFailedText(int id);

    std::shared_ptr<QEventSystem> mEventSystem;
    static constexpr size_t kMaxSendFailedTexts = 256;
    std::unordered_map<int, std::string> m_SendFailedTexts;
    std::string m_SendFailedScratch;
};
