/*
 * Draws one sub-unit's tunnel progress on its panel, or hides the panel's labels and controls.
 * Create picks the strategy and hands it the path, the scale and, for ProgressOnly, the records
 * that Refresh reads later. ProgressOnly cuts the sub-unit's stretch out of the tunnel path,
 * splits it at the face and passes the pieces, labels and pile texts to the panel. Positions use
 * chainages divided by the global scale, label texts the undivided metres.
 */
#include "SimTunnelProgressStrategy.h"

#include "UI_SimTunnelProgress3D.h"

#include "app/GlobalUtility.h"
#include "app/LocalizedText.h"

#include "engine/Node.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <cmath>

using app::GlobalUtility;

namespace {

void SetActive(engine::Component* component, bool active)
{
    if (component && component->GetNode())
        component->GetNode()->SetActive(active);
}

// Chainage metres as the label shows them: key, the length to 3 decimals, the unit.
std::string LengthText(std::string_view key, float length)
{
    return GetText(key) + GlobalUtility::FloatToString(GlobalUtility::Round(length, 3)) + GetText("米");
}

// A path point that repeats the last one adds nothing (a cut exactly at a sample).
void PushPoint(std::vector<glm::vec3>& line, const glm::vec3& point)
{
    if (line.empty() || line.back() != point)
        line.push_back(point);
}

// Distance counts from the line's first point, hence the start chainage of 0; the sample index is
// not needed here.
glm::vec3 PointAt(const std::vector<glm::vec3>& line, float distance)
{
    int index = 0;
    return GlobalUtility::GetPilePositionByDistance(line, distance, index, 0.0f);
}

} // namespace

SimTunnelProgressStrategy::SimTunnelProgressStrategy(
    UI_SimTunnelProgress3D* panel, std::vector<glm::vec3> listPathPoint, float globalScale)
    : UIPanelStrategy(panel)
    , parent(panel ? panel->GetNode() : nullptr)
    , m_ListPathPoint(std::move(listPathPoint))
    , m_GlobalScale(globalScale)
{
}

void SimTunnelProgressStrategy::Dispose()
{
    UIPanelStrategy::Dispose();
    parent.Reset();
    m_ListPathPoint.clear();
}

std::shared_ptr<SimTunnelProgressStrategy> SimTunnelProgressStrategy::Create(int functionControl,
    UI_SimTunnelProgress3D* panel, const SimTunnelProgressData& data, const std::vector<glm::vec3>& listPathPoint,
    float globalScale)
{
    if (functionControl >= 1 && functionControl <= 3) {
        // The inherited constructor takes no record, so both are set here; while m_ProgressData is
        // null, Refresh draws nothing.
        auto strategy = std::make_shared<simprogress::ProgressOnly>(panel, listPathPoint, globalScale);
        strategy->m_ProgressData = data.progressData;
        strategy->m_Data = data;
        return strategy;
    }
    return std::make_shared<simprogress::None>(panel, listPathPoint, globalScale);
}

namespace simprogress {

void ProgressOnly::Refresh()
{
    UI_SimTunnelProgress3D* panel = m_Panel.Get();
    if (!panel || !m_ProgressData || m_ListPathPoint.size() < 2)
        return;
    const QuerySimTunnelSubProgressData& progress = *m_ProgressData;
    const float s = m_GlobalScale;
    const float uS = m_Data.unit_pile_start / s, uE = m_Data.unit_pile_end / s;
    const float sS = progress.sub_unit_pile_start / s, sE = progress.sub_unit_pile_end / s;
    const float p = progress.process_pile / s;
    const std::vector<glm::vec3>& path = m_ListPathPoint;

    // The sub-unit's stretch of the path, from its start to its end.
    int iA = 0, iB = 0;
    // uS is the chainage of the path's first point, so both lookups count from it; iA and iB
    // receive the sample indices for the loops below.
    const glm::vec3 a = GlobalUtility::GetPilePositionByDistance(path, sS, iA, uS);
    const glm::vec3 b = GlobalUtility::GetPilePositionByDistance(path, sE, iB, uS);
    std::vector<glm::vec3> line { a };
    const float tunnel = uE - uS, sub = sE - sS;
    // A sub-unit that runs against the tunnel's direction walks the samples backwards: iA = 6 and
    // iB = 4 add samples 6 and 5. Forwards, iA = 4 and iB = 6 add 5 and 6. Either way the line
    // runs from sS to sE.
    if ((tunnel > 0.0f && sub < 0.0f) || (tunnel < 0.0f && sub > 0.0f)) {
        for (int i = iA; i > iB; --i)
            PushPoint(line, path[size_t(i)]);
    } else {
        for (int i = iA + 1; i <= iB; ++i)
            PushPoint(line, path[size_t(i)]);
    }
    // Guarantees two points even when a and b coincide, and makes the line end exactly at b.
    if (line.size() < 2 || line.back() != b)
        line.push_back(b);

    int k = 0;
    const glm::vec3 face = GlobalUtility::GetPilePositionByDistance(line, p, k, sS);
    std::vector<app::SplitPoint> splits { app::SplitPoint(k, face) };
    const auto pieces = GlobalUtility::SplitPath(line, splits);
    if (pieces && !pieces->empty()) {
        // Exact comparison works because equal chainages go through the same division. With the
        // face at either end only one of the two lines is set; in between, the first piece is
        // finished and the second is not.
        if (p == sS) {
            panel->SetLine(panel->LineRenderer_NotFinished.Get(), pieces->front());
        } else if (p == sE) {
            panel->SetLine(panel->LineRenderer_Finished.Get(), pieces->front());
        } else {
            panel->SetLine(panel->LineRenderer_Finished.Get(), pieces->front());
            if (pieces->size() > 1)
                panel->SetLine(panel->LineRenderer_NotFinished.Get(), (*pieces)[1]);
        }
    }

    panel->HideLengthLabels();
    if (progress.content.empty()) {
        // Each label sits at the middle of its part. With scale 2, start 100, face 140 and end
        // 200, the finished text gives 40 at distance 10 along the line, the remaining text 60 at
        // distance 35.
        if (p != sS)
            panel->ShowLengthLabel(panel->LengthFinished.Get(), panel->Text_LengthFinished.Get(),
                LengthText("开挖", std::abs(progress.process_pile - progress.sub_unit_pile_start)),
                PointAt(line, std::abs(p - sS) * 0.5f));
        if (p == sS || p != sE)
            panel->ShowLengthLabel(panel->LengthNotFinished.Get(), panel->Text_LengthNotFinished.Get(),
                LengthText("剩余", std::abs(progress.sub_unit_pile_end - progress.process_pile)),
                PointAt(line, std::abs(p + (sE - p) * 0.5f - sS)));
    } else {
        panel->AddDatePanel(face, progress.content);
    }

    // None::Refresh switches this button off, so it has to be switched on explicitly here.
    SetActive(panel->Button_Forefront.Get(), true);
    panel->InitializeButtonForefront(face, progress);
    panel->InitializePileText(progress, face, a, b);
}

void None::Refresh()
{
    UI_SimTunnelProgress3D* panel = m_Panel.Get();
    if (!panel)
        return;
    panel->HideLengthLabels();
    SetActive(panel->Button_Forefront.Get(), false);
    SetActive(panel->Image_CurrentPile.Get(), false);
    SetActive(panel->Image_StartPile.Get(), false);
    SetActive(panel->Image_EndPile.Get(), false);
    SetActive(panel->ToggleGroup_Date.Get(), false);
}

} // namespace simprogress
