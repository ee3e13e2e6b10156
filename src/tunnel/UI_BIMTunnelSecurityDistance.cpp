/*
 * Builds a safety distance label from a copy of the opened panel and works out how far two kinds
 * of part trail the working face. OnInit has to run first, since Spwan3DUI shifts the copy by half
 * the width measured there. CheckDistanceByRockLevel then runs once per part type: it looks up the
 * limit, turns the gap into metres and passes both to SetCompValue for text and colour. Captions,
 * row names and shown distances are collected in the returned SecurityUIInfo.
 */
#include "UI_BIMTunnelSecurityDistance.h"

#include "UI_BIMTunnel3D.h"
#include "TunnelText.h"

#include "framework/XCommonUtility.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace {
engine::Node* NodeOf(engine::Component* component) { return component ? component->GetNode() : nullptr; }

// Data texts are shown as they are, never as markup.
void SetPlain(engine::ui::Text* text, const std::string& value, const engine::Color* color = nullptr)
{
    if (!text)
        return;
    text->SetSupportRichText(false);
    text->SetText(value);
    if (color)
        text->SetColor(*color);
}

long long Hundredths(double metres)
{
    // Cuts towards zero, so 12.349 gives 1234. NaN and infinity give 0, and the clamp keeps the
    // conversion to an integer defined for huge values.
    const double scaled = std::trunc(metres * 100.0);
    return std::isfinite(scaled) ? (long long)std::clamp(scaled, -9.0e15, 9.0e15) : 0;
}
} // namespace

void UI_BIMTunnelSecurityDistance::OnInit(std::shared_ptr<IUIData>)
{
    if (auto* rect = GetNode()->GetComponent<engine::ui::RectTransform>())
        UIWidth = rect->Size().x;
}

void UI_BIMTunnelSecurityDistance::OnClose()
{
    for (engine::Handle<engine::ui::Text>* text : { &Text_Type, &Text_Date, &RockLevel, &Text_Comp, &Text_Distance,
             &Text_LimitDistance, &Text_RockLevel, &Text_Name })
        text->Reset();
}

int UI_BIMTunnelSecurityDistance::LimitOf(
    const QueryTunnelSecurityDistanceReponse* config, int type, const std::string& rockLevel)
{
    int limit = -1;
    if (!config)
        return limit;
    for (const QueryTunnelSecurityDistanceResult& entry : config->SecurityDistance) {
        if (entry.tunnel_build_type != type)
            continue;
        for (const DistanceList& distance : entry.distance_list) {
            if (distance.rockLevel != rockLevel)
                continue;
            // The scan goes on after a match, so a later one replaces the limit; a text that isn't
            // an integer is logged and leaves the limit found so far.
            if (std::optional<int> value = tunneltext::ParseInt(distance.distance))
                limit = *value;
            else
                engine::LogError("安全步距限值不是整数：" + distance.distance);
        }
    }
    return limit;
}

int UI_BIMTunnelSecurityDistance::ShownMetres(double metres) { return int(Hundredths(metres) / 100); }

bool UI_BIMTunnelSecurityDistance::IsRed(double metres, int limit)
{
    // Red from one full metre ahead of the face, or when the shown whole metres exceed a positive
    // limit. With limit 70, 70.99 shows 70 and stays green, while 71 is red; -0.99 is still green,
    // -1 is red. A limit of -1 or 0 switches the second test off.
    return Hundredths(metres) <= -100 || (limit > 0 && ShownMetres(metres) > limit);
}

std::shared_ptr<UI_BIMTunnelSecurityDistance::SecurityUIInfo> UI_BIMTunnelSecurityDistance::Spwan3DUI(
    const UI_BIMTunnelSecurityDistanceData& data)
{
    engine::Node* copy = engine::Instantiate(*GetNode(), data.UIPivot.Get(), false);
    // Moves the label half its width back from the face, against the digging direction: with width
    // 10 and UIPos 30 it stands at 25 when digging forward and at 35 otherwise.
    const float half = UIWidth * (data.IsDigForward ? -0.5f : 0.5f);
    copy->SetLocalPosition({ 0.0f, 0.0f, data.UIPos + half });
    copy->SetLocalScale({ 1.0f, 1.0f, 1.0f });
    auto* label = XCommonUtility::BindComponentAutomatically<UI_BIMTunnelSecurityDistance>(copy);
    if (!label) {
        engine::LogError("无法获取 UI_BIMTunnelSecurityDistance 脚本文件!");
        // The copy already hangs under the pivot, so it has to be destroyed or an unfilled label
        // would stay there.
        ObjectExtension::DestroySelf(copy);
        return nullptr;
    }
    auto info = std::make_shared<SecurityUIInfo>();
    info->UIItem = copy;
    for (engine::ui::Text* caption : { label->Text_Comp.Get(), label->Text_LimitDistance.Get(),
             label->Text_Distance.Get(), label->Text_RockLevel.Get(), label->Text_Name.Get() }) {
        if (!caption)
            continue;
        // The caption's own text serves as the translation key. Only the copy is rewritten, so the
        // template keeps its keys for the next label.
        const std::string text = UI_BIMTunnel3D::LocalText(caption->text());
        SetPlain(caption, text);
        info->ConstDefineDic.insert(text, engine::Handle<engine::ui::Text>(caption));
    }
    if (engine::Node* row = NodeOf(label->Text_Type.Get()))
        row->SetActive(false);
    CheckDistanceByRockLevel(*label, data, int(TunnelUnitType_EN::EC), "二衬", *info);
    CheckDistanceByRockLevel(*label, data, int(TunnelUnitType_EN::YG), "仰拱", *info);
    SetPlain(label->Text_Date.Get(), data.Date);
    // The replacement for an empty level is for display only; the limit lookups above use
    // data.RockLevel as it came.
    std::string rock = data.RockLevel;
    if (rock.empty()) {
        engine::LogWarning("安全步距,围岩等级数据为空！");
        rock = UI_BIMTunnel3D::LocalText("无");
    }
    SetPlain(label->RockLevel.Get(), rock);
    return info;
}

void UI_BIMTunnelSecurityDistance::CheckDistanceByRockLevel(UI_BIMTunnelSecurityDistance& label,
    const UI_BIMTunnelSecurityDistanceData& data, int type, const std::string& name, SecurityUIInfo& info)
{
    const int limit = LimitOf(data.SecurityConfig.get(), type, data.RockLevel);
    engine::Node* rowTemplate = NodeOf(label.Text_Type.Get());
    if (!rowTemplate) {
        engine::LogError("无法找到对应 text_Type 对象！");
        return;
    }
    engine::Node* row = engine::Instantiate(*rowTemplate, rowTemplate->GetParent(), false);
    engine::ui::Text* own = row->GetComponent<engine::ui::Text>();
    SetPlain(own, UI_BIMTunnel3D::LocalText(name));
    const auto it = data.SecurityDic.find(type);
    // A part type without an entry counts as level with the face, which gives a distance of 0.
    const double reached = it != data.SecurityDic.end() ? it->second : data.SecurityDistancePile;
    const double scale = data.TunnelScale != 0.0f ? double(data.TunnelScale) : 1.0;
    // Positive when the part lies behind the face in the digging direction. The positions are
    // scaled, so the gap is divided back to metres: face 600, part 575 and scale 0.5 give 25 / 0.5
    // = 50.
    const double trail = data.IsDigForward ? data.SecurityDistancePile - reached : reached - data.SecurityDistancePile;
    SetCompValue(*row, trail / scale, limit, info);
    // The row was copied from a hidden template and is switched on only once its texts are set.
    row->SetActive(true);
    if (own)
        info.ConstDefineDic.insert(name, engine::Handle<engine::ui::Text>(own));
}

void UI_BIMTunnelSecurityDistance::SetCompValue(engine::Node& row, double metres, int limit, SecurityUIInfo& info)
{
    const int shown = ShownMetres(metres);
    const engine::Color& color = IsRed(metres, limit) ? m_Red : m_Green;
    if (engine::ui::Text* pile = row.Find("Text_Pile") ? row.Find("Text_Pile")->GetComponent<engine::ui::Text>() : nullptr) {
        SetPlain(pile, std::to_string(shown) + UI_BIMTunnel3D::LocalText("米"), &color);
        // Records the truncated number without its unit, matching what the label shows.
        info.VariableList.push_back({ engine::Handle<engine::ui::Text>(pile), float(shown) });
    } else {
        engine::LogError("text_pile is null");
    }
    if (engine::Node* limitNode = row.Find("Text_Limit"))
        SetPlain(limitNode->GetComponent<engine::ui::Text>(), ">=" + std::to_string(limit));
}
