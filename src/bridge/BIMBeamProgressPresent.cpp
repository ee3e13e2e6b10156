/*
 * Places the beam models of a loaded yard once the config, the yard model and the piece answer
 * have all arrived. One pass puts pieces in production on their beds, and a second stacks stored
 * pieces on storage beds. Both passes build a model name from the piece and hand it to LoadBeam,
 * whose callback parents the finished model and records it in m_DictBeamModel. That map is shared
 * with pending loads and with the event sent at the end, so it is emptied in place and not
 * replaced. Reset must run before a new layout adds beams.
 */
#include "BIMBeamProgressPresent.h"

#include "BeamYardRoots.h"
#include "BridgeUnitTypeNames.h"

#include "app/InternalConditionType.h"

#include "services/AssetName.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <glm/gtc/quaternion.hpp>

#include <unordered_map>
#include <utility>

namespace {


// The member name of the component type whose display name the piece names.
bool ResolveUnitTypeName(const std::string& typeCN, std::string& member)
{
    // The text must match a known Chinese type name; any other text gives no value and the piece
    // gets no model name.
    std::optional<BridgeUnitType_CN> type = ParseBridgeUnitType_CN(typeCN);
    if (!type)
        return false;
    member = std::string(app::ToString(ToBridgeUnitType(*type)));
    // A type without a member name counts as a failure too, so that no model name starts with a
    // bare underscore.
    return !member.empty();
}

} // namespace

void BIMBeamProgressPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    AddInternalCondition(InternalConditionType::BIM_CONFIG_LOADED, true);
    AddInternalCondition(InternalConditionType::MODEL_LOAD_SUCCESS, true);
    AddInternalCondition(InternalConditionType::BIM_BEAM_PROGRESS_DATA, true);
    if (onInitFinished)
        onInitFinished(QBody());
}

// The status goes in as its number: a piece whose type resolves to YZL, with position Z, length 30
// and status Pouring, gives YZL_Z_30_3. The same beam therefore has a different prefab at each
// stage.
bool BIMBeamProgressPresent::GetBeamModelName(const QueryWisdomBeamPieceInfoResult& piece, std::string& name)
{
    std::string type;
    if (!ResolveUnitTypeName(piece.daily_progress_info_type, type)) {
        engine::LogError("Can not parse BridgeUnitType_CN " + piece.daily_progress_info_type);
        return false;
    }
    name = type + "_" + std::string(ToString(piece.wisdom_beam_piece_position)) + "_"
        + piece.daily_progress_info_length + "_" + std::to_string(int(piece.wisdom_beam_piece_status));
    return true;
}

// Stores all handles even when the search fails, so the caller must check the result before using
// a root.
bool BIMBeamProgressPresent::InitModelRoot(engine::Node* model)
{
    m_ModelRoot = engine::Handle<engine::Node>(model);
    BeamYardRoots roots;
    const bool found = roots.Find(model);
    m_ManufactureRoot_SteelBinding = roots.steelBinding;
    m_ManufactureRoot_Normal = roots.normal;
    m_SprayRoot = roots.spray;
    m_StoreRoot_25 = roots.store25;
    m_StoreRoot_30 = roots.store30;
    return found;
}

// Shows the storage root for one beam length and hides the other, since the yard stores a single
// length at a time. The match is on exact text: "25" or "30". Any other length leaves both roots
// as they were and gives null, as does a matching root that no longer exists.
engine::Node* BIMBeamProgressPresent::SwitchStoreRoot(const std::string& length)
{
    engine::Node* store25 = m_StoreRoot_25.Get();
    engine::Node* store30 = m_StoreRoot_30.Get();
    if (length == "25") {
        if (store25)
            store25->SetActive(true);
        if (store30)
            store30->SetActive(false);
        return store25;
    }
    if (length == "30") {
        if (store25)
            store25->SetActive(false);
        if (store30)
            store30->SetActive(true);
        return store30;
    }
    engine::LogError("No store root found with target length! " + length);
    return nullptr;
}

// Gives the height of one storage layer. An unknown length falls back to the 30 height, but the
// layout doesn't get that far with one, because SwitchStoreRoot has refused it before.
float BIMBeamProgressPresent::GetBeamModelHeight(const std::string& length) const
{
    if (length == "25")
        return BEAM_25_HEIGHT;
    if (length == "30")
        return BEAM_30_HEIGHT;
    engine::LogError("No height found with target length! " + length);
    return BEAM_30_HEIGHT;
}

// The group is the name of a child of the spray root. The layout passes the casting bed's number,
// so the two must be spelled alike.
void BIMBeamProgressPresent::SetSprayEnabled(const std::string& group, bool enabled)
{
    auto* effects = m_DictSprayPS.get(group);
    if (!effects) {
        engine::LogError("Can not find spray! " + group);
        return;
    }
    for (const auto& effect : *effects) {
        if (engine::ParticleSystem* ps = effect.Get()) {
            if (enabled)
                ps->Play();
            else
                ps->Stop();
        }
    }
}

// Takes the beams of the last layout away but keeps the yard model and the spray table, so a new
// layout can follow at once.
void BIMBeamProgressPresent::Reset()
{
    // Beams of an earlier layout still loading must not land in this one.
    CancelAllLoadingRequest();
    for (const auto& [model, piece] : *m_DictBeamModel)
        if (engine::Node* node = model.Get())
            GetWorld().Destroy(node);
    // Emptied and not replaced: load callbacks and the receiver of SetBeamObjectData work with
    // this same map object.
    m_DictBeamModel->clear();
    for (auto& [group, effects] : m_DictSprayPS)
        for (const auto& effect : effects)
            if (engine::ParticleSystem* ps = effect.Get())
                ps->Stop();
}

// Reset comes first because it still needs the spray table and the beam map. The yard model is
// destroyed here as well, after which all root handles are dropped.
void BIMBeamProgressPresent::CloseViewModulePresent()
{
    Reset();
    m_DictSprayPS.clear();
    if (engine::Node* model = m_ModelRootObj.Get())
        GetWorld().Destroy(model);
    m_ModelRootObj = {};
    m_ModelRoot = {};
    m_ManufactureRoot_SteelBinding = {};
    m_ManufactureRoot_Normal = {};
    m_SprayRoot = {};
    m_StoreRoot_25 = {};
    m_StoreRoot_30 = {};
}

void BIMBeamProgressPresent::LoadBeam(
    const std::string& name, Piece piece, engine::Node* bed, std::optional<glm::vec3> position)
{
    // The name is built from file texts: only a plain name reaches the loader.
    if (!services::IsPlainAssetName(name)) {
        engine::LogError("Beam model name is not a plain file name! " + piece->daily_progress_info_serial);
        return;
    }
    // The callback may run after this object or the bed is gone, so it holds handles to both and
    // checks them. The map is captured as a shared pointer.
    LoadPrefabAsync(
        name,
        [self = engine::Handle<BIMBeamProgressPresent>(this), models = m_DictBeamModel, piece = std::move(piece),
            bed = engine::Handle<engine::Node>(bed), position](engine::Node* model) {
            if (!self || !model)
                return;
            if (engine::Node* target = bed.Get()) {
                if (position) {
                    // Parent first, then pose: the rotation is relative to the bed, while the
                    // position is a world position computed by the layout.
                    model->SetParent(target, true);
                    model->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
                    model->SetPosition(*position);
                } else {
                    model->SetParent(target, false);
                }
            }
            // Recorded even when the bed has vanished, so that Reset can still find the model and
            // destroy it.
            models->insert(model, *piece);
        },
        nullptr);
}

// False means the type gave no model name. A name that LoadBeam refuses is merely logged there,
// and the result is still true, so the layout goes on.
bool BIMBeamProgressPresent::LoadProductionBeam(Piece piece, engine::Node* bed)
{
    std::string name;
    if (!GetBeamModelName(*piece, name))
        return false;
    // The name is built before this line because the piece is moved away here.
    LoadBeam(name, std::move(piece), bed, std::nullopt);
    return true;
}

bool BIMBeamProgressPresent::LoadStoredBeam(Piece piece, engine::Node* bed, const glm::vec3& position)
{
    std::string name;
    if (!GetBeamModelName(*piece, name))
        return false;
    LoadBeam(name, std::move(piece), bed, position);
    return true;
}

void BIMBeamProgressPresent::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    auto* configCondition = conditions.get(InternalConditionType::BIM_CONFIG_LOADED);
    auto* modelCondition = conditions.get(InternalConditionType::MODEL_LOAD_SUCCESS);
    auto* dataCondition = conditions.get(InternalConditionType::BIM_BEAM_PROGRESS_DATA);
    if (!configCondition || !modelCondition || !dataCondition)
        return;
    m_Config = configCondition->data.Share<BIMBeamConfig>();
    auto* model = modelCondition->data.As<engine::Handle<engine::Node>>();
    std::shared_ptr<QueryWisdomBeamPieceInfoResponse> response
        = dataCondition->data.Share<QueryWisdomBeamPieceInfoResponse>();
    if (!model || !model->Get() || !response)
        return;
    // Kept before the roots are searched, so that closing destroys the yard model even if the
    // search fails.
    m_ModelRootObj = *model;

    if (!InitModelRoot(m_ModelRootObj.Get()))
        return;
    // Rebuilt from the new model, since the handles of an earlier one point at its own effects.
    m_DictSprayPS.clear();
    for (engine::Node* group : m_SprayRoot->Children()) {
        std::vector<engine::Handle<engine::ParticleSystem>> effects;
        for (engine::ParticleSystem* ps : group->GetComponentsInChildren<engine::ParticleSystem>(true))
            effects.emplace_back(ps);
        m_DictSprayPS.insert(group->GetName(), std::move(effects));
    }
    // Together with Reset this runs before the empty check, so an empty answer leaves a bare yard
    // with the 30 storage root showing.
    SwitchStoreRoot("30");
    Reset();
    const std::vector<QueryWisdomBeamPieceInfoResult>& pieces = response->result;
    if (pieces.empty())
        return;

    // Pieces in production, on their binding or casting beds.
    for (const QueryWisdomBeamPieceInfoResult& piece : pieces) {
        const int status = int(piece.wisdom_beam_piece_status);
        // None has no bed, and stored pieces wait for the second pass.
        if (status == int(BeamState::None) || status == int(BeamState::Store))
            continue;
        engine::Node* bed = nullptr;
        std::string bedNumber = piece.daily_progress_info_bz_num;
        if (status == int(BeamState::SteelBinding)) {
            bed = m_ManufactureRoot_SteelBinding->FindChild(piece.daily_progress_info_bz_num);
        } else if (status >= int(BeamState::TemplateInstallation) && status <= int(BeamState::Grouting)) {
            // Statuses 2 to 6 stand on casting beds, which are looked up by lm number and not by
            // bz number.
            bedNumber = piece.daily_progress_info_lm_num;
            bed = m_ManufactureRoot_Normal->FindChild(piece.daily_progress_info_lm_num);
        } else {
            // Reached for example by Setup (8). The bed stays null, so the piece is skipped below.
            engine::LogError("Beam status error! " + piece.daily_progress_info_serial);
        }
        if (!bed) {
            engine::LogError("Can not find bed number : " + bedNumber);
            continue;
        }
        if (status == int(BeamState::Maintaining))
            SetSprayEnabled(piece.daily_progress_info_lm_num, true);
        // The aliasing shared pointer refers to this piece but owns the whole response. A piece
        // without a model name ends the layout here, before the storage pass and the event.
        if (!LoadProductionBeam(Piece(response, &piece), bed))
            return;
    }

    // Stored pieces grouped by storage bed, beds in order of first occurrence.
    std::vector<std::pair<std::string, std::vector<const QueryWisdomBeamPieceInfoResult*>>> groups;
    std::unordered_map<std::string, size_t> groupIndex;
    for (const QueryWisdomBeamPieceInfoResult& piece : pieces) {
        if (piece.wisdom_beam_piece_status != BeamState::Store)
            continue;
        // The map gives each bed's index in groups. Beds 3, 1, 3 give two groups: bed 3 with the
        // first and third piece, and bed 1 with the second.
        auto [it, added] = groupIndex.try_emplace(piece.daily_progress_info_cl_num, groups.size());
        if (added)
            groups.emplace_back(piece.daily_progress_info_cl_num, std::vector<const QueryWisdomBeamPieceInfoResult*> {});
        groups[it->second].second.push_back(&piece);
    }

    // Null entries never reach the answer, so the first piece is the first real one.
    const std::string storeLength = pieces.front().daily_progress_info_length;
    // The first piece sets the length whatever its status; the early return above ensures that
    // there is one.
    engine::Node* storeRoot = SwitchStoreRoot(storeLength);
    if (!storeRoot)
        return;
    for (const auto& [bedNumber, group] : groups) {
        if (group.empty())
            continue;
        engine::Node* bed = storeRoot->FindChild(bedNumber);
        if (!bed) {
            engine::LogError("Can not find store bed number : " + bedNumber);
            continue;
        }
        const glm::vec3 right = bed->Right();
        // The 3 is the number of gaps between four beams, so it must follow STORE_BEAM_ROW_COUNT.
        // The first beam lies 5.1 to the left of the bed's centre, and the row is centred at -5.1,
        // -1.7, 1.7 and 5.1.
        const glm::vec3 start = bed->GetPosition() - right * (STORE_BEAM_WIDTH * 3.0f * 0.5f);
        int k = 0;
        for (const QueryWisdomBeamPieceInfoResult* piece : group) {
            if (piece->daily_progress_info_length != storeLength) {
                engine::LogError("Store beam " + piece->daily_progress_info_serial + " length "
                    + piece->daily_progress_info_length + " is not same with current beam field store length "
                    + storeLength + "!");
                continue;
            }
            // Fills a row of four, then starts the next layer: k = 5 gives slot 1 on layer 1,
            // which for length 30 is raised by 1.623418.
            const int slot = k % STORE_BEAM_ROW_COUNT;
            const int layer = k / STORE_BEAM_ROW_COUNT;
            const float layerOffset = GetBeamModelHeight(piece->daily_progress_info_length) * float(layer);
            const glm::vec3 position
                = start + right * (float(slot) * STORE_BEAM_WIDTH) + glm::vec3(0.0f, layerOffset, 0.0f);
            if (!LoadStoredBeam(Piece(response, piece), bed, position))
                return;
            // Counts placed beams, so a piece skipped for its length leaves no gap in the stack.
            ++k;
        }
    }
    // Loads may still be running now; their models appear in the shared map as they arrive.
    SendEvent(QEventID::SetBeamObjectData, QBody(m_DictBeamModel));
}
