#pragma once
// The simulation view's terrain present: shows and hides the loaded terrain like the GIS one,
// and on Refresh takes the scene content it draws the terrain for and brings the terrain's mesh
// and collider up to its height field.

#include "QuerySimStructureResponse.h"

#include "gis/StaticTerrainPresent.h"

#include <memory>

class SimStaticTerrainPresent : public StaticTerrainPresent {
public:
    void Refresh(QBody data) override;

    const std::shared_ptr<QuerySimStructureResult>& Result() const { return m_Result; }

private:
    std::shared_ptr<QuerySimStructureResult> m_Result;
};
