/*
 * Turns the chainage texts of the sub-unit and its schemes into numbers and derives each box's
 * place and depth from them.
 */
#include "BIMTunnelSchemesShowPresent.h"

#include "TunnelSchemeShowPresentData.h"

#include "app/GlobalUtility.h"

#include "framework/ClassExtention.h"

#include "engine/Instantiate.h"

#include <cmath>

void BIMTunnelSchemesShowPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    if (onInitFinished)
        onInitFinished({});
}

void BIMTunnelSchemesShowPresent::Refresh(QBody body)
{
    auto data = body.Share<TunnelSchemeShowPresentData>();
    if (ClassExtention::IsNull<TunnelSchemeShowPresentData>(data))
        return;
    engine::Node* templet = data->SchemeTemplet.Get();
    engine::Node* parent = data->SchemePivot.Get();
    if (ClassExtention::IsNull<engine::Node>(templet, "SchemeTemplet")
        || ClassExtention::IsNull<engine::Node>(parent, "SchemePivot"))
        return;
    const double a = app::GlobalUtility::PileStr2NumDouble(data->TotalStartPile);
    const double b = app::GlobalUtility::PileStr2NumDouble(data->TotalEndPile);
    for (const QueryTunnelSchemeShowResult& scheme : data->SchemesAreaList) {
        const double c = app::GlobalUtility::PileStr2NumDouble(scheme.scheme_pile_start);
        const double d = app::GlobalUtility::PileStr2NumDouble(scheme.scheme_pile_end);
        const double length = std::fabs(c - d);
        engine::Node* box = engine::Instantiate(*templet, parent, false);
        box->SetActive(true);
        box->SetName(std::to_string(scheme.scheme_id));
        // Offset from the sub-unit start to the middle of the scheme, which has to run the same
        // way as the sub-unit. In a sub-unit from 1000 to 1500, a scheme from 1100 to 1160 sits at
        // 100 + 30 = 130; from 1500 down to 1000, one from 1400 to 1340 sits at -100 - 30 = -130.
        const double along = a < b ? c - a + 0.5 * length : c - a - 0.5 * length;
        box->SetLocalPosition({ 0.0f, 0.0f, float(along) });
        const glm::vec3 scale = box->GetLocalScale();
        // Width and height keep the template's scale; the depth fits the range if the template is
        // one unit deep.
        box->SetLocalScale({ scale.x, scale.y, float(length) });
    }
}
