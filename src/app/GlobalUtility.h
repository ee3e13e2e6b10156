#pragma once
// Shared operations of the domain views: lit material modes, colours from configuration texts,
// measure words of component counts, and record copies.

#include "QueryBridgeBimSchemeData.h"

#include "engine/render/RenderTypes.h"

#include <memory>
#include <string>
#include <type_traits>

namespace engine {
class Material;
}

namespace app {

class GlobalUtility {
public:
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
