/*
 * Rebuilds the line from the current positions of the node's direct children; with no children the
 * line is given an empty list.
 */
#include "AutoCaculateLinePosition.h"

#include "engine/Node.h"
#include "engine/render/LineRenderer.h"

void AutoCaculateLinePosition::RecalcutionLinePoint()
{
    engine::Node* node = GetNode();
    auto* line = node ? node->GetComponent<engine::LineRenderer>() : nullptr;
    if (!line)
        return;
    std::vector<glm::vec3> points;
    for (engine::Node* child : node->Children())
        points.push_back(child->GetPosition());
    line->SetPositions(std::move(points));
}
