#pragma once
// A state machine over an enumeration: state objects, an explicit table of allowed moves, and a
// state-changed callback. It has no thread or timer of its own: the owner calls ChangeState when
// asked for a new state and Update once per frame. Main thread only.

#include "QBody.h"

#include "engine/Log.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace xfsm_detail {
// The member's name when the enumeration has a ToString that knows the value, otherwise its number.
template <class TEnum> std::string MemberName(TEnum value)
{
    if constexpr (requires {
                      {
                          ToString(value)
                          } -> std::convertible_to<std::string_view>;
                  }) {
        std::string name(ToString(value)); // owns the text, whatever ToString returns
        if (!name.empty())
            return name;
    }
    return std::to_string(static_cast<long long>(value));
}
} // namespace xfsm_detail

template <class TStateEnum> struct XFSMTranslation {
    TStateEnum fromState {};
    TStateEnum toState {};
    std::function<void(const QBody&)> OnTranslationCallback;
};

template <class TStateEnum> class XFSMStateBase {
public:
    explicit XFSMStateBase(TStateEnum state)
        : m_State(state)
    {
    }
    virtual ~XFSMStateBase() = default;
    XFSMStateBase(const XFSMStateBase&) = delete;
    XFSMStateBase& operator=(const XFSMStateBase&) = delete;

    TStateEnum State() const { return m_State; }
    std::map<TStateEnum, XFSMTranslation<TStateEnum>>& TranslationDict() { return m_TranslationDict; }
    const std::map<TStateEnum, XFSMTranslation<TStateEnum>>& TranslationDict() const { return m_TranslationDict; }

    virtual void OnEnterState(const QBody&) { }
    virtual void OnStayState(const QBody&) { }
    virtual void OnExitState(const QBody&) { }

private:
    TStateEnum m_State;
    std::map<TStateEnum, XFSMTranslation<TStateEnum>> m_TranslationDict;
};

template <class TStateEnum> class XFSM {
public:
    using State = XFSMStateBase<TStateEnum>;
    using OnStateChanged = std::function<void(TStateEnum previous, TStateEnum next)>;

    explicit XFSM(OnStateChanged onStateChanged = {})
        : m_OnStateChanged(std::move(onStateChanged))
    {
    }
    virtual ~XFSM() = default;
    XFSM(const XFSM&) = delete;
    XFSM& operator=(const XFSM&) = delete;

    // A second state object for a value already present is ignored (the first one stays).
    void AddState(std::shared_ptr<State> state)
    {
        if (!state)
            return;
        mStateDict.emplace(state->State(), std::move(state));
    }

    // Stored only when both ends have a state; replaces an earlier move between the same states.
    void AddTransition(TStateEnum fromState, TStateEnum toState, std::function<void(const QBody&)> onStateChagned = {})
    {
        auto from = mStateDict.find(fromState);
        if (from == mStateDict.end() || !mStateDict.count(toState))
            return;
        from->second->TranslationDict()[toState]
            = XFSMTranslation<TStateEnum> { fromState, toState, std::move(onStateChagned) };
    }

    // Exit step, transition callback, state-changed callback, entry step, then the current state
    // is written: the steps all see the old current state. A change asked for from inside one of
    // those steps runs right after this one has finished, from the state this one entered, so the
    // state entered last is always the current one.
    void ChangeState(TStateEnum state, QBody param = {}) { Request({ state, false, std::move(param) }); }

    // Back to the state before the last successful change; needs a move from the current state.
    void ChangeToLastState(QBody param = {}) { Request({ TStateEnum {}, true, std::move(param) }); }

    // The current state's stay step, when it has a state object.
    void Update()
    {
        if (State* current = GetState(mCurState))
            current->OnStayState(QBody());
    }

    TStateEnum CurState() const { return mCurState; }
    TStateEnum LastState() const { return m_LastState; }
    State* GetState(TStateEnum state) const
    {
        auto it = mStateDict.find(state);
        return it == mStateDict.end() ? nullptr : it->second.get();
    }
    // True while a change's steps are running.
    bool IsChanging() const { return m_Changing; }

protected:
    OnStateChanged m_OnStateChanged;
    TStateEnum m_LastState {};
    TStateEnum mCurState {};
    std::map<TStateEnum, std::shared_ptr<State>> mStateDict;

private:
    struct Change {
        TStateEnum target;
        bool toLast;
        QBody param;
    };

    // Reads as expired once the machine is destroyed: a step may destroy the machine that runs it.
    struct LifeToken {
        std::shared_ptr<int> p = std::make_shared<int>(0);
        LifeToken() = default;
        LifeToken(const LifeToken&) {}
        LifeToken& operator=(const LifeToken&) { return *this; }
    };

    void Request(Change change)
    {
        m_Pending.push_back(std::move(change));
        if (m_Changing)
            return;
        m_Changing = true;
        std::weak_ptr<int> life = m_Life.p;
        struct Done {
            bool& flag;
            std::weak_ptr<int>& life;
            ~Done()
            {
                if (!life.expired())
                    flag = false;
            }
        } done { m_Changing, life };
        while (!m_Pending.empty()) {
            Change next = std::move(m_Pending.front());
            m_Pending.pop_front();
            if (!Run(next.toLast ? m_LastState : next.target, next.param, life))
                return;
        }
    }

    // False when a step destroyed the machine: then nothing of it may be touched any more.
    bool Run(TStateEnum state, const QBody& param, const std::weak_ptr<int>& life)
    {
        std::shared_ptr<State> current;
        if (auto it = mStateDict.find(mCurState); it != mStateDict.end())
            current = it->second;
        if (!current) {
            engine::LogError(
                "Can not find current state " + xfsm_detail::MemberName(mCurState) + " from state dictionary!");
            return true;
        }
        auto move = current->TranslationDict().find(state);
        if (move == current->TranslationDict().end()) {
            engine::LogError("Can not find target state " + xfsm_detail::MemberName(state) + " in current state "
                + xfsm_detail::MemberName(mCurState) + " translation!");
            return true;
        }
        // A copy: the steps may replace the transition.
        XFSMTranslation<TStateEnum> translation = move->second;
        std::shared_ptr<State> target;
        if (auto it = mStateDict.find(translation.toState); it != mStateDict.end())
            target = it->second;
        current->OnExitState(param);
        if (life.expired())
            return false;
        if (translation.OnTranslationCallback)
            translation.OnTranslationCallback(param);
        if (life.expired())
            return false;
        if (m_OnStateChanged) {
            OnStateChanged changed = m_OnStateChanged; // the callback may replace itself
            changed(mCurState, translation.toState);
        }
        if (life.expired())
            return false;
        if (target)
            target->OnEnterState(param);
        if (life.expired())
            return false;
        mCurState = translation.toState;
        m_LastState = translation.fromState;
        return true;
    }

    std::deque<Change> m_Pending;
    bool m_Changing = false;
    LifeToken m_Life;
};
