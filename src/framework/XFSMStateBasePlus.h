#pragma once
// A state with build-step bookkeeping that announces every entry (event 9058) and exit (9059)
// through the root object. The event body is a pooled record that is cleared and reused as soon
// as the send returns: receivers copy what they keep.

#include "Keystone.h"
#include "Log.h"
#include "QEventID.h"
#include "XFSM.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

template <class T> struct XFSMSBuildingData {
    T StatueCode {};
    QBody StatueParam;
};

template <class T> class XFSMStateBasePlus : public XFSMStateBase<T> {
public:
    using BuildingData = XFSMSBuildingData<T>;
    // (index, animationIndex, stepCount, animationStepCount, buildID, stepName, state)
    using JumpStepCallback = std::function<void(int, int, int, int, int, std::string, T)>;

    static constexpr size_t PoolSize = 10;

    explicit XFSMStateBasePlus(T t)
        : XFSMStateBase<T>(t)
    {
        for (size_t i = 0; i < PoolSize; ++i)
            m_XFSMSDataPool.push_back(std::make_shared<BuildingData>());
    }

    // Both set the count (they do not add).
    void AddAnimationCount(int num) { m_AnimationCount = num; }
    void AddBuildStepCount(int num) { m_BuildStepCount = num; }
    void SetBuildID(int buildID) { m_BuildID = buildID; }
    void SetJumpSetpCallback(JumpStepCallback callback) { StepCallback = std::move(callback); }

    std::shared_ptr<BuildingData> GetDataFormPool()
    {
        if (m_XFSMSDataPool.empty())
            return std::make_shared<BuildingData>();
        std::shared_ptr<BuildingData> data = std::move(m_XFSMSDataPool.front());
        m_XFSMSDataPool.pop_front();
        return data;
    }
    // Kept while the pool holds fewer than PoolSize records, cleared; otherwise dropped.
    void RecycleDataIntoPool(std::shared_ptr<BuildingData> data)
    {
        if (!data || m_XFSMSDataPool.size() >= PoolSize)
            return;
        data->StatueParam.Reset();
        m_XFSMSDataPool.push_back(std::move(data));
    }
    size_t PoolCount() const { return m_XFSMSDataPool.size(); }

    void OnEnterState(const QBody& param) override
    {
        Log::I("OnEnterState :" + xfsm_detail::MemberName(this->State()));
        Announce(QEventID::EnterBuildingStatus, param);
    }

    void OnExitState(const QBody& param) override
    {
        Log::I("OnExitState :" + xfsm_detail::MemberName(this->State()));
        Announce(QEventID::ExitBuildingStatus, param);
        m_StepIndex = 0;
        m_AnimationIndex = -1;
    }

    int StepIndex() const { return m_StepIndex; }
    int AnimationIndex() const { return m_AnimationIndex; }
    int BuildStepCount() const { return m_BuildStepCount; }
    int AnimationCount() const { return m_AnimationCount; }
    int BuildID() const { return m_BuildID; }

    JumpStepCallback StepCallback;

protected:
    int m_StepIndex = 0;
    int m_AnimationIndex = -1;
    int m_BuildStepCount = 0;
    int m_AnimationCount = 0;
    int m_BuildID = 0;
    std::deque<std::shared_ptr<BuildingData>> m_XFSMSDataPool;

private:
    void Announce(QEventID id, const QBody& param)
    {
        std::shared_ptr<BuildingData> data = GetDataFormPool();
        data->StatueCode = this->State();
        data->StatueParam = param;
        if (Keystone* root = Keystone::Instance())
            root->SendEvent(id, data);
        RecycleDataIntoPool(std::move(data));
    }
};
