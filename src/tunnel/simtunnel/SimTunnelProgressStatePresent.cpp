/*
 * Keeps one pair of maps across refreshes and hands it to each finished record.
 */
#include "SimTunnelProgressStatePresent.h"

#include "SimTunnelSpwanFinishedData.h"

void SimTunnelProgressStatePresent::PrepareSpwanMaps()
{
    // The maps are emptied, not replaced, because records announced earlier share them.
    if (!m_FaceAreaDistanceDic)
        m_FaceAreaDistanceDic = std::make_shared<TunnelFaceDistanceDict>();
    if (!m_TunnelComponentDic)
        m_TunnelComponentDic = std::make_shared<TunnelComponentDict>();
    m_FaceAreaDistanceDic->clear();
    m_TunnelComponentDic->clear();
}

std::shared_ptr<TunnelSpwanFinishedData> SimTunnelProgressStatePresent::NewSpwanFinishedData(int digMethod) const
{
    // Relies on PrepareSpwanMaps having run, since that creates the maps.
    return std::make_shared<SimTunnelSpwanFinishedData>(digMethod, m_FaceAreaDistanceDic, m_TunnelComponentDic);
}
