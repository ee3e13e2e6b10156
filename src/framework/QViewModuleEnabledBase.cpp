#include "QViewModuleEnabledBase.h"

void QViewModuleEnabledBase::bInit(bool value)
{
    m_bInit = value;
    if (!value)
        return;
    if (m_bEnabled)
        OnEnabled();
    else
        OnDisabled();
}

void QViewModuleEnabledBase::bEnabled(bool value)
{
    if (m_bInit) {
        if (value)
            OnEnabled();
        else
            OnDisabled();
    }
    m_bEnabled = value;
}

void QViewModuleEnabledBase::Dispose()
{
    OnDisabled();
    OnClosed();
    bInit(false);
}
