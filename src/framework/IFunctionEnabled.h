#pragma once
// A switchable feature: visible only when both initialised and enabled. A switch made before the
// feature is initialised takes effect when it is.

class IFunctionEnabled {
public:
    virtual ~IFunctionEnabled() = default;
    virtual bool bInit() const = 0;
    virtual void bInit(bool value) = 0;
    virtual bool bEnabled() const = 0;
    virtual void bEnabled(bool value) = 0;
    virtual void OnEnabled() = 0;
    virtual void OnDisabled() = 0;
    virtual void OnClosed() = 0;
};
