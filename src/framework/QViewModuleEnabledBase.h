#pragma once
// A switchable view module: OnEnabled / OnDisabled run only once it is initialised (bInit), and a
// switch made before that takes effect when bInit is set.

#include "IFunctionEnabled.h"
#include "QViewModuleBase.h"

class QViewModuleEnabledBase : public QViewModuleBase, public IFunctionEnabled {
public:
    bool bInit() const override { return m_bInit; }
    // True applies the current switch at once; false only stores.
    void bInit(bool value) override { ApplyInit(m_bInit, m_bEnabled, value); }
    bool bEnabled() const override { return m_bEnabled; }
    // Applied at once (also when unchanged) while initialised; otherwise only stored.
    void bEnabled(bool value) override { ApplyEnabled(m_bInit, m_bEnabled, value); }

    // Switches off and closes; bEnabled keeps its value for the next opening.
    void Dispose() override { SwitchOffAndClose(); }

private:
    bool m_bInit = false;
    bool m_bEnabled = false;
};
