/*
 * Turns the tunnel configuration, rock records and level colours into one payload, measured from
 * the unit's start pile in scaled model units. Once the awaited conditions are in, the build first
 * stores start, end, interval count and scale in the module, then hands them to static helpers
 * that keep no state. Distances are signed: where the chainage falls from start to end, marks and
 * linings get negative positions. A missing tunnel configuration stops the build; without records
 * or colours the payload still goes out.
 */
#include "BIMTunnelRockAndLingModule.h"

#include "TunnelText.h"

#include "app/GlobalUtility.h"
#include "app/InternalConditionType.h"

#include "framework/ClassExtention.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using ICT = InternalConditionType;

// At most six significant digits, so 12345.67 reads 12345.7; used for log texts only.
std::string Text(float value)
{
    char buffer[32];
    int n = std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return std::string(buffer, n > 0 ? size_t(n) : 0);
}

// The leading integer of a kilometre part (0 when it has none).
long long LeadingInt(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

// Whole metres, halves away from zero, at least three digits.
std::string WholeMetres(const std::string& metres)
{
    const double value = std::strtod(metres.c_str(), nullptr);
    // The clamp keeps the cast below defined for huge values; infinity and NaN count as 0.
    const double rounded = std::isfinite(value) ? std::round(std::clamp(value, -1.0e15, 1.0e15)) : 0.0;
    const long long whole = static_cast<long long>(rounded);
    std::string digits = std::to_string(whole < 0 ? -whole : whole);
    // "7.5" rounds to 8 and becomes "008"; "-2.5" becomes "-003", the sign being added after the
    // padding.
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return whole < 0 ? "-" + digits : digits;
}

} // namespace

void BIMTunnelRockAndLingModule::Initialize()
{
    for (const char* name :
        { ICT::BIM_CONFIG_LOADED, ICT::BIM_TUNNEL_ROCK_LINING_DATA, ICT::BIM_TUNNEL_ROCK_LEVEL_COLOR, ICT::MODEL_LOAD_SUCCESS })
        AddInternalCondition(name, true);
}

void BIMTunnelRockAndLingModule::Dispose()
{
    // The interval count is kept, because SpiltCount falls back to it when a later configuration
    // gives none.
    m_TunnelStartPile = -1.0f;
    m_TunnelEndPile = -1.0f;
    m_TunnelScale = -1.0f;
}

int BIMTunnelRockAndLingModule::SpiltCount(int configured, int current)
{
    if (configured <= 0)
        return current;
    // The present makes a node per mark, so a count of 12000 is cut to 10000.
    if (configured > kMaxPileSpiltCount) {
        engine::LogWarning("PileSpiltCount " + std::to_string(configured) + " is capped at "
            + std::to_string(kMaxPileSpiltCount));
        return kMaxPileSpiltCount;
    }
    return configured;
}

void BIMTunnelRockAndLingModule::OnAllInternalConditionsFinished(InternalConditionMap& conditions)
{
    if (std::shared_ptr<BIMTunnelRockAndLiningPresentData> data = BuildPresentData(conditions, true))
        RefreshPresent(data);
}

std::shared_ptr<BIMTunnelRockAndLiningPresentData> BIMTunnelRockAndLingModule::BuildPresentData(
    InternalConditionMap& conditions, bool collectRecords)
{
    const InternalConditionData* config = conditions.get(std::string(ICT::BIM_CONFIG_LOADED));
    const InternalConditionData* model = conditions.get(std::string(ICT::MODEL_LOAD_SUCCESS));
    // Another scene's configuration (the prediction's) counts as none.
    std::shared_ptr<BIMTunnelConfig> tunnel = config ? config->data.Share<BIMTunnelConfig>() : nullptr;
    // Leaves before any member is written, so the values of the last build stay.
    if (ClassExtention::IsNull<BIMTunnelConfig>(tunnel))
        return nullptr;
    // Zero would fold all positions onto the start and a negative scale would mirror them, so both
    // count as 1.
    m_TunnelScale = tunnel->TunnelScale > 0.0f ? tunnel->TunnelScale : 1.0f;
    m_TunnelSpiltPileNum = SpiltCount(tunnel->rock_lining_param.PileSpiltCount, m_TunnelSpiltPileNum);
    // Without project data the unit runs from 0 to 0: its marks all lie on the start and its
    // records get no columns.
    m_TunnelStartPile = tunnel->projectData ? tunnel->projectData->pile_start : 0.0f;
    m_TunnelEndPile = tunnel->projectData ? tunnel->projectData->pile_end : 0.0f;

    const auto* rootHandle = model ? model->data.As<engine::Handle<engine::Node>>() : nullptr;
    auto data = std::make_shared<BIMTunnelRockAndLiningPresentData>();
    data->Pivot = GetTunnelRockLiningPivot(rootHandle ? rootHandle->Get() : nullptr);
    if (collectRecords) {
        const InternalConditionData* rocks = conditions.get(std::string(ICT::BIM_TUNNEL_ROCK_LINING_DATA));
        const InternalConditionData* colors = conditions.get(std::string(ICT::BIM_TUNNEL_ROCK_LEVEL_COLOR));
        auto rockAnswer = rocks ? rocks->data.Share<QueryTunnelRockResponse>() : nullptr;
        auto colorFile = colors ? colors->data.Share<QueryPredicRockLevelColorResponse>() : nullptr;
        // A missing colour answer is replaced by an empty one, which makes every record white.
        if (rockAnswer)
            data->RockLiningStructDatas = CollectTunnelRockResponseData(*rockAnswer,
                colorFile ? *colorFile : QueryPredicRockLevelColorResponse {}, m_TunnelStartPile, m_TunnelEndPile,
                m_TunnelScale);
    }
    data->TunnelPileList = CaculateTunnelPile(m_TunnelStartPile, m_TunnelEndPile, m_TunnelSpiltPileNum, m_TunnelScale);
    data->RockLiningData = tunnel->rock_lining_param;
    return data;
}

std::shared_ptr<RockLiningPivot> BIMTunnelRockAndLingModule::GetTunnelRockLiningPivot(engine::Node* root)
{
    engine::Node* pivot = root ? root->Find("RockLiningPivot") : nullptr;
    if (!pivot) {
        engine::LogError("没有找到 RockLiningPivot 节点！");
        return nullptr;
    }
    pivot->SetActive(true);
    auto found = std::make_shared<RockLiningPivot>();
    engine::Node* marks = pivot->Find("RockLevelPivot/Templet");
    engine::Node* linings = pivot->Find("LiningPivot/Templet");
    found->RockLevelTemplet = marks;
    found->RockLevelColor = pivot->Find("RockLevelColor/ColorTexture");
    found->LiningTemplet = linings;
    // The templates serve only as sources for copies, so they stay hidden and the present
    // activates each copy.
    for (engine::Node* templ : { marks, linings })
        if (templ)
            templ->SetActive(false);
    return found;
}

engine::Color BIMTunnelRockAndLingModule::GetRockLevelColor(
    const QueryPredicRockLevelColorResponse& colors, const std::string& level)
{
    engine::Color color = engine::Colors::White;
    for (const RockLevelColorData& entry : colors.RockLevelColor)
        if (entry.rockLevel == level)
            color = app::GlobalUtility::HexToRgb(entry.color);
    return color;
}

std::vector<RockLiningStructData> BIMTunnelRockAndLingModule::CollectTunnelRockResponseData(
    const QueryTunnelRockResponse& rocks, const QueryPredicRockLevelColorResponse& colors, float start, float end,
    float scale)
{
    const float S = start, E = end;
    const float length = std::fabs(E - S);
    std::vector<RockLiningStructData> list;
    for (const QueryTunnelRockResult& record : rocks.result) {
        const float rs = float(record.rock_pile_start), re = float(record.rock_pile_end);
        float cs = 0.0f, ce = 0.0f;
        if (S < E) {
            // Dropped only when both ends lie before the start or both past the end. In a unit
            // from 1000 to 1200, a record 900 to 1000 touches the start and is kept with length 0.
            if ((S > rs && S > re) || (E < rs && E < re))
                continue;
            // A record 1150 to 1300 in that unit is cut to 1150 to 1200, giving the fractions 0.75
            // and 1.
            cs = std::max(S, rs);
            ce = std::min(E, re);
        } else {
            // Falling chainage, with the comparisons mirrored; a unit whose start equals its end
            // comes here too.
            if ((S < rs && S < re) || (E > rs && E > re))
                continue;
            cs = std::min(S, rs);
            ce = std::max(E, re);
        }
        RockLiningStructData entry;
        RockLevelData& rock = entry.RockLevelData;
        rock.rock_id = record.rock_id;
        // The record's own chainages stay uncut, since the present sends them with the info panel
        // request.
        rock.rock_pile_start = rs;
        rock.rock_pile_end = re;
        // From the clipped bounds, so a record reaching past an end stops there; a unit without
        // length has no columns.
        if (length > 0.0f) {
            rock.rock_pile_start_percent = std::fabs(cs - S) / length;
            rock.rock_pile_end_percent = std::fabs(ce - S) / length;
        }
        rock.rock_color = GetRockLevelColor(colors, record.rock);
        rock.rock = record.rock;
        rock.rock_geological_condition = record.rock_geological_condition;
        rock.tunnel_assist = record.tunnel_assist;
        // The present puts the mark at SpiltPostion and moves the label back by this half length,
        // to the middle of the part. For 1150 to 1200 at scale 1 that is 200 less 25, so 175.
        entry.LingData.Position = (ce - cs) * scale * 0.5f;
        entry.LingData.Lining = record.lining_type;
        entry.LingData.SpiltPostion = (ce - S) * scale;
        entry.LingData.Length = std::fabs(ce - cs) * scale;
        entry.SplitPosition = entry.LingData.SpiltPostion;
        list.push_back(std::move(entry));
    }
    return list;
}

std::vector<TunnelPile> BIMTunnelRockAndLingModule::CaculateTunnelPile(float start, float end, int count, float scale)
{
    const float S = start, E = end;
    const int n = std::max(count, 1);
    // Signed, so falling chainage steps downward; 1000 to 1200 in 4 intervals gives 50. The
    // minimum of one interval keeps the division defined.
    const float step = (E - S) / float(n);
    if (S < 0.0f || E < 0.0f)
        engine::LogError("隧道起始桩号有问题 ：" + Text(S) + " : " + Text(E));
    std::vector<TunnelPile> marks;
    marks.reserve(size_t(n) + 1);
    std::vector<std::string> previous;
    std::string previousText;
    for (int i = 0; i < n; ++i) {
        // Multiplied out rather than summed, so rounding errors don't build up from mark to mark.
        const float p = S + step * float(i);
        const std::string text = app::GlobalUtility::Number2PileStr("", p);
        std::vector<std::string> parts = tunneltext::Split(text, "+");
        std::string label;
        if (parts.size() < 2) {
            engine::LogError(Text(p) + "桩号有问题，请注意检查：" + text);
            label = text;
        } else if (i == 0) {
            label = parts[0] + "+" + parts[1];
        } else {
            const std::string metres = WholeMetres(parts[1]);
            if (previous.size() < 2) {
                engine::LogError(Text(S + step * float(i - 1)) + "前一个桩号有问题，请注意检查：" + previousText);
                label = parts[0] + "+" + metres;
            } else if (LeadingInt(parts[0]) - LeadingInt(previous[0]) <= 0) {
                // The kilometre part is written out only where its number has grown: after 1+900
                // comes 2+000, then +100.
                label = "+" + metres;
            } else {
                label = parts[0] + "+" + metres;
            }
        }
        marks.push_back({ step * float(i) * scale, label });
        previous = std::move(parts);
        previousText = text;
    }
    // Added apart from the loop, so the last mark lies exactly on the end and carries its full
    // text.
    marks.push_back({ (E - S) * scale, app::GlobalUtility::Number2PileStr("", E) });
    return marks;
}
