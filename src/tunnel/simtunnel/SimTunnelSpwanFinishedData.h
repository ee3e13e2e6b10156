#pragma once
// What the simulation tunnel's build announces with 11046: the BIM record, so every listener of the
// event reads it, with the dig method taken from the dated records.

#include "tunnel/TunnelSpwanFinishedData.h"

struct SimTunnelSpwanFinishedData : TunnelSpwanFinishedData {
    using TunnelSpwanFinishedData::TunnelSpwanFinishedData;
};

using SimTunnelComponentParam = TunnelComponentParam;
