/*
 * Shows one tunnel stretch as two lines, floating labels and a bobbing marker, and colours the
 * remaining line by rock level. Initialize creates the strategy and then scales the panel's parts;
 * the strategy draws through the shared methods here. DrawRockLevel takes the rock data through a
 * check, a column calculation and a one-row texture before it places points and labels. Drawn
 * lines and label copies are recorded in two handle lists, and Dispose works from those lists, so
 * an object put up without being recorded is not destroyed by it.
 */
#include "UI_GISTunnelProgress3D.h"

#include "GISTunnelProgressStrategy.h"
#include "GisOverlaySupport.h"

#include "app/GlobalUtility.h"
#include "app/LocalizedText.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"
#include "framework/QMsgCenter.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

using app::GlobalUtility;

namespace {

// Accepts null, so callers can pass the result of a handle's Get() directly and a missing part is
// simply skipped.
void SetNodeActive(engine::Component* component, bool active)
{
    if (component && component->GetNode())
        component->GetNode()->SetActive(active);
}

// Multiplies the scale the node already has instead of setting it, so two calls with 0.5 leave a
// quarter of the first size.
void ScaleNode(engine::Component* component, float ratio)
{
    if (component && component->GetNode())
        component->GetNode()->SetLocalScale(component->GetNode()->GetLocalScale() * ratio);
}

} // namespace

void UI_GISTunnelProgress3D::Initialize(const GISTunnelProgressData& data, engine::Node* parent,
    std::shared_ptr<RockLevelColorDict> dictRockLevelColor, int functionControl, float gisTunnelScaleRatio)
{
    m_UIData = std::make_shared<UI_GISTunnelProgress3DData>();
    m_Parent = parent;
    SetStrategy(GISTunnelProgressStrategy::Create(functionControl, this, parent, data, std::move(dictRockLevelColor)));
    float ratio = gisTunnelScaleRatio;
    // A zero ratio would shrink the parts to nothing and flatten the marker's bobbing, so it is
    // logged and replaced by 1, which leaves the sizes as they are.
    if (ratio == 0.0f) {
        engine::LogError("Gis tunnel scale ratio can not be 0! Fixed to 1.");
        ratio = 1.0f;
    }
    for (engine::LineRenderer* line : { LineRenderer_Finished.Get(), LineRenderer_NotFinished.Get() })
        if (line)
            line->startWidth *= ratio;
    ScaleNode(LengthFinished.Get(), ratio);
    ScaleNode(LengthNotFinished.Get(), ratio);
    ScaleNode(Button_Forefront.Get(), ratio);
    ScaleNode(Image_CurrentPile.Get(), ratio);
    ScaleNode(Image_StartPile.Get(), ratio);
    ScaleNode(Image_EndPile.Get(), ratio);
    ScaleNode(Text_RockLevel.Get(), ratio);
    // The bobbing height follows the marker's size: a ratio of 0.5 gives 5 instead of 10.
    // SetForefront reads this value when it starts the tween, so a later change does not affect a
    // marker already moving.
    offsetPosY = ratio * DEFAULT_OFFSET_POS_Y;
}

// Text_RockLevel serves as the template for DrawRockLevel's labels, so it stays hidden while its
// copies are activated one by one.
void UI_GISTunnelProgress3D::OnOpen(std::shared_ptr<IUIData>) { SetNodeActive(Text_RockLevel.Get(), false); }

// Reaches the labels that exist at the time of the call. The choice is not stored, so labels that
// DrawRockLevel adds afterwards start visible.
void UI_GISTunnelProgress3D::ShowGisTunnelRockText(bool show)
{
    for (const auto& label : m_ListRockLevelTextObj)
        if (engine::Node* node = label.Get())
            node->SetActive(show);
}

// Takes the strategy down first, while the lines and labels are still there, then releases what
// was drawn. Handles whose object has already gone yield null and are passed over for the lines.
void UI_GISTunnelProgress3D::Dispose()
{
    if (m_Strategy)
        m_Strategy->Dispose();
    m_Strategy.reset();
    m_TextureRockLevel.reset(); // the last holder: freed at once
    for (const auto& handle : m_ListLineRenderer)
        if (engine::LineRenderer* line = handle.Get()) {
            line->SetPositions({});
            ObjectExtension::DestroySelf(line);
        }
    m_ListLineRenderer.clear();
    for (const auto& label : m_ListRockLevelTextObj)
        ObjectExtension::DestroySelf(label.Get());
    m_ListRockLevelTextObj.clear();
    // The marker's tween loops without end, so it has to be killed explicitly; the empty tween
    // then replaces the finished one.
    m_Tweener.Kill();
    m_Tweener = {};
}

// Logs on the first call only, since the flag stays set afterwards and repeated drawing would
// otherwise fill the log.
void UI_GISTunnelProgress3D::SetPathInvalid(const std::string& tag)
{
    if (!m_bPathInvalid)
        engine::LogError("Tunnel path is invalid! " + tag);
    m_bPathInvalid = true;
}

void UI_GISTunnelProgress3D::DrawLine(engine::LineRenderer* line, const std::vector<glm::vec3>& points)
{
    if (!line)
        return;
    GlobalUtility::SetLineRenderer(line, points, false);
    SetNodeActive(line, true);
    // Recording the line here is what hands it to Dispose for destruction; a line that was never
    // drawn is left alone there.
    m_ListLineRenderer.emplace_back(line);
}

// Text and box are handled independently: without a box the text is still written, and without a
// text the box is still placed and shown.
void UI_GISTunnelProgress3D::SetLengthLabel(
    engine::ui::RectTransform* box, engine::ui::Text* text, const std::string& content, const glm::vec3& position)
{
    if (text)
        text->SetText(content);
    if (!box)
        return;
    box->GetNode()->SetPosition(position);
    GisOverlaySupport::AddBillBoard(box->GetNode());
    box->GetNode()->SetActive(true);
}

void UI_GISTunnelProgress3D::HideLengthLabels()
{
    SetNodeActive(LengthFinished.Get(), false);
    SetNodeActive(LengthNotFinished.Get(), false);
}

void UI_GISTunnelProgress3D::HideForefront()
{
    // Hiding the button does not end its endless tween, so the tween is killed as well.
    SetNodeActive(Button_Forefront.Get(), false);
    m_Tweener.Kill();
    m_Tweener = {};
}

void UI_GISTunnelProgress3D::HideChainageImages()
{
    SetNodeActive(Image_CurrentPile.Get(), false);
    SetNodeActive(Image_StartPile.Get(), false);
    SetNodeActive(Image_EndPile.Get(), false);
}

void UI_GISTunnelProgress3D::SetForefront(
    const glm::vec3& position, const QueryTunnelDailyRecordDetailProcessRecentResult& record)
{
    engine::ui::Button* button = Button_Forefront.Get();
    if (!button) {
        engine::LogError("Button_Forefront is null!");
        return;
    }
    engine::Node* node = button->GetNode();
    node->SetActive(true);
    // The same button is reused for each new position, so earlier listeners must go first;
    // otherwise one click would send an event for every record set so far.
    button->onClick.RemoveAllListeners();
    // The listener runs long after this call, when the caller's record may be gone, so it shares
    // ownership of a copy.
    auto body = std::make_shared<QueryTunnelDailyRecordDetailProcessRecentResult>(record);
    button->onClick.AddListener(*this, [body] {
        if (QMsgCenter* centre = QMsgCenter::Instance())
            centre->SendEvent(QEventID::APIEnterToBimTunnel, body, 0);
    });
    node->SetPosition(position);
    GisOverlaySupport::AddBillBoard(node);
    m_Tweener.Kill();
    // Read after SetPosition and after the old tween is killed, so the bobbing starts from the new
    // place. With a local height of 3 and an offset of 10 the marker swings between 3 and 13.
    const float y = node->GetLocalPosition().y + offsetPosY;
    m_Tweener = engine::TweenService::Of(GetWorld())
                    .LocalMoveAxis(node, engine::Axis::Y, y, 1.0f)
                    .SetEase(engine::Ease::InOutQuad)
                    .SetLoops(-1, engine::LoopType::Yoyo);
    // The first two children are alternative looks, of which exactly one is active. A marker with
    // fewer than two children keeps its look.
    if (node->ChildCount() > 1) {
        const bool second = record.unit_proj_type == 4;
        node->GetChild(0)->SetActive(!second);
        node->GetChild(1)->SetActive(second);
    }
}

// ---- rock levels -----------------------------------------------------------------------------

bool UI_GISTunnelProgress3D::CheckRockList(const QueryTunnelRockAndLiningWithSubUnitResult& rock)
{
    const auto& list = rock.rock_list;
    const std::string prefix = "QueryTunnelRockSummaryData is error! ";
    auto fail = [&](const std::string& what, float pile) {
        engine::LogError(prefix + what + " : " + rock.sub_unit_tag + " : " + GlobalUtility::FloatToString(pile));
    };
    bool valid = true;
    const bool rising = rock.sub_unit_pile_start < rock.sub_unit_pile_end;
    // Works on neighbouring pairs; writing i + 1 < size avoids the unsigned underflow that size -
    // 1 would give on an empty list. A list of two has one pair, which is tested as both first and
    // last.
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (i == 0 && list[0].rock_pile_start != rock.sub_unit_pile_start) {
            fail("Pile is not start with project start pile", list[0].rock_pile_start);
            valid = false;
            // An end mismatch skips the remaining tests of this pair but goes on to the next, so
            // one run can log several errors. A wrong direction stops the loop instead.
            continue;
        }
        if (i + 2 == list.size() && list[i + 1].rock_pile_end != rock.sub_unit_pile_end) {
            fail("Pile is not end with project end pile", list[i + 1].rock_pile_end);
            valid = false;
            continue;
        }
        // Compares the pair's direction with the sub-unit's: for a sub-unit from 100 to 200,
        // segments starting at 100 and 150 agree, while 150 followed by 120 fails.
        if ((list[i].rock_pile_start < list[i + 1].rock_pile_start) != rising) {
            engine::LogError(prefix + "Rock pile direction is not match to project pile direction! : "
                + rock.sub_unit_tag + " : " + GlobalUtility::FloatToString(list[i + 1].rock_pile_start));
            valid = false;
            break;
        }
        if (list[i].rock_pile_end != list[i + 1].rock_pile_start) {
            fail("Pile is not continuous", list[i].rock_pile_end);
            valid = false;
        }
    }
    return valid;
}

// Segments include their start and exclude their end, so a shared boundary belongs to one segment
// only. Rising through 100-150 and 150-200, chainage 150 gives index 1 and 200 gives -1; falling
// through 200-150 and 150-100, 150 again gives index 1.
int UI_GISTunnelProgress3D::FindRockSegment(
    const std::vector<QueryTunnelRockAndLiningWithSubUnitData>& list, float pile, bool rising)
{
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& segment = list[i];
        bool holds = rising ? segment.rock_pile_start <= pile && pile < segment.rock_pile_end
                            : segment.rock_pile_end < pile && pile <= segment.rock_pile_start;
        if (holds)
            return static_cast<int>(i);
    }
    return -1;
}

// Maps chainages linearly to columns, with pile at column 0 and end at width. From 100 to 200 with
// 1024 columns, a segment ending at 150 stops at column 511 and the next begins at 512. Falling
// chainage works alike, because numerator and length are both negative.
std::vector<UI_GISTunnelProgress3D::ColumnRun> UI_GISTunnelProgress3D::RockColumns(
    const std::vector<QueryTunnelRockAndLiningWithSubUnitData>& list, float pile, float end, int width)
{
    std::vector<ColumnRun> runs;
    const float length = end - pile;
    if (!std::isfinite(pile) || !std::isfinite(end) || !std::isfinite(length) || length == 0.0f)
        return runs;
    const int found = FindRockSegment(list, pile, length > 0.0f);
    if (found < 0)
        return runs;
    // Columns outside the texture (a segment beyond the sub-unit) are clamped into it.
    auto column = [&](float chainage) {
        // The clamp happens while the value is still a double, since converting an out-of-range
        // double to int is undefined.
        double c = std::trunc(double(chainage - pile) / double(length) * width);
        return static_cast<int>(std::clamp(c, -1.0, double(width)));
    };
    for (size_t i = static_cast<size_t>(found); i < list.size(); ++i) {
        const auto& segment = list[i];
        // The segment containing pile is usually cut by it, so its run starts at pile and not at
        // the segment's own start.
        const float start = i == static_cast<size_t>(found) ? pile : segment.rock_pile_start;
        ColumnRun run;
        run.first = std::clamp(column(start), 0, width - 1);
        // The end column belongs to the next run, hence the minus one. A segment narrower than a
        // column can end up with last below first, and the painting loop then draws nothing for
        // it.
        run.last = std::clamp(column(segment.rock_pile_end) - 1, -1, width - 1);
        run.rock = segment.rock;
        run.rockPileStart = segment.rock_pile_start;
        runs.push_back(std::move(run));
    }
    return runs;
}

void UI_GISTunnelProgress3D::PaintRockTexture(
    const QueryTunnelRockAndLiningWithSubUnitResult& rock, float pile, const RockLevelColorDict* colors)
{
    if (!std::isfinite(pile) || !std::isfinite(rock.sub_unit_pile_end))
        return;
    auto texture = std::make_shared<engine::Texture2D>(ROCK_TEXTURE_WIDTH, 1);
    texture->SetClamped(true);
    for (const ColumnRun& run : RockColumns(rock.rock_list, pile, rock.sub_unit_pile_end, ROCK_TEXTURE_WIDTH)) {
        // White remains for a rock level without a colour entry, and also when there is no
        // dictionary; both cases are logged and painting goes on.
        engine::Color color = engine::Colors::White;
        auto it = colors ? colors->find(run.rock) : RockLevelColorDict::const_iterator {};
        if (colors && it != colors->end()) {
            color = GlobalUtility::HexToRgb(it->second);
        } else {
            engine::LogError("Can not find target rock level color! " + rock.sub_unit_name
                + GlobalUtility::FloatToString(run.rockPileStart) + run.rock);
        }
        for (int x = run.first; x <= run.last; ++x)
            texture->SetPixel(x, 0, color);
    }
    texture->Apply();
    m_TextureRockLevel = std::move(texture);
}

void UI_GISTunnelProgress3D::DrawRockLevel(const std::optional<QueryTunnelRockAndLiningWithSubUnitResult>& rockData,
    const std::vector<glm::vec3>& fallbackPath, int pathIndex, float pile, const RockLevelColorDict* colors)
{
    if (!rockData || rockData->rock_list.empty()) {
        engine::LogWarning("Rock level data is null! Use default lineRenderer instand.");
        DrawLine(LineRenderer_NotFinished.Get(), fallbackPath);
        return;
    }
    // Works on a copy, because zero-length segments are removed below and the caller's data is
    // const.
    QueryTunnelRockAndLiningWithSubUnitResult rock = *rockData;
    // The check runs before the zero-length segments are removed, so it judges the list as
    // delivered. A single segment has no neighbour to compare and counts as valid.
    const bool valid = rock.rock_list.size() < 2 || CheckRockList(rock);
    std::erase_if(rock.rock_list, [](const auto& s) { return s.rock_pile_start == s.rock_pile_end; });
    if (!valid) {
        DrawLine(LineRenderer_NotFinished.Get(), fallbackPath);
        return;
    }
    if (std::isnan(rock.sub_unit_pile_start) || std::isnan(rock.sub_unit_pile_end))
        return;
    engine::Node* parent = m_Parent.Get();
    const size_t count = parent ? parent->ChildCount() : 0;
    // The chainage step between neighbouring path nodes: 11 children over 100 to 200 give 10. With
    // fewer than two children there is no step, and the zero leads to SetPathInvalid.
    const float interval = count > 1 ? (rock.sub_unit_pile_end - rock.sub_unit_pile_start) / float(count - 1) : 0.0f;
    if (!std::isfinite(interval) || interval == 0.0f || rock.sub_unit_pile_end - pile == 0.0f) {
        SetPathInvalid(rock.sub_unit_tag);
        return;
    }
    int found = FindRockSegment(rock.rock_list, pile, rock.sub_unit_pile_end - rock.sub_unit_pile_start > 0.0f);
    if (found < 0)
        found = 0;
    PaintRockTexture(rock, pile, colors);

    int index = 0;
    // The line starts at the exact position of pile and then follows the path nodes after
    // pathIndex; an index of -1 takes them all from child 0.
    std::vector<glm::vec3> points { GlobalUtility::GetPilePosition(parent, pile, interval, index, rock.sub_unit_pile_start) };
    for (size_t i = static_cast<size_t>(std::max(pathIndex + 1, 0)); i < count; ++i)
        points.push_back(parent->GetChild(i)->GetPosition());
    if (engine::LineRenderer* line = LineRenderer_NotFinished.Get()) {
        // Stretch spreads the texture once along the line, so column 0 falls at pile and the last
        // column at the end, as RockColumns assumes.
        line->textureMode = engine::LineTextureMode::Stretch;
        if (auto material = line->GetMaterial())
            material->SetTexture("_BaseMap", m_TextureRockLevel);
        DrawLine(line, points);
    }

    engine::ui::Text* labelTemplate = Text_RockLevel.Get();
    if (!labelTemplate)
        return;
    engine::Node* templateNode = labelTemplate->GetNode();
    for (size_t i = static_cast<size_t>(found); i < rock.rock_list.size(); ++i) {
        const auto& segment = rock.rock_list[i];
        // The first label covers only what is left of its segment: with pile 120 in a segment
        // 100-150 it reads 30 and sits at 135.
        const float start = i == static_cast<size_t>(found) ? pile : segment.rock_pile_start;
        const float end = segment.rock_pile_end;
        if (std::isnan(start) || std::isnan(end))
            continue;
        engine::Node* copy = engine::Instantiate(*templateNode, templateNode->GetParent(), false);
        if (auto* text = copy->GetComponent<engine::ui::Text>())
            text->SetText(segment.rock + "\n" + GlobalUtility::FloatToString(GlobalUtility::Round(std::abs(end - start), 3))
                + GetText("米"));
        int labelIndex = 0;
        copy->SetPosition(GlobalUtility::GetPilePosition(
            parent, (start + end) * 0.5f, interval, labelIndex, rock.sub_unit_pile_start));
        GisOverlaySupport::AddBillBoard(copy);
        copy->SetActive(true);
        m_ListRockLevelTextObj.emplace_back(copy);
    }
}
