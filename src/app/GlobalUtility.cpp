/*
 * Turns codes and texts into what the views show: material settings, colours, markup, measure
 * words and escaped JSON text. The colour and unit lookups do not fail on unknown input but fall
 * back to white or to an empty text. The two Assign operations run the matching lookup and store
 * its result in a record. The full-screen flag is the only state kept here, and it is reached
 * through the current world.
 */
#include "GlobalUtility.h"

#include "CommonUtility.h"
#include "GlobalSetting.h"

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/render/Material.h"

#include <cctype>
#include <cstdio>

namespace app {

void GlobalUtility::ChangePipeMaterialMode(engine::Material* material, int surfaceType, int blendMode, int renderQueue)
{
    if (!material)
        return;
    material->SetFloat("_Surface", static_cast<float>(surfaceType));
    // Opaque returns early: blendMode is ignored and "_Blend" keeps its former value. The depth,
    // shadow and keyword settings are all written again because the material may have been
    // transparent before.
    if (surfaceType == 0) {
        material->SetOverrideTag("RenderType", "");
        material->SetInt("_SrcBlend", 1);
        material->SetInt("_DstBlend", 0);
        material->SetInt("_ZWrite", 1);
        material->DisableKeyword("_ALPHAPREMULTIPLY_ON");
        material->SetRenderQueue(renderQueue == -1 ? 2000 : renderQueue);
        material->SetShaderPassEnabled("ShadowCaster", true);
        return;
    }
    material->SetFloat("_Blend", static_cast<float>(blendMode));
    material->SetOverrideTag("RenderType", "Transparent");
    material->SetInt("_ZWrite", 0);
    material->SetRenderQueue(renderQueue == -1 ? 3000 : renderQueue);
    material->SetShaderPassEnabled("ShadowCaster", false);
    // Sets the keyword both ways, since a material keeps its keywords: going from mode 3 to mode 0
    // has to switch premultiplying off again.
    auto blend = [&](int src, int dst, bool premultiply) {
        material->SetInt("_SrcBlend", src);
        material->SetInt("_DstBlend", dst);
        if (premultiply)
            material->EnableKeyword("_ALPHAPREMULTIPLY_ON");
        else
            material->DisableKeyword("_ALPHAPREMULTIPLY_ON");
    };
    switch (blendMode) {
    case 0:
        blend(5, 10, false);
        break;
    case 1:
        blend(1, 1, false);
        break;
    case 2:
        blend(2, 0, false);
        break;
    case 3:
        blend(1, 10, true);
        break;
    // An unknown mode keeps the former blend factors and keyword, although the transparent queue,
    // depth and shadow settings above have already been applied.
    default:
        break;
    }
}

engine::Color GlobalUtility::HexToRgb(const std::string& hexColor)
{
    const engine::Color white = engine::Colors::White;
    if (hexColor.size() < 2 || hexColor[0] != '#')
        return white;
    std::string digits = hexColor.substr(1);
    // Checking all digits first lets the hex lambda below assume a valid digit; it would turn
    // other characters into meaningless numbers.
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return white;
    auto hex = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    // Starting at 1 makes the colour opaque when the text has no alpha digits.
    float channels[4] = { 1, 1, 1, 1 };
    size_t n = digits.size();
    if (n == 3 || n == 4) {
        // Times 17 doubles a digit: F gives 255 and 8 gives 136 (hex 88), so "#F80" equals
        // "#FF8800".
        for (size_t i = 0; i < n; ++i)
            channels[i] = static_cast<float>(hex(digits[i]) * 17) / 255.0f;
    } else if (n == 6 || n == 8) {
        for (size_t i = 0; i < n / 2; ++i)
            channels[i] = static_cast<float>(hex(digits[2 * i]) * 16 + hex(digits[2 * i + 1])) / 255.0f;
    } else
        return white;
    return { channels[0], channels[1], channels[2], channels[3] };
}

// colorStr comes without "#", which is added here; content is inserted unchanged.
std::string GlobalUtility::SetColorToRichText(const std::string& colorStr, const std::string& content)
{
    return "<color=#" + colorStr + ">" + content + "</color>";
}

std::string GlobalUtility::GetBridgeMemberUnit(BridgeUnitType type)
{
    switch (type) {
    case BridgeUnitType::ZJ:
    case BridgeUnitType::XL:
    case BridgeUnitType::DZ:
    case BridgeUnitType::GL:
        return "根";
    case BridgeUnitType::CT:
    case BridgeUnitType::TS:
    case BridgeUnitType::JC:
        return "座";
    case BridgeUnitType::XJL:
    case BridgeUnitType::GQ:
        return "段";
    case BridgeUnitType::YZL:
    case BridgeUnitType::JL:
        return "片";
    case BridgeUnitType::GXL:
    case BridgeUnitType::SJF:
        return "跨";
    case BridgeUnitType::EQ:
    case BridgeUnitType::TM:
    case BridgeUnitType::NTBQ:
    case BridgeUnitType::LB:
        return "个";
    case BridgeUnitType::XLS:
        return "组";
    case BridgeUnitType::QM:
        return "m²";
    default:
        return "";
    }
}

// Fills the unit only while it is empty, so a unit that came with the data wins. A type without a
// unit leaves it empty.
void GlobalUtility::AssignBridgeTypeUnit(QueryBridgeBimSchemeData* data)
{
    if (data && data->rate_daily_progress_detail_unit.empty())
        data->rate_daily_progress_detail_unit = GetBridgeMemberUnit(data->bridge_component_type);
}

std::string GlobalUtility::GetStructureMemberUnit(StructureUnitType type)
{
    int v = static_cast<int>(type);
    if (type == StructureUnitType::basics)
        return "m²";
    // Compares enumerator values, so the declaration order of StructureUnitType matters: whatever
    // lies between doors_windows and wall gets this unit, except basics, which is tested first.
    if (v >= static_cast<int>(StructureUnitType::doors_windows) && v <= static_cast<int>(StructureUnitType::wall))
        return "个";
    return "";
}

void GlobalUtility::AssignStructureTypeUnit(QueryStructureBimSchemeData* data)
{
    if (data && data->rate_daily_progress_detail_unit.empty())
        data->rate_daily_progress_detail_unit = GetStructureMemberUnit(data->bridge_component_type);
}

// Gives the inside of a JSON string; the caller adds the surrounding quotes.
std::string CommonUtility::AddEscapeForJSON(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '/':
            out += "\\/";
            break;
        default:
            if (c < 32) {
                char buffer[8];
                std::snprintf(buffer, sizeof(buffer), "\\u%04X", c);
                out += buffer;
            } else
                out += ch;
        }
    }
    return out;
}

namespace {
struct FullScreenFlag {
    int value = 0;
};
} // namespace

// The reference belongs to the world that is current at the call, so fetch it anew for each use; a
// kept one does not follow a change of world.
int& GlobalSetting::bFullScreen()
{
    if (engine::World* world = engine::World::Current())
        return world->Service<FullScreenFlag>().value;
    static FullScreenFlag s_WithoutWorld; // read and set outside any world
    return s_WithoutWorld.value;
}

} // namespace app
