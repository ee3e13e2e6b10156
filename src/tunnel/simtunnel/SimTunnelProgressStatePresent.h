#pragma once
// The simulation tunnel's build: the BIM present, except that its two announced maps are made once
// and emptied on each refresh (so an earlier announcement sees the latest build), a segment too
// short to show is skipped without a log line, and 11046 carries a SimTunnelSpwanFinishedData.

#include "tunnel/BIMTunnelProgressStatePresent.h"

class SimTunnelProgressStatePresent : public BIMTunnelProgressStatePresent {
protected:
    void PrepareSpwanMaps() override;
    bool LogsZeroLength() const override { return false; }
    std::shared_ptr<TunnelSpwanFinishedData> NewSpwanFinishedData(int digMethod) const override;
};
