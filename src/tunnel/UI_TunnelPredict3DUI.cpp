/*
 * Turns one geology prediction into label copies under the scene pivots. CreateLabels stores the
 * data, BuildPredict3DUI computes a plain display record from it without touching the scene, and
 * PlaceLabels clones the templates, passing the level labels through ShapeLabel. Positions are
 * offsets from TunnelStartPile in scene units, that is chainage times TunnelScale, so both tunnel
 * ends are expected already scaled. RemoveLabels finds the pivots through the stored data, so it
 * has to run before OnClose drops that data or CreateLabels replaces it. Level labels are also
 * remembered with their parts, so that a language change can rewrite them.
 */
#include "UI_TunnelPredict3DUI.h"

#include "TunnelText.h"

#include "framework/LocalizationManager.h"
#include "framework/QEventID.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"

#include <charconv>
#include <cmath>

namespace {

const std::string kLevelKey = "级";
const std::string kMetreKey = "米";

std::string Localized(const std::string& key)
{
    const LocalizationManager* localization = LocalizationManager::Instance();
    return localization ? localization->GetText(key) : key;
}

// Moves the copy along its own forward axis from where its template put it.
void MoveForward(engine::Node& node, double distance)
{
    // The step is added to the current position, so repeated calls add up: moving by 10 and then
    // by 5 ends 15 from the start.
    node.SetLocalPosition(node.GetLocalPosition() + node.GetLocalRotation() * glm::vec3(0.0f, 0.0f, float(distance)));
}

// A length text as a number; 0 when it is none (or not finite).
float ReadNumber(const std::string& text)
{
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to parse: "12.5" gives 12.5, while "12.5m", " 12.5" and an empty text
    // give 0.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return 0.0f;
    return value;
}

} // namespace

std::optional<UI_TunnelPredict3DUI::Predict3DUI> UI_TunnelPredict3DUI::BuildPredict3DUI(
    const UI_TunnelPredict3DUIata& data)
{
    if (!data.Data) {
        engine::LogError("UI_TunnelPredict3DUI 获取超前地质预报数据为 null");
        return std::nullopt;
    }
    const GeologyPredictData& prediction = *data.Data;
    const float S = data.TunnelScale;
    const double T0 = data.TunnelStartPile;
    const double T1 = data.TunnelEndPile;
    Predict3DUI display;
    display.TunnelStartPile = T0;
    display.TunnelEndPile = T1;
    display.TotalPileStart = prediction.Start_Pile;
    display.TotalPileEnd = prediction.End_Plie;
    // The direction comes from the prediction's own ends, not from the tunnel's; equal ends count
    // as backward.
    const bool forward = tunnelpredict::ReadPile(prediction.Start_Pile) < tunnelpredict::ReadPile(prediction.End_Plie);
    for (const auto& [id, situation] : prediction.situationDic) {
        const float f = tunnelpredict::ReadPile(situation.predict_situation_start);
        const float g = tunnelpredict::ReadPile(situation.predict_situation_end);
        const double fS = double(f * S);
        const double gS = double(g * S);
        display.RockLevelList.push_back({ float(fS), float(gS), ReadNumber(situation.predict_situation_length) * S });
        double m = 0.0;
        if (forward) {
            // Both ends are held within T0..T1 and m is the length left between them. With T0 =
            // 100, T1 = 200 and a stretch from 150 to 250, e = 200, s = 150 and m = 50, so pos
            // below is 25 + 50 = 75, the middle of 150..200 counted from T0.
            const double e = T1 <= gS ? T1 : (T0 > gS ? T0 : gS);
            const double s = T0 >= fS ? T0 : (T1 < fS ? T1 : fS);
            m = e - s;
        } else {
            // Chainages fall here, so the comparisons are mirrored and m is s - e: T0 = 200, T1 =
            // 100 and a stretch from 150 to 50 give s = 150, e = 100, m = 50 and pos = -25 - 50 =
            // -75.
            const double e = T1 >= gS ? T1 : (T0 <= gS ? T0 : gS);
            const double s = T0 <= fS ? T0 : (T1 > fS ? T1 : fS);
            m = s - e;
        }
        const float pos = float((forward ? 0.5 * m : -0.5 * m) + (fS - T0));
        // The two lengths differ in unit: the scaled one sets the label's width, the unscaled one
        // is printed. A stretch from 100 to 130 at scale 2 gives 60 and 30.
        display.RockLevelTipsList.push_back({ pos, situation.predict_situation_rock_dst,
            situation.predict_situation_rock_src, float(std::fabs(fS - gS)), std::fabs(f - g) });
        auto warn = std::make_shared<UI_TunnelPredictionWarnData>();
        warn->predict_situation_id = situation.predict_situation_id;
        warn->pos = pos;
        warn->content = situation.predict_situation_disasters;
        display.RockDisasterTipsList.push_back(std::move(warn));
    }
    return display;
}

float UI_TunnelPredict3DUI::LabelWidth(float w, float L)
{
    // With w = 350 a stretch of 35 or more keeps 350 and one of 25 gets 350 - 10 * 10 = 250. At 13
    // or less the length no longer counts: 350 - 10 * 30 = 50, which the lower bound lifts to 90.
    float width = w;
    if (L > m_TipsMinDistance && L < m_TipsWordDistance)
        width = w - w / m_TipsWordDistance * (m_TipsWordDistance - L);
    else if (L <= m_TipsMinDistance)
        width = w + (w / -m_TipsWordDistance) * 30.0f;
    return width < kMinLabelWidth ? kMinLabelWidth : width;
}

std::string UI_TunnelPredict3DUI::LabelText(const std::string& level, const std::string& length)
{
    return level + Localized(kLevelKey) + "\n" + length + Localized(kMetreKey);
}

void UI_TunnelPredict3DUI::CreateLabels(std::shared_ptr<UI_TunnelPredict3DUIata> data)
{
    m_RockLevelInfoList.clear();
    m_Predict3DData = std::move(data);
    std::optional<Predict3DUI> display = m_Predict3DData ? BuildPredict3DUI(*m_Predict3DData) : std::nullopt;
    if (!display) {
        engine::LogError("围岩等级数据为空");
        return;
    }
    PlaceLabels(*display);
}

void UI_TunnelPredict3DUI::PlaceLabels(const Predict3DUI& display)
{
    const UI_TunnelPredict3DUIata& data = *m_Predict3DData;
    const double T0 = display.TunnelStartPile;
    const double T1 = display.TunnelEndPile;
    const float S = data.TunnelScale;

    engine::Node* line = RockLevelLine ? RockLevelLine->GetNode() : nullptr;
    for (const RockLevel& level : display.RockLevelList) {
        if (!line) {
            engine::LogInfo("Do not find the RockLevelLine UI in scene");
            break;
        }
        if (engine::Node* up = data.PredictRockUpPviot.Get()) {
            for (float pile : { level.PileStart, level.PileEnd })
                MoveForward(*engine::Instantiate(*line, up, false), pile - T0);
        } else {
            engine::LogInfo("Do not find the PredictRockUpPviot in scene");
        }
        if (engine::Node* down = data.PredictRockDownPviot.Get()) {
            for (float pile : { level.PileStart, level.PileEnd }) {
                engine::Node* copy = engine::Instantiate(*line, down, false);
                MoveForward(*copy, pile - T0);
                // The height is set to 0.5 outright, not halved, and only on the child, so the
                // copy's own transform keeps the template's scale.
                if (copy->ChildCount() > 0) {
                    engine::Node* visible = copy->GetChild(0);
                    const glm::vec3 scale = visible->GetLocalScale();
                    visible->SetLocalScale({ scale.x, 0.5f, scale.z });
                }
            }
        } else {
            engine::LogInfo("Do not find the PredictRockDownPviot in scene");
        }
    }

    engine::Node* label = RockLevelClasstxt ? RockLevelClasstxt->GetNode() : nullptr;
    for (const RockLevelTxt& tip : display.RockLevelTipsList) {
        if (!label) {
            engine::LogInfo("Do not find the RockLevelClasstxt UI in scene");
            break;
        }
        if (engine::Node* up = data.PredictRockLevelUpPviot.Get())
            ShapeLabel(tip.RockLevelDst, tip.OrignalTxt, tip.Lengh, tip.Pos, *engine::Instantiate(*label, up, false));
        else
            engine::LogInfo("Do not find the PredictRockLevelUpPviot in scene");
        if (engine::Node* down = data.PredictRockLevelDownPviot.Get())
            ShapeLabel(tip.RockLevelSrc, tip.OrignalTxt, tip.Lengh, tip.Pos, *engine::Instantiate(*label, down, false));
        else
            engine::LogInfo("Do not find the PredictRockLevelDownPviot in scene");
    }

    engine::Node* tipTemplate = RockDisasterTip ? RockDisasterTip->GetNode() : nullptr;
    if (engine::Node* hazards = data.PredictDisasaterPviot.Get(); hazards && tipTemplate)
        for (const std::shared_ptr<UI_TunnelPredictionWarnData>& warn : display.RockDisasterTipsList) {
            if (warn->content.empty())
                continue;
            engine::Node* copy = engine::Instantiate(*tipTemplate, hazards, false);
            MoveForward(*copy, warn->pos);
            engine::Node* icon = copy->Find("Panel/Icorn");
            if (!icon)
                continue;
            warn->unitTransform = icon;
            if (auto* button = icon->GetComponent<engine::ui::Button>()) {
                engine::Handle<UI_TunnelPredict3DUI> self(this);
                // The display record is gone by the time of a click, so the listener shares
                // ownership of warn; the panel is held by handle and looked up then, and a click
                // after its end does nothing.
                button->onClick.AddListener([self, warn] {
                    if (UI_TunnelPredict3DUI* panel = self.Get())
                        panel->SendEvent(QEventID::ShowInfoPanel, warn);
                });
            }
        }

    struct PileText {
        engine::Node* node;
        const std::string& text;
        const char* error;
        double outside;
    };
    // The offset pushes each text out beyond its end of the tunnel. With T0 = 100 and T1 = 200, a
    // start at 100 lands at -45 and an end at 200 lands at 145; with falling chainages the signs
    // swap.
    for (const PileText& pile : { PileText { data.StartPileTxt.Get(), display.TotalPileStart, "TotalPileStart ：桩号异常 ",
                                      T0 < T1 ? -kPileTextOffset : kPileTextOffset },
             PileText { data.EndPileTxt.Get(), display.TotalPileEnd, "TotalPileEnd ：桩号异常 ",
                 T0 < T1 ? kPileTextOffset : -kPileTextOffset } }) {
        if (!pile.node)
            continue;
        const float chainage = tunnelpredict::ReadPile(pile.text);
        if (chainage < 0.0f)
            engine::LogError(pile.error + pile.text);
        MoveForward(*pile.node, double(chainage * S) - T0 + pile.outside);
        if (pile.node->ChildCount() > 0)
            if (auto* text = pile.node->GetChild(0)->GetComponent<engine::ui::Text>()) {
                text->SetSupportRichText(false); // back-end text, never markup
                text->SetText(pile.text);
            }
        pile.node->SetActive(true);
    }
}

void UI_TunnelPredict3DUI::ShapeLabel(const std::string& level, float metres, float length, float pos, engine::Node& copy)
{
    MoveForward(copy, pos);
    engine::Node* first = copy.ChildCount() > 0 ? copy.GetChild(0) : nullptr;
    if (!first)
        return;
    if (auto* rect = engine::ui::RectTransform::Of(first)) {
        const glm::vec2 size = rect->Size();
        rect->SetSizeWithCurrentAnchors(0, LabelWidth(size.x, length));
    }
    const std::string lengthText = tunneltext::FormatHash3(metres);
    auto* text = first->GetComponent<engine::ui::Text>();
    if (text) {
        // Back-end levels are shown as they are, never as markup.
        text->SetSupportRichText(false);
        text->SetText(LabelText(level, lengthText));
    }
    // The entry is kept even when the child has no Text; its handle is then empty and the language
    // change passes over it.
    m_RockLevelInfoList.push_back({ engine::Handle<engine::ui::Text>(text), level, lengthText });
}

void UI_TunnelPredict3DUI::RemoveLabels()
{
    if (!m_Predict3DData)
        return;
    for (engine::Node* pivot : { m_Predict3DData->PredictDisasaterPviot.Get(), m_Predict3DData->PredictRockDownPviot.Get(),
             m_Predict3DData->PredictRockLevelDownPviot.Get(), m_Predict3DData->PredictRockLevelUpPviot.Get(),
             m_Predict3DData->PredictRockUpPviot.Get() }) {
        if (!pivot)
            continue;
        // The loop ends only because DestroyImmediate lowers ChildCount at once; a deferred
        // destroy would never let it finish. Every child goes, whoever put it there, so the pivots
        // must hold nothing that has to stay.
        while (pivot->ChildCount() > 0)
            GetWorld().DestroyImmediate(pivot->GetChild(pivot->ChildCount() - 1));
    }
    // These two nodes are moved in place rather than copied, and MoveForward adds to where they
    // stand, so without this reset the next CreateLabels would shift them further.
    for (engine::Node* text : { m_Predict3DData->StartPileTxt.Get(), m_Predict3DData->EndPileTxt.Get() })
        if (text)
            text->SetLocalPosition(glm::vec3(0.0f));
}

void UI_TunnelPredict3DUI::OnSystemLanguageChanged(LanguageId)
{
    for (const RockLevelInfo& info : m_RockLevelInfoList)
        if (engine::ui::Text* text = info.RockLevelTxt.Get())
            text->SetText(LabelText(info.RockLevelValue, info.Length));
}

void UI_TunnelPredict3DUI::OnClose()
{
    m_RockLevelInfoList.clear();
    m_Predict3DData.reset();
}

void UI_TunnelPredict3DUI::ClearUIComponents()
{
    RockLevelClasstxt.Reset();
    RockLevelLine.Reset();
    RockDisasterTip.Reset();
}
