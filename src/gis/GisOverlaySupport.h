#pragma once
// Steps the GIS overlays share: the data of a finished condition, the terrain model's root and the
// path object of a sub-unit under it.

#include "GisConfig.h"

#include "framework/InternalConditionData.h"
#include "framework/QBody.h"

#include <memory>
#include <string>

struct BIMLocationData;
struct CameraAnimationData;

namespace engine {
class Node;
}

namespace GisOverlaySupport {

const QBody* ConditionData(InternalConditionMap& conditions, const char* name);
// The streamed model root named by the configuration's first asset name, from the streaming
// manager in body; none logs "Model root obj is not found! " + name.
engine::Node* FindModelRoot(const GisConfig* config, const QBody* streaming);
// The child of root named exactly tag: a tag is one name, never a path.
engine::Node* FindPathObject(const engine::Node* root, const std::string& tag);
// Adds the GIS billboard to node unless it has one; a fade distance above 0 replaces the default.
void AddBillBoard(engine::Node* node, float alphaDistanceThreshold = 0.0f);
// A camera flight (8004) to target's pose, not saved, in the default time.
std::shared_ptr<CameraAnimationData> FlightTo(const BIMLocationData& target);

} // namespace GisOverlaySupport
