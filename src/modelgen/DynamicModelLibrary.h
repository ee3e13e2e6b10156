#pragma once
// Curves and sweeps of drawn paths: one quadratic Bezier control per polyline segment with
// automatic corner curving, sampling, a uniform Catmull-Rom path, and sweeping a cross-section
// template along that path into a capped, textured mesh that can be refreshed in place. Stateless.

#include "MeshPlus.h"
#include "TempletObjectBase.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {
class Material;
class Mesh;
}

namespace Corvid::DynamicSpwanModel {

using Corvid::TempletObjectBase;

enum class CurveModel { NORMAL = 0, LASTONESIDE = 1, NEXTONESIDE = 2, BOTHSIDE = 3 };

class DynamicModelLibrary {
public:
    enum class TextureType { Tile = 0, Texture = 1 };

    // The parsed template; copies share the arrays.
    class MeshTemplet {
    public:
        MeshTemplet(std::shared_ptr<std::vector<glm::vec3>> vertices, std::shared_ptr<std::vector<int>> triangels,
            std::shared_ptr<std::vector<glm::vec3>> normals, std::shared_ptr<std::vector<glm::vec2>> uv);
        std::shared_ptr<std::vector<glm::vec3>> Vertices;
        std::shared_ptr<std::vector<int>> Triangels;
        std::shared_ptr<std::vector<glm::vec3>> Normals;
        std::shared_ptr<std::vector<glm::vec2>> UV;

        std::shared_ptr<engine::Mesh> GetMesh() const;
        std::shared_ptr<engine::Mesh> GetInverseMesh() const;
        void DebugVertices() const;
        static std::vector<int> InverseTriangle(std::span<const int> triangles);
        static std::vector<glm::vec3> InverseNormal(std::span<const glm::vec3> normals);
    };

    // The build's working buffers; copies share them.
    class MeshShell {
    public:
        MeshShell(size_t vCapacity, size_t tCapcity, size_t subCapcity);
        std::shared_ptr<std::vector<glm::vec3>> Vertices;
        std::shared_ptr<std::vector<int>> Triangles;
        std::shared_ptr<std::vector<glm::vec3>> Normals;
        std::shared_ptr<std::vector<glm::vec2>> UV;
        std::shared_ptr<std::vector<std::vector<int>>> SubTriangels;

        void AddVertices(size_t index, const glm::vec3& point) { (*Vertices)[index] = point; }
        void AddNormals(size_t index, const glm::vec3& normal) { (*Normals)[index] = normal; }
        void AddUV(size_t index, const glm::vec2& uv) { (*UV)[index] = uv; }
        void AddTriangles(size_t index, int p0, int p1, int p2);
        void AddSubTriangles(size_t index, std::vector<int> triangles) { (*SubTriangels)[index] = std::move(triangles); }
        MeshPlus GetMesh(const MeshTemplet& meshTemplet, int segment) const;
    };

    using FinishCallback
        = std::function<void(const MeshPlus&, const std::array<std::shared_ptr<engine::Material>, 3>&, const glm::vec2&)>;

    // Curves
    static std::vector<glm::vec3> AutoCaculateBezierCurve(std::span<const glm::vec3> pathList, bool isNeedCure,
        CurveModel model, float checkAnagle, float fixedAngle, const glm::vec3& lastGradient,
        const glm::vec3& nextGradient);
    static void AutoCurveByNormal(
        std::span<const glm::vec3> pathList, std::vector<glm::vec3>& beizerList, float checkAnagle, float fixedAngle);
    static void AutoCurveByOneSide(std::span<const glm::vec3> pathList, std::vector<glm::vec3>& beizerList,
        float checkAnagle, float fixedAngle, bool IsBegainWithStart);
    static void AutoCurveByBothSide(
        std::span<const glm::vec3> pathList, std::vector<glm::vec3>& beizerList, float checkAnagle, float fixedAngle);
    static void CatchStartAndEndGradient(std::span<const glm::vec3> pathList, std::span<const glm::vec3> beizerList,
        glm::vec3& startGradient, glm::vec3& endGradient);
    static std::vector<glm::vec3> TakeSimplesBezierPointList(
        std::span<const glm::vec3> pathList, std::span<const glm::vec3> beizerList, int simpleCount);
    static glm::vec3 LerpSmoothPath(std::span<const glm::vec3> listPath, float t);
    static glm::vec3 LerpSmoothPathTangent(std::span<const glm::vec3> listPath, float t);
    static float GetSmoothPathLength(std::span<const glm::vec3> listPath, int pointCount);
    // The spans of a Catmull-Rom control list (span i uses points i to i + 3) whose shape differs
    // between two lists; all of them when the lengths differ. None when first > last.
    struct SpanRange {
        size_t first = 1;
        size_t last = 0;
        bool Holds(size_t span) const { return span >= first && span <= last; }
    };
    static SpanRange ChangedSpans(std::span<const glm::vec3> before, std::span<const glm::vec3> after);
    // The span holding the parameter t of a control list of controlCount (4 or more) points.
    static size_t SmoothPathSpan(size_t controlCount, float t);
    static std::vector<glm::vec3> GeneratePathControlPoint(std::span<const glm::vec3> listPath);
    static float VectorConversionToSlope(const glm::vec3& dir);
    static glm::vec3 CaculateBeizerNodeByTwoLine(
        float startGradient, float endGradient, const glm::vec3& startPoint, const glm::vec3& endPoint, const glm::vec3& middlePoint);

    // Templates and sweeps
    static MeshTemplet ParseModelTemplet(const TempletObjectBase& modelTemplet);
    // Builds the swept mesh and hands it to finishCallback before returning; refused inputs are
    // logged and build nothing.
    static void DynamicSpwanModel(const TempletObjectBase& TemplteMesh, std::span<const glm::vec3> listPath,
        std::span<const glm::vec3> listPathControl, const FinishCallback& finishCallback, TextureType textrueType,
        int segment);
    // Moves an earlier build's vertices to a new path with the same point count; false (logged) when
    // the record does not fit the path. Only the rings on spans whose control points moved are
    // placed again, with their normals; the result equals placing every ring.
    static bool DynamicSpwanRefreshModel(MeshPlus& refreshMesh, std::span<const glm::vec3> listPath,
        std::span<const glm::vec3> listPathControl, const std::function<void()>& callback);
    static glm::vec3 localToWorld(const glm::vec3& localPos, const glm::vec3& parentPos, const glm::vec3& forward);
    static std::vector<int> GetSubTriangelsList(int verticeCount, const MeshTemplet& meshTemplet, size_t tCapacity);
    static void AddMaskTemplet(const MeshTemplet& meshTemplet, MeshShell& tunnelShell, const glm::vec3& curPosition,
        const glm::vec3& firstGradient, size_t& verticeIndex);
    static void RefreshMaskVertice(std::span<const glm::vec3> pathList, size_t verticesCount,
        std::span<const glm::vec3> templeteVertice, std::span<glm::vec3> refreshVertice, size_t verticeIndex,
        const glm::vec3& firstGradient, const glm::vec3& parentPos);
    // The Euclidean distance, whatever the name says.
    static float CaculateSqrDistance(const glm::vec3& start, const glm::vec3& end);
};

} // namespace Corvid::DynamicSpwanModel
