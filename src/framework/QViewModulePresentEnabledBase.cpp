/*
 * Holds back the enabled and disabled hooks until the present is initialised: before that bEnabled
 * only stores the wish, and bInit(true) then runs the hook that matches it.
 */
#include "QViewModulePresentEnabledBase.h"

void QViewModulePresentEnabledBase::bInit(bool value)
{
    m_bInit = value;
    if (!value)
        return;
    if (m_bEnabled)
        OnEnabled();
    else
        OnDisabled();
}

void QViewModulePresentEnabledBase::bEnabled(bool value)
{
    if (m_bInit) {
        if (value)
            OnEnabled();
        else
            OnDisabled();
    }
    m_bEnabled = value;
}

void QViewModulePresentEnabledBase::CloseViewModulePresent()
{
    OnDisabled();
    OnClosed();
    bInit(false);
}
