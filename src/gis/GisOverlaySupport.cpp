/*
 * Small stateless helpers that turn loosely typed condition data into scene nodes and prepare
 * nodes and camera flights. Data typically passes from a condition's body to the model root and
 * then to a child named by a tag; the lookups answer null when a step has nothing to give.
 */
#include "GisOverlaySupport.h"

#include "BillBoard.h"

#include "services/camera/CameraControllerData.h"
#include "services/streaming/DynamicSceneManager.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace GisOverlaySupport {

// The result points at the condition's own data rather than a copy, so it must not outlive that
// data.
const QBody* ConditionData(InternalConditionMap& conditions, const char* name)
{
    const InternalConditionData* data = conditions.get(std::string(name));
    return data ? &data->data : nullptr;
}

engine::Node* FindModelRoot(const GisConfig* config, const QBody* streaming)
{
    using Trellis::Runtime::DynamicSceneManager;
    // A null config, a missing list and an empty list all end as an empty name, which skips the
    // lookup. The log line then ends without a name, which tells this case from a named root that
    // was not found.
    const std::string name = config && config->assetName && !config->assetName->empty() ? config->assetName->front() : "";
    const auto* manager = streaming ? streaming->As<engine::Handle<DynamicSceneManager>>() : nullptr;
    engine::Node* root = manager && manager->Get() && !name.empty() ? manager->Get()->GetRootObject(name) : nullptr;
    if (!root)
        engine::LogError("Model root obj is not found! " + name);
    return root;
}

engine::Node* FindPathObject(const engine::Node* root, const std::string& tag)
{
    // "a/b", "." and ".." are refused before the lookup, so tag text cannot act as a path.
    if (!root || tag.empty() || tag.find('/') != std::string::npos || tag == "." || tag == "..")
        return nullptr;
    return root->FindChild(tag);
}

void AddBillBoard(engine::Node* node, float alphaDistanceThreshold)
{
    if (!node)
        return;
    BillBoard* billboard = node->GetComponent<BillBoard>();
    if (!billboard)
        billboard = node->AddComponent<BillBoard>();
    // Zero or less leaves the value as it is, even on a reused billboard: 50 followed by 0 stays
    // 50.
    if (alphaDistanceThreshold > 0.0f)
        billboard->alphaDistanceThreshold = alphaDistanceThreshold;
}

std::shared_ptr<CameraAnimationData> FlightTo(const BIMLocationData& target)
{
    auto data = std::make_shared<CameraAnimationData>();
    data->position = target.position;
    data->rotation = target.rotation;
    data->distance = target.distance;
    data->bSaveData = false;
    return data;
}

} // namespace GisOverlaySupport
