/*
 * Keeps geology warnings by id and places a marker on the tunnel path for each. Enabling only
 * sends a request; the answer replaces the whole table, while a single added record joins it, and
 * both then run the placement pass. The marker prefab loads separately, so records may arrive
 * before it: the pass waits for initialisation and on each run handles just the entries that have
 * no marker. A camera move looks up the entry by id and sends its flight as an event.
 */
#include "GISExceptionPresent.h"

#include "GisOverlaySupport.h"

#include "app/APICommandData.h"
#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"
#include "app/PostUrlResponses.h"

#include "framework/ClassExtention.h"
#include "framework/JsonRecord.h"
#include "framework/QEventID.h"
#include "framework/XCommonUtility.h"

#include "services/camera/CameraControllerData.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"

void GISExceptionPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    m_DictExceptionLocationData.clear();
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
    AddInternalCondition(InternalConditionType::DYNAMIC_SCENE_LOADED, true);
    RegisterEvent<&GISExceptionPresent::ShowGisException>(QEventID::ShowGisException);
    RegisterEvent<&GISExceptionPresent::OnGisExceptionLoaded>(QEventID::OnGisExceptionLoaded);
    RegisterEvent<&GISExceptionPresent::AddGisException>(QEventID::AddGisException);
    RegisterEvent<&GISExceptionPresent::MoveCameraToGisException>(QEventID::MoveCameraToGisException);
    if (onInitFinished)
        onInitFinished({});
}

void GISExceptionPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    const QBody* config = GisOverlaySupport::ConditionData(conditions, InternalConditionType::BIM_CONFIG_LOADED);
    m_Config = config ? config->Share<GisConfig>() : nullptr;
    engine::Node* root = GisOverlaySupport::FindModelRoot(
        m_Config.get(), GisOverlaySupport::ConditionData(conditions, InternalConditionType::DYNAMIC_SCENE_LOADED));
    // Without a model root the template is not requested and the present is not initialised here,
    // so no markers are placed.
    if (!root)
        return;
    m_ModelRoot = root;
    engine::Handle<GISExceptionPresent> self(this);
    LoadPrefabAsync(
        UI_Exception::NAME,
        [self](engine::Node* model) {
            GISExceptionPresent* present = self.Get();
            if (!present || !model)
                return;
            XCommonUtility::BindComponentAutomatically<UI_Exception>(model);
            // The template itself stays hidden; PlacementPass shows each copy after moving it into
            // place.
            model->SetActive(false);
            float ratio = present->m_Config ? present->m_Config->gisTunnelScaleRatio : 1.0f;
            // A ratio of 0 would shrink the template, and with it every copy, to nothing, so 1 is
            // used and the size stays as it was.
            if (ratio == 0.0f) {
                engine::LogError("Gis tunnel scale ratio can not be 0! Fixed to 1.");
                ratio = 1.0f;
            }
            model->SetLocalScale(model->GetLocalScale() * ratio);
            // Stored before the flag is set, since the flag is what lets PlacementPass go on to
            // copy the template.
            present->m_Template = model;
            present->bInit(true);
        },
        [] { engine::LogError(std::string("Load prefab failed! ") + UI_Exception::NAME); });
}

void GISExceptionPresent::Refresh(QBody) { PlacementPass(); }

void GISExceptionPresent::OnEnabled() { SendEvent(QEventID::RequestGisException, QBody()); }

void GISExceptionPresent::OnDisabled()
{
    // Entries still waiting for a marker, or whose marker is already gone, have nothing to
    // destroy.
    for (auto& [id, entry] : m_DictExceptionLocationData)
        if (UI_Exception* marker = entry.panel.Get())
            ObjectExtension::DestroySelf(marker->GetNode());
    m_DictExceptionLocationData.clear();
}

void GISExceptionPresent::OnClosed()
{
    CancelAllLoadingRequest();
    UnRegisterEvent<&GISExceptionPresent::ShowGisException>(QEventID::ShowGisException);
    UnRegisterEvent<&GISExceptionPresent::OnGisExceptionLoaded>(QEventID::OnGisExceptionLoaded);
    UnRegisterEvent<&GISExceptionPresent::AddGisException>(QEventID::AddGisException);
    UnRegisterEvent<&GISExceptionPresent::MoveCameraToGisException>(QEventID::MoveCameraToGisException);
    ObjectExtension::DestroySelf(m_Template.Get());
    m_Template.Reset();
}

void GISExceptionPresent::ShowGisException(int, QMsg* msg)
{
    const int* value = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(value))
        return;
    bEnabled(*value != 0);
}

void GISExceptionPresent::OnGisExceptionLoaded(int, QMsg* msg)
{
    auto answer = msg ? msg->Body.Share<QueryTunnelGeologyPredictSituationInfoResponse>() : nullptr;
    if (ClassExtention::IsNull<QueryTunnelGeologyPredictSituationInfoResponse>(answer.get()))
        return;
    engine::Node* root = m_ModelRoot.Get();
    std::vector<QueryTunnelGeologyPredictSituationInfoResult> valid;
    for (QueryTunnelGeologyPredictSituationInfoResult& record : answer->result) {
        const std::string& tag = record.sub_unit.sub_unit_tag;
        // A record without a tag cannot be tied to a path. It is dropped here, and the log names
        // its unit by id instead.
        if (tag.empty()) {
            engine::LogError("QueryTunnelGeologyPredictSituationInfoResult data is error! "
                + std::to_string(record.sub_unit.sub_unit_id));
            continue;
        }
        if (!GisOverlaySupport::FindPathObject(root, tag)) {
            engine::LogError("Transform is not found! " + tag);
            continue;
        }
        // Moving leaves the old list with emptied records, which is why the whole list is replaced
        // after the loop.
        valid.push_back(std::move(record));
    }
    // This changes the shared answer itself, even when the present is disabled, so other holders
    // see only the records that passed.
    answer->result = std::move(valid);
    // The answer may arrive after the present was disabled again; the table then stays as it is.
    if (!bEnabled())
        return;
    // Called directly to empty the table and remove the old markers while the present stays
    // enabled. Without it, Add would refuse ids that are already listed and keep their old data.
    OnDisabled();
    for (const auto& record : answer->result)
        Add(record);
    PlacementPass();
    SendEvent(QEventID::SendCommand, APICommandData::Allocate(APICommand::ShowGisException, QBody()));
}

void GISExceptionPresent::AddGisException(int, QMsg* msg)
{
    const std::string* text = msg ? msg->Body.As<std::string>() : nullptr;
    if (ClassExtention::IsNull<std::string>(text))
        return;
    QueryTunnelGeologyPredictSituationInfoResult record;
    // Text that does not parse leaves the table unchanged.
    if (!ParseJsonRecord(*text, record))
        return;
    // Stored even while disabled; PlacementPass then returns without placing it.
    Add(record);
    PlacementPass();
}

void GISExceptionPresent::Add(const QueryTunnelGeologyPredictSituationInfoResult& record)
{
    const int id = record.predict_situation.predict_situation_id;
    // The first record for an id stays: a second one is logged and dropped, not merged or used as
    // an update.
    if (m_DictExceptionLocationData.contains(id)) {
        engine::LogError("Gis exception is exists! " + std::to_string(id));
        return;
    }
    BIMExceptionLocationData entry;
    entry.result = record;
    // The entry goes in without a marker or a pose, both of which PlacementPass fills in.
    m_DictExceptionLocationData.insert(id, std::move(entry));
}

void GISExceptionPresent::PlacementPass()
{
    if (!bEnabled() || !bInit())
        return;
    engine::Node* templ = m_Template.Get();
    for (auto& [id, entry] : m_DictExceptionLocationData) {
        // This makes the pass repeatable: placed entries are skipped, while one whose marker has
        // been destroyed gets a new one.
        if (entry.panel.Get())
            continue;
        if (!entry.result)
            return;
        const auto& record = *entry.result;
        engine::Node* path = GisOverlaySupport::FindPathObject(m_ModelRoot.Get(), record.sub_unit.sub_unit_tag);
        if (!path) {
            engine::LogError("Can not find pile root " + record.sub_unit.sub_unit_tag);
            return;
        }
        // The marker stands in the middle of the warning's range: a start of 120 and an end of 180
        // give 150.
        const float pile = (record.predict_situation.predict_situation_start_float
                               + record.predict_situation.predict_situation_end_float)
            * 0.5f;
        // The unit's length is spread evenly over the path's children: from 100 to 500 with 40
        // children gives 10 per child. For a path without children, the index check below rejects
        // any result.
        const float interval = (record.sub_unit.sub_unit_pile_end - record.sub_unit.sub_unit_pile_start)
            / static_cast<float>(path->ChildCount());
        // Starts at -1 so that a lookup which finds no child is caught by the check below.
        int index = -1;
        const glm::vec3 position = app::GlobalUtility::GetPilePosition(
            path, pile, interval, index, record.sub_unit.sub_unit_pile_start);
        if (index < 0 || static_cast<size_t>(index) >= path->ChildCount()) {
            engine::LogError("Pile data is error!");
            return;
        }
        if (!templ)
            return;
        engine::Node* copy = engine::Instantiate(*templ);
        // Placed before it is shown, so that the copy does not appear at the template's position
        // first.
        copy->SetPosition(position);
        copy->SetActive(true);
        auto* marker = XCommonUtility::BindComponentAutomatically<UI_Exception>(copy);
        if (!marker) {
            // OnDisabled reaches copies only through the table, so one without a marker component
            // would stay in the scene if it were not destroyed here.
            ObjectExtension::DestroySelf(copy);
            return;
        }
        marker->Initialize(entry.result, m_Config ? m_Config->tagScaleRatio : 0.0f);
        entry.panel = marker;
        entry.position = position;
        // The marker's node is not turned by this. Rotation and distance stay in the entry, which
        // MoveCameraToGisException hands to FlightTo.
        entry.rotation = glm::vec3(30.0f, 0.0f, 0.0f);
        entry.distance = 400.0f;
    }
}

void GISExceptionPresent::MoveCameraToGisException(int, QMsg* msg)
{
    const int* id = msg ? msg->Body.As<int>() : nullptr;
    if (ClassExtention::IsNull<int>(id))
        return;
    // The id is the predict_situation_id used as the key in Add, not a position in the answer's
    // list.
    const BIMExceptionLocationData* entry = m_DictExceptionLocationData.get(*id);
    if (!entry) {
        engine::LogError("BIMExceptionLocationData is not found! " + std::to_string(*id));
        ClassExtention::IsNull<BIMExceptionLocationData>(nullptr);
        return;
    }
    SendEvent(QEventIDCamera::MoveCameraToPositionZoom, GisOverlaySupport::FlightTo(*entry));
}
