/*
 * Draws the content of one strip, in a way chosen by the display mode. Create picks the strategy
 * and copies the tunnel's data into it, and Refresh then draws on the panel along the child nodes
 * of the path. Both progress modes share DrawProgress, which places the excavation face on the
 * path and cuts the path there. A path that cannot be used is reported through SetPathInvalid,
 * which the caller checks to discard the strip.
 */
#include "GISTunnelProgressStrategy.h"

#include "app/GlobalUtility.h"
#include "app/LocalizedText.h"

#include "engine/Node.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

using app::GlobalUtility;

namespace {

bool SamePoint(const glm::vec3& a, const glm::vec3& b)
{
    // Compares the squared distance, so the limit is 0.001 units: points 0.0005 apart give
    // 0.00000025 and match, points 0.002 apart give 0.000004 and do not.
    glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-6f;
}

std::string LengthText(std::string_view key, float length)
{
    return GetText(key) + GlobalUtility::FloatToString(GlobalUtility::Round(length, 3)) + GetText("米");
}

void HideLines(UI_GISTunnelProgress3D& panel)
{
    for (engine::LineRenderer* line : { panel.LineRenderer_Finished.Get(), panel.LineRenderer_NotFinished.Get() })
        if (line)
            line->GetNode()->SetActive(false);
}

// Lines, length labels, face marker and chainage images hidden.
void HideAll(UI_GISTunnelProgress3D& panel)
{
    HideLines(panel);
    panel.HideLengthLabels();
    panel.HideForefront();
    panel.HideChainageImages();
}

// The excavated and remaining lines, their labels and the face marker; with rock, the remaining
// part is drawn in rock colours.
void DrawProgress(UI_GISTunnelProgress3D& panel, engine::Node* parent,
    const QueryTunnelDailyRecordDetailProcessRecentResult& progress,
    const std::optional<QueryTunnelRockAndLiningWithSubUnitResult>* rock, const RockLevelColorDict* colors)
{
    // Hidden first, because each branch below shows only its own pieces and the others must not
    // linger from an earlier pass.
    HideLines(panel);
    panel.HideLengthLabels();
    panel.HideChainageImages();
    const size_t count = parent ? parent->ChildCount() : 0;
    const float s = progress.sub_unit_pile_start, e = progress.sub_unit_pile_end, p = progress.process_pile;
    // The path's nodes are taken as evenly spaced in chainage: 5 nodes from 1000 to 1400 give 400
    // / 4 = 100. A falling chainage gives a negative interval, which is valid.
    const float interval = count > 1 ? (e - s) / float(count - 1) : 0.0f;
    // Catches fewer than two nodes, equal start and end chainage, and values that are not finite.
    // Past this point the path has a first and a last node, which front() and back() below rely
    // on.
    if (!std::isfinite(interval) || interval == 0.0f) {
        panel.SetPathInvalid(progress.sub_unit_tag);
        return;
    }
    int k = 0;
    const glm::vec3 face = GlobalUtility::GetPilePosition(parent, p, interval, k, s);
    std::vector<glm::vec3> path = GlobalUtility::ChildPositions(parent);
    // A face on an end node would leave one part of the split without length, so both ends get
    // their own branch. Position is compared as well as chainage, and the start wins if both
    // match.
    const bool atStart = p == s || SamePoint(face, path.front());
    const bool atEnd = !atStart && (GlobalUtility::AreEqual(p, e) || SamePoint(face, path.back()));
    auto labelAt = [&](float chainage) {
        int index = 0;
        return GlobalUtility::GetPilePosition(parent, chainage, interval, index, s);
    };
    auto remaining = [&](const std::vector<glm::vec3>& fallback, int index) {
        // The pointer tells the mode, not whether there is a record: an empty optional still goes
        // to DrawRockLevel, along with the plain path.
        if (rock)
            panel.DrawRockLevel(*rock, fallback, index, p, colors);
        else
            panel.DrawLine(panel.LineRenderer_NotFinished.Get(), fallback);
    };
    if (atStart) {
        remaining(path, 0);
        // Each label sits at the middle of its part. With start 1000, end 1400 and face 1100, the
        // remaining length is 300 with its label at 1250, and the excavated length is 100 with its
        // label at 1050. The lengths use abs because chainage may fall along the tunnel.
        panel.SetLengthLabel(panel.LengthNotFinished.Get(), panel.Text_LengthNotFinished.Get(),
            LengthText("剩余", std::abs(e - p)), labelAt(p + (e - p) / 2));
    } else if (atEnd) {
        panel.DrawLine(panel.LineRenderer_Finished.Get(), path);
        panel.SetLengthLabel(panel.LengthFinished.Get(), panel.Text_LengthFinished.Get(),
            LengthText("开挖", std::abs(p - s)), labelAt(s + (p - s) / 2));
    } else {
        std::vector<app::SplitPoint> splits { app::SplitPoint(k, face) };
        auto parts = GlobalUtility::SplitPath(path, splits);
        // The middle case needs a part on each side of the face; with fewer, the strip is given up
        // before a line is drawn.
        if (!parts || parts->size() < 2) {
            panel.SetPathInvalid(progress.sub_unit_tag);
            return;
        }
        panel.DrawLine(panel.LineRenderer_Finished.Get(), parts->front());
        remaining(parts->back(), k);
        panel.SetLengthLabel(panel.LengthFinished.Get(), panel.Text_LengthFinished.Get(),
            LengthText("开挖", std::abs(p - s)), labelAt(s + (p - s) / 2));
        panel.SetLengthLabel(panel.LengthNotFinished.Get(), panel.Text_LengthNotFinished.Get(),
            LengthText("剩余", std::abs(e - p)), labelAt(p + (e - p) / 2));
    }
    // Reached only when the path was usable, so the marker is set on a valid face position.
    panel.SetForefront(face, progress);
}

} // namespace

GISTunnelProgressStrategy::GISTunnelProgressStrategy(UI_GISTunnelProgress3D* panel, engine::Node* parent)
    : UIPanelStrategy(panel)
    , parent(parent)
{
}

void GISTunnelProgressStrategy::Dispose()
{
    UIPanelStrategy::Dispose();
    parent.Reset();
}

std::shared_ptr<GISTunnelProgressStrategy> GISTunnelProgressStrategy::Create(int functionControl,
    UI_GISTunnelProgress3D* panel, engine::Node* parent, const GISTunnelProgressData& data,
    std::shared_ptr<RockLevelColorDict> colors)
{
    // The values are the mode bits: 3 is both, 2 rock, 1 progress. The data is copied, so the
    // strategy does not depend on the caller's entry staying alive.
    switch (functionControl) {
    case 3: {
        auto strategy = std::make_shared<ProgressAndRockLevel>(panel, parent);
        strategy->m_ProgressData = data.progressData;
        strategy->m_RockData = data.rockData;
        strategy->dictRockLevelColor = std::move(colors);
        return strategy;
    }
    case 2: {
        auto strategy = std::make_shared<RockLevelOnly>(panel, parent);
        strategy->m_RockData = data.rockData;
        strategy->dictRockLevelColor = std::move(colors);
        return strategy;
    }
    case 1: {
        auto strategy = std::make_shared<ProgressOnly>(panel, parent);
        strategy->m_ProgressData = data.progressData;
        return strategy;
    }
    default:
        // Mode 0 and unknown values get a strategy that hides everything, so the caller receives a
        // usable object in each case.
        return std::make_shared<None>(panel, parent);
    }
}

void ProgressAndRockLevel::Refresh()
{
    if (UI_GISTunnelProgress3D* panel = m_Panel.Get())
        DrawProgress(*panel, parent.Get(), m_ProgressData, &m_RockData, dictRockLevelColor.get());
}

void ProgressOnly::Refresh()
{
    // The null rock pointer makes DrawProgress use the plain line for the remaining part.
    if (UI_GISTunnelProgress3D* panel = m_Panel.Get())
        DrawProgress(*panel, parent.Get(), m_ProgressData, nullptr, nullptr);
}

void RockLevelOnly::Refresh()
{
    UI_GISTunnelProgress3D* panel = m_Panel.Get();
    if (!panel)
        return;
    // Hides the face marker too, since this mode has no face to show.
    HideAll(*panel);
    // No progress is involved, so the rock colours run from the tunnel's start over the whole
    // path. Without a rock record the start falls back to 0.
    const float start = m_RockData ? m_RockData->sub_unit_pile_start : 0.0f;
    panel->DrawRockLevel(m_RockData, GlobalUtility::ChildPositions(parent.Get()), 0, start, dictRockLevelColor.get());
}

void None::Refresh()
{
    // The strip itself stays in place with its parts hidden; a later mode change builds a new one.
    if (UI_GISTunnelProgress3D* panel = m_Panel.Get())
        HideAll(*panel);
}
