#pragma once
// Volume settings: components of parameters, each with an override switch. Volume profiles carry
// overridden values; the stack holds one component per type whose values are the defaults with
// every enabled volume's overrides applied, in increasing priority, once per frame.

#include "engine/Component.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

class VolumeParameterBase {
public:
    virtual ~VolumeParameterBase() = default;
    bool overrideState = false;
    virtual void CopyValueFrom(const VolumeParameterBase& other) = 0;
};

template <class T> class VolumeParameter final : public VolumeParameterBase {
public:
    explicit VolumeParameter(T v, bool overridden = false)
        : value(std::move(v))
    {
        overrideState = overridden;
    }
    T value;
    void Override(T v)
    {
        value = std::move(v);
        overrideState = true;
    }
    void CopyValueFrom(const VolumeParameterBase& other) override
    {
        value = static_cast<const VolumeParameter<T>&>(other).value;
    }
    operator const T&() const { return value; }
};

class VolumeComponent {
public:
    VolumeComponent() = default;
    VolumeComponent(const VolumeComponent&) = delete;
    VolumeComponent& operator=(const VolumeComponent&) = delete;
    virtual ~VolumeComponent() = default;

    bool active = true;
    virtual bool IsActive() const { return true; }
    virtual bool IsTileCompatible() const { return true; }
    const std::vector<VolumeParameterBase*>& Parameters() const { return m_Parameters; }

protected:
    // Parameters in declaration order; called once by the derived constructor.
    void AddParameters(std::initializer_list<VolumeParameterBase*> parameters) { m_Parameters = parameters; }

private:
    std::vector<VolumeParameterBase*> m_Parameters;
};

using VolumeFactory = std::function<std::shared_ptr<VolumeComponent>()>;

class VolumeProfile {
public:
    template <class T> T* Add()
    {
        auto& entry = m_Components[typeid(T)];
        if (!entry.component) {
            entry.component = std::make_shared<T>();
            entry.factory = [] { return std::make_shared<T>(); };
        }
        return static_cast<T*>(entry.component.get());
    }
    template <class T> T* Get() const
    {
        auto it = m_Components.find(typeid(T));
        return it == m_Components.end() ? nullptr : static_cast<T*>(it->second.component.get());
    }
    struct Entry {
        std::shared_ptr<VolumeComponent> component;
        VolumeFactory factory;
    };
    const std::map<std::type_index, Entry>& Components() const { return m_Components; }

private:
    std::map<std::type_index, Entry> m_Components;
};

// A global volume in the scene.
class Volume : public Component {
public:
    std::shared_ptr<VolumeProfile> sharedProfile;
    float priority = 0.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class VolumeStack {
public:
    // Makes T part of the stack (types met in any enabled profile join by themselves).
    template <class T> void Register()
    {
        auto& entry = m_Components[typeid(T)];
        if (!entry.component) {
            entry.factory = [] { return std::make_shared<T>(); };
            entry.component = entry.factory();
        }
    }
    // The stack's component of T; none when T is in no profile and was never registered.
    template <class T> std::shared_ptr<T> GetComponent() const
    {
        auto it = m_Components.find(typeid(T));
        return it == m_Components.end() ? nullptr : std::static_pointer_cast<T>(it->second.component);
    }
    void Update(const std::vector<Volume*>& volumes);

private:
    std::map<std::type_index, VolumeProfile::Entry> m_Components;
};

} // namespace engine
