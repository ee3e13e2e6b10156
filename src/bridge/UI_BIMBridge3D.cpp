/*
 * Rebuilds a world-space label from one sub-project's progress record. Refresh clears the old
 * items, adds one item of three rows for each component type with a non-zero total, then moves the
 * node and keeps the record. The kept record is what a language change feeds back into Refresh.
 */
#include "UI_BIMBridge3D.h"

#include "app/GlobalUtility.h"
#include "app/LocalizedText.h"

#include "framework/XCommonUtility.h"

#include "engine/ClassFields.h"
#include "engine/ClassRegistry.h"
#include "engine/Node.h"

void UI_BIMBridge3D::ClearUIComponents()
{
    // The base drops its own handles; once m_Data is empty too, a later language change makes
    // Refresh return at once.
    UI_BIMSummary3D::ClearUIComponents();
    m_Data.reset();
}

std::string UI_BIMBridge3D::Row(const std::string& label, float amount, const std::string& unit)
{
    return label + "\t：" + app::GlobalUtility::FloatToString(app::GlobalUtility::Round(amount, 3)) + "\t" + unit;
}

void UI_BIMBridge3D::Refresh(const std::shared_ptr<UI_BIMBridge3DData>& uiData)
{
    if (!uiData)
        return;
    Reset();
    engine::Node* node = GetNode();
    // Replaces the 0.008 scale set by the base OnInit; the name resolves to this class's 0.05.
    node->SetLocalScale(DEFAULT_SCALE);
    // The billboard comes with the GIS classes; without them the label keeps its pose.
    if (const engine::ClassInfo* billboard = engine::ClassRegistry::Instance().Find("BillBoard"))
        if (engine::Component* component = XCommonUtility::GetOrAddComponent(*node, *billboard))
            engine::ClassFields::Instance().Read(*billboard, *component,
                nlohmann::json { { "alphaDistanceThreshold", uiData->locationData.distance } }, "UI_BIMBridge3D");
    for (const app::QueryBridgeBimSchemeData& detail : uiData->result.details) {
        if (detail.total_num == 0.0f)
            continue;
        const std::string unit = GetText(detail.rate_daily_progress_detail_unit);
        const std::string type = GetText(detail.bridge_component_type_string);
        // Reaching the total counts as finished: with a total of 10, 10 or 12 done is finished and
        // 9 is not. AddSummary runs the callback before it returns, so capturing locals by
        // reference holds.
        AddSummary(detail.total_num <= detail.rate_daily_progress_detail_num, [&](engine::Node* content) {
            AddContent(Row(type, detail.total_num, unit), content);
            AddContent(Row(GetText("实际"), detail.rate_daily_progress_detail_num, unit), content);
            AddContent(Row(GetText("剩余"), detail.not_finished, unit), content);
        });
    }
    node->SetPosition(uiData->locationData.position);
    // On a language change uiData refers to m_Data itself, so emptying m_Data earlier in this
    // method would empty the argument too.
    m_Data = uiData;
}
