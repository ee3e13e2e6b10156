/*
 * Clones a warning marker for each listed exception whose building is placed and files it under
 * the building id. Refresh just adds, and m_ShownExceptions lets lists from the module overlap
 * without doubling markers. The visibility flag outlives the markers: a toggle applies it to those
 * that exist, Refresh to those made later. Entering the editor mode or closing removes the markers
 * and the memory of them.
 */
#include "GISBuildingExceptionPresent.h"

#include "UI_BuildingException.h"

#include "app/APICommandData.h"

#include "framework/XCommonUtility.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/World.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <charconv>

void GISBuildingExceptionPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    RegisterEvent<&GISBuildingExceptionPresent::EnterBuildingEditorMode>(QEventID::EnterBuildingEditorMode);
    RegisterEvent<&GISBuildingExceptionPresent::ToggleBuildingExceptionState>(QEventID::ToggleBuildingExceptionState);
    if (onInitFinished)
        onInitFinished({});
}

void GISBuildingExceptionPresent::Refresh(QBody body)
{
    const GISBuildingExceptionPresentData* data = body.As<GISBuildingExceptionPresentData>();
    engine::Node* templ = data ? data->WarningUITemplet.Get() : nullptr;
    if (!data || !data->BuildingDic || !templ)
        return;
    for (const auto& exception : data->BuildingExceptionList) {
        auto building = data->BuildingDic->find(exception.BuildingID);
        if (building == data->BuildingDic->end())
            continue;
        engine::Node* target = building->second.BuildingTarget.Get();
        if (!target)
            continue;
        // An id is recorded only once its marker exists, so an exception skipped above for a
        // missing building or node gets another chance at the next refresh.
        std::vector<int>& shown = m_ShownExceptions[exception.BuildingID];
        if (std::find(shown.begin(), shown.end(), exception.ExceptionID) != shown.end())
            continue;
        float distanceScale = 1.0f, heightScale = 3.0f;
        if (data->UIParamDic)
            if (const UIGroupParam* param = data->UIParamDic->get(exception.BuildingBimName)) {
                distanceScale = param->warning_distance_scale;
                heightScale = param->warning_height_scale;
            }
        const engine::Bounds& bounds = building->second.BuildingBounds;
        // The length of the half-size vector is the radius of a sphere around the box: extents (3,
        // 4, 12) give 13.
        const float r = glm::length(bounds.extents);
        const float height = bounds.Size().y;
        engine::Node* marker = engine::Instantiate(*templ, nullptr, false);
        marker->SetActive(true);
        marker->SetPosition(target->GetPosition() + target->Up() * height * heightScale);
        // The child is placed from the building, not from the marker root. With height 10, r 13
        // and both default scales, the root sits 30 above the building's position, the child 20
        // above it and 6.5 to the marker's right.
        if (marker->ChildCount() > 0)
            marker->GetChild(0)->SetPosition(
                target->GetPosition() + target->Up() * height * 2.0f + marker->Right() * (r / 2.0f * distanceScale));
        if (!m_IsShow)
            marker->SetActive(false);
        // Filed before the panel is bound, so a marker without a panel is still toggled and
        // removed.
        m_WarningDic[exception.BuildingID].push_back(engine::Handle<engine::Node>(marker));
        shown.push_back(exception.ExceptionID);
        auto* panel = XCommonUtility::BindComponentAutomatically<UI_BuildingException>(marker);
        if (!panel)
            continue;
        panel->Initialize();
        const int id = exception.BuildingID;
        engine::Handle<GISBuildingExceptionPresent> self(this);
        panel->SetWarningBtnClick([self, id] {
            if (GISBuildingExceptionPresent* present = self.Get())
                present->SendEvent(QEventID::SendCommand,
                    QBody(APICommandData::Allocate(APICommand::SendBuildingExceptionMsg, QBody(id))));
        });
    }
}

void GISBuildingExceptionPresent::RemoveAllMarkers()
{
    for (auto& [id, markers] : m_WarningDic)
        for (const engine::Handle<engine::Node>& marker : markers)
            if (engine::Node* node = marker.Get())
                GetWorld().Destroy(node);
    // Both maps go together; ids left in m_ShownExceptions would keep Refresh from drawing these
    // exceptions again.
    m_WarningDic.clear();
    m_ShownExceptions.clear();
}

void GISBuildingExceptionPresent::EnterBuildingEditorMode(int, QMsg*) { RemoveAllMarkers(); }

void GISBuildingExceptionPresent::ToggleBuildingExceptionState(int, QMsg* msg)
{
    int value = 0;
    if (const int* number = msg ? msg->Body.As<int>() : nullptr) {
        value = *number;
    } else if (const std::string* text = msg ? msg->Body.As<std::string>() : nullptr) {
        // The number must fill the whole text: "1" is taken, while "1x" is ignored and leaves the
        // flag as it was.
        const char* end = text->data() + text->size();
        if (std::from_chars(text->data(), end, value).ptr != end)
            return;
    } else {
        return;
    }
    // The value 1 shows the markers; other numbers hide them.
    m_IsShow = value == 1;
    for (auto& [id, markers] : m_WarningDic)
        for (const engine::Handle<engine::Node>& marker : markers)
            if (engine::Node* node = marker.Get())
                node->SetActive(m_IsShow);
}

void GISBuildingExceptionPresent::CloseViewModulePresent()
{
    UnRegisterEvent<&GISBuildingExceptionPresent::EnterBuildingEditorMode>(QEventID::EnterBuildingEditorMode);
    UnRegisterEvent<&GISBuildingExceptionPresent::ToggleBuildingExceptionState>(QEventID::ToggleBuildingExceptionState);
    RemoveAllMarkers();
}
