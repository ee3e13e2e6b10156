#pragma once
// Shared operations of the domain views: lit material modes, colours from configuration texts,
// measure words of component counts, and record copies.

#include "QueryBridgeBimSchemeData.h"

#include "engine/render/RenderTypes.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class LineRenderer;
class Material;
class Node;
}

namespace app {

// A cut of a path: the index of the path point that starts the segment holding the cut, and the
// cut's position.
struct SplitPoint {
    SplitPoint() = default;
    SplitPoint(int index, const glm::vec3& position)
        : index(index)
        , position(position)
    {
    }
    int index = 0;
    glm::vec3 position { 0.0f };
};

class GlobalUtility {
public:
    // Chainage texts: "<km>+<m>" -> km * 1000 + m. Not exactly two parts: -1 with "Piles Error! ";
    // an unreadable kilometre part gives 0, an unreadable metre part km * 1000.
    static float PileStr2Num(std::string_view pile);
    static double PileStr2NumDouble(std::string_view pile);
    static std::string Number2PileStr(std::string_view prefix, float pile);

    // Positions along paths; a node as a path is the world positions of its direct children.
    static glm::vec3 GetPilePosition(const engine::Node* parent, float pile, float interval, int& index, float startPile);
    static glm::vec3 GetPilePositionByDistance(
        const std::vector<glm::vec3>& listPosition, float pile, int& index, float startPile);
    static glm::vec3 GetPilePositionByDistance(const engine::Node* parent, float distance, int& index);
    static std::vector<float> GetPathLengthSplit(const std::vector<glm::vec3>& listPath);
    static std::vector<float> GetPathLengthSplit(const engine::Node* parent);
    static bool IsPileWithinRange(float pile, float startPile, float endPile);
    static bool AreEqual(float value1, float value2);
    static std::vector<glm::vec3> ChildPositions(const engine::Node* parent);

    // Cuts a polyline into consecutive pieces at the split points (the list is changed in place);
    // none when a split index is outside the path.
    static std::optional<std::vector<std::vector<glm::vec3>>> SplitPath(
        const engine::Node* parent, std::vector<SplitPoint>& listSplitPoint);
    static std::optional<std::vector<std::vector<glm::vec3>>> SplitPath(
        const std::vector<glm::vec3>& listPath, std::vector<SplitPoint>& listSplitPoint);
    // Puts the line's node at the points' centroid and the points into the line; with
    // bCreateCollider, one capsule per segment under the line's node. No points: nothing changes.
    static engine::LineRenderer* SetLineRenderer(
        engine::LineRenderer* lineRenderer, const std::vector<glm::vec3>& listPathSplit, bool bCreateCollider);
    static float StraightLineEquationByX(const glm::vec2& startPoint, const glm::vec2& endPoint, float x);
    static float StraightLineEquationByY(const glm::vec2& startPoint, const glm::vec2& endPoint, float y);

    // Half to even at precision decimals, in single precision.
    static float Round(float value, int precision);
    static float Round(std::string_view valueStr, int precision);
    // The short form of a single-precision number: at most 7 significant digits, never an exponent.
    static std::string FloatToString(float value);
    static std::string GetFraction(const std::string& str, int num);
    static std::string IntDateToString(int date, std::string_view split);
    // Dates as "y-m-d" texts compared field by field; a field reads as its leading digits.
    static int CompareDateValue(std::string_view firstDate, std::string_view secondDate);

    // surfaceType 0 opaque, else transparent with blendMode 0 alpha, 1 additive, 2 multiply,
    // 3 premultiplied; renderQueue -1 picks 2000 or 3000. A null material is left alone.
    static void ChangePipeMaterialMode(engine::Material* material, int surfaceType, int blendMode, int renderQueue);
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; anything else gives opaque white.
    static engine::Color HexToRgb(const std::string& hexColor);
    static std::string SetColorToRichText(const std::string& colorStr, const std::string& content);
    static std::string GetBridgeMemberUnit(BridgeUnitType type);
    static void AssignBridgeTypeUnit(QueryBridgeBimSchemeData* data);
    static std::string GetStructureMemberUnit(StructureUnitType type);
    static void AssignStructureTypeUnit(QueryStructureBimSchemeData* data);

    // A deep copy: records are value types here, so copying one copies everything it holds;
    // a shared record is copied into a new one, and a null one stays null.
    template <class T> static T DeepCopyByReflect(const T& obj) { return obj; }
    template <class T> static std::shared_ptr<T> DeepCopyByReflect(const std::shared_ptr<T>& obj)
    {
        return obj ? std::make_shared<T>(DeepCopyByReflect(*obj)) : nullptr;
    }
};

} // namespace app
