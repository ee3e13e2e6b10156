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

protected:
    // The switching rules every switchable base shares, over its own two flags.
    void ApplyInit(bool& init, bool enabled, bool value)
    {
        init = value;
        if (value)
            enabled ? OnEnabled() : OnDisabled();
    }
    void ApplyEnabled(bool init, bool& enabled, bool value)
    {
        if (init)
            value ? OnEnabled() : OnDisabled();
        enabled = value;
    }
    // Switches off and closes; bEnabled keeps its value for the next opening.
    void SwitchOffAndClose()
    {
        OnDisabled();
        OnClosed();
        bInit(false);
    }
};
