#pragma once
// The GIS camera state while the GIS is closed: does nothing.

#include "XFSMGIS.h"

class StateGISIdle : public XFSMStateBase<XFSMStateGIS> {
public:
    StateGISIdle()
        : XFSMStateBase<XFSMStateGIS>(XFSMStateGIS::Idle)
    {
    }
};
