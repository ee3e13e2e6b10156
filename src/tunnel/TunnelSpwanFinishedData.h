#pragma once
// What the tunnel build announces (event 11046): the dig method, each sub-unit's face distance
// from its pivot, and the finished lining-like segments (types 11-15, 22, 23) by sub-unit and type.

#include "TunnelUnitType.h"

#include "framework/OrderedMap.h"
#include "framework/QBody.h"

#include "engine/Object.h"
#include "engine/render/MeshRenderer.h"

#include <memory>

struct TunnelComponentParam {
    engine::Handle<engine::MeshRenderer> CompMeshRender;
    float CompScaleLength = 0.0f;
    bool IsDigForward = true;
    TunnelComponentParam() = default;
    TunnelComponentParam(engine::Handle<engine::MeshRenderer> renderer, float length, bool isDigForward)
        : CompMeshRender(std::move(renderer)), CompScaleLength(length), IsDigForward(isDigForward)
    {
    }
};

using TunnelFaceDistanceDict = OrderedMap<int, float>;
using TunnelComponentDict = OrderedMap<int, OrderedMap<TunnelUnitType_EN, TunnelComponentParam>>;

struct TunnelSpwanFinishedData : QRecord {
    int CurrentDigMethod = int(TunnelDigMethod::SXTJ);
    std::shared_ptr<TunnelFaceDistanceDict> FaceAreaDistanceDic;
    std::shared_ptr<TunnelComponentDict> TunnelComponentDic;
    TunnelSpwanFinishedData(int digMethod, std::shared_ptr<TunnelFaceDistanceDict> faces,
        std::shared_ptr<TunnelComponentDict> components)
        : CurrentDigMethod(digMethod), FaceAreaDistanceDic(std::move(faces)), TunnelComponentDic(std::move(components))
    {
    }
};
