#pragma once
// An event handler: (event id, message). Two handlers are the same handler when they are bound to
// the same object and the same operation; that identity decides duplicates and removal.
//   OnEvent::Bind<&MyManager::OnServerUrl>(this)
//   OnEvent::Make(owner, "tag", [](int id, QMsg* msg) { ... })   // identity: owner and tag

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

class QMsg;

class OnEvent {
public:
    using Function = std::function<void(int, QMsg*)>;

    OnEvent() = default;

    template <auto Method, class C>
    static OnEvent Bind(C* target)
    {
        static_assert(std::is_member_function_pointer_v<decltype(Method)>);
        OnEvent e;
        e.m_Target = target;
        e.m_Thunk = &Thunk<Method, C>;
        static_assert(sizeof(Method) <= sizeof(e.m_Key));
        auto method = Method;
        std::memcpy(e.m_Key, &method, sizeof(method));
        return e;
    }

    // A callable whose identity is (owner, tag): registering it again with the same pair is a
    // duplicate, and unregistering with the same pair removes it.
    static OnEvent Make(const void* owner, std::string tag, Function fn)
    {
        OnEvent e;
        e.m_Target = const_cast<void*>(owner);
        e.m_Function = std::make_shared<Function>(std::move(fn));
        e.m_Tag = std::move(tag);
        e.m_Thunk = &CallFunction;
        return e;
    }

    void operator()(int id, QMsg* msg) const
    {
        if (m_Thunk)
            m_Thunk(*this, id, msg);
    }
    explicit operator bool() const { return m_Thunk != nullptr; }
    const void* Target() const { return m_Target; }

    friend bool operator==(const OnEvent& a, const OnEvent& b)
    {
        return a.m_Target == b.m_Target && a.m_Thunk == b.m_Thunk && std::memcmp(a.m_Key, b.m_Key, sizeof a.m_Key) == 0 &&
               a.m_Tag == b.m_Tag;
    }

private:
    using ThunkFn = void (*)(const OnEvent&, int, QMsg*);

    template <auto Method, class C>
    static void Thunk(const OnEvent& self, int id, QMsg* msg)
    {
        (static_cast<C*>(self.m_Target)->*Method)(id, msg);
    }
    static void CallFunction(const OnEvent& self, int id, QMsg* msg)
    {
        if (*self.m_Function)
            (*self.m_Function)(id, msg);
    }

    void* m_Target = nullptr;
    ThunkFn m_Thunk = nullptr;
    alignas(void*) unsigned char m_Key[16] = {};
    std::shared_ptr<Function> m_Function;
    std::string m_Tag;
};
