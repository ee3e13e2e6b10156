/*
 * Paints the rock records into a texture and fills the model with copies of the two mark
 * templates. A refresh builds and keeps the texture first, then, if the payload has a pivot,
 * dresses the band and makes the chainage and lining marks, each step being skipped alone when its
 * node is missing. Both kinds of mark hang under containers remembered in handles, so the next
 * refresh can remove the old set whole. Lining labels that can be read also get a tap listener
 * that sends the record's data on.
 */
#include "BIMTunnelRockAndLiningPresent.h"

#include "framework/ClassExtention.h"
#include "framework/QEventID.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

// A column of a percentage, truncated toward zero; out-of-range values stay outside the texture.
int Column(float percent)
{
    // The fraction 0.75 gives column 1500. The clamp to -1 and 2001 keeps the cast defined; NaN
    // must be filtered out by the caller.
    const double x = double(percent) * BIMTunnelRockAndLiningPresent::kTextureWidth;
    return int(std::trunc(std::clamp(x, -1.0, double(BIMTunnelRockAndLiningPresent::kTextureWidth) + 1.0)));
}

// The container of one kind of mark; the one an earlier refresh made goes first.
engine::Node* MakePivot(engine::Node& templ, const std::string& name, engine::Handle<engine::Node>& previous)
{
    // Destroying the container takes its copies along. The handle is empty on the first refresh or
    // when the node has already gone with the model.
    if (engine::Node* old = previous.Get())
        old->GetWorld().DestroyImmediate(old);
    previous.Reset();
    // Made beside the template, not under it, because the template is inactive and would hide its
    // children.
    engine::Node* pivot = templ.GetWorld().CreateNode(name, templ.GetParent());
    pivot->SetPosition(templ.GetPosition());
    pivot->SetRotation(templ.GetRotation());
    return pivot;
}

} // namespace

void BIMTunnelRockAndLiningPresent::InitViewModulePresent(OnInitFinished onInitFinished)
{
    if (onInitFinished)
        onInitFinished({});
}

size_t BIMTunnelRockAndLiningPresent::TextUnits(const std::string& utf8)
{
    size_t units = 0;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length of the sequence: a three-byte Chinese character counts 1,
        // a four-byte one 2. A stray byte counts as one unit and moves on by one, so the loop ends
        // on malformed text too.
        const size_t bytes = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        units += bytes == 4 ? 2 : 1; // a code point past the basic plane is a surrogate pair
        i += bytes;
    }
    return units;
}

std::optional<int> BIMTunnelRockAndLiningPresent::LiningFontSize(
    const std::string& lining, float length, const RockLiningParam& param)
{
    const double needed = double(param.CharLength) * double(TextUnits(lining));
    // Written as a negation so that NaN counts as fitting, which leaves the template's font size
    // alone.
    if (!(needed > double(length)))
        return std::nullopt;
    // With CharLength 2, ten units need 20; in a length of 15 with FontScale 4 the shrink is 20
    // and the size 60.
    const double shrink = std::trunc((needed - double(length)) * double(param.FontScale));
    // Configured factors may be anything: the size stays a font size.
    const double size = std::isfinite(shrink) ? double(kMaxFontSize) - shrink : 1.0;
    return int(std::clamp(size, 1.0, double(kMaxFontSize)));
}

std::shared_ptr<engine::RGBTexture2D> BIMTunnelRockAndLiningPresent::BuildRockLevelTexture(
    const std::vector<RockLiningStructData>& list)
{
    auto texture = std::make_shared<engine::RGBTexture2D>(kTextureWidth, kTextureHeight, engine::Colors::White, true);
    for (const RockLiningStructData& entry : list) {
        const RockLevelData& rock = entry.RockLevelData;
        if (!std::isfinite(rock.rock_pile_start_percent) || !std::isfinite(rock.rock_pile_end_percent))
            continue;
        const int x0 = Column(rock.rock_pile_start_percent);
        const int x1 = Column(rock.rock_pile_end_percent);
        // The two columns may come in either order. Where records overlap, the later one covers
        // the earlier.
        texture->FillRect(std::min(x0, x1), 0, std::max(x0, x1), kTextureHeight, rock.rock_color);
    }
    texture->Apply();
    return texture;
}

void BIMTunnelRockAndLiningPresent::Refresh(QBody body)
{
    auto data = body.Share<BIMTunnelRockAndLiningPresentData>();
    if (ClassExtention::IsNull<BIMTunnelRockAndLiningPresentData>(data))
        return;
    // Built before the pivot check, so Texture() is up to date even when the model has no place
    // for it.
    m_Texture = BuildRockLevelTexture(data->RockLiningStructDatas);
    const RockLiningPivot* pivot = data->Pivot.get();
    if (!pivot)
        return;
    if (engine::Node* band = pivot->RockLevelColor.Get())
        if (auto* renderer = band->GetComponent<engine::MeshRenderer>())
            if (std::shared_ptr<engine::Material> material = renderer->GetMaterial()) {
                material->SetFloat("_QueueOffset", 1.0f);
                material->SetTexture("_BaseMap", m_Texture);
                material->SetColor("_Color", engine::Colors::White);
            }
    if (engine::Node* templ = pivot->RockLevelTemplet.Get())
        SpwanRockLevelMark(*templ, data->TunnelPileList);
    if (engine::Node* templ = pivot->LiningTemplet.Get())
        SpwanLiningMark(*templ, data->RockLiningStructDatas, data->RockLiningData);
}

void BIMTunnelRockAndLiningPresent::SpwanRockLevelMark(engine::Node& templ, const std::vector<TunnelPile>& marks)
{
    engine::Node* pivot = MakePivot(templ, "RockLevelPivot", m_RockLevelPivot);
    m_RockLevelPivot = pivot;
    for (size_t i = 0; i < marks.size(); ++i) {
        engine::Node* copy = engine::Instantiate(templ, pivot, false);
        // The index keeps the names apart, since short labels such as "+100" can recur in each
        // kilometre.
        copy->SetName(std::to_string(i) + "_" + marks[i].Pile);
        copy->SetActive(true);
        if (engine::Node* label = copy->Find("RockPileTxt"))
            if (auto* text = label->GetComponent<engine::ui::Text>()) {
                text->SetSupportRichText(false);
                text->SetText(marks[i].Pile);
            }
        copy->SetLocalPosition({ 0.0f, 0.0f, marks[i].Position });
    }
}

void BIMTunnelRockAndLiningPresent::SpwanLiningMark(
    engine::Node& templ, const std::vector<RockLiningStructData>& list, const RockLiningParam& param)
{
    engine::Node* pivot = MakePivot(templ, "LiningPivot", m_LiningPivot);
    m_LiningPivot = pivot;
    // The listeners live on buttons in the model and may outlast this present, so they hold a
    // handle, not the raw pointer.
    engine::Handle<BIMTunnelRockAndLiningPresent> self(this);
    for (size_t j = 0; j < list.size(); ++j) {
        const LingData& ling = list[j].LingData;
        engine::Node* copy = engine::Instantiate(templ, pivot, false);
        copy->SetActive(true);
        copy->SetLocalPosition({ 0.0f, 0.0f, ling.SpiltPostion });
        engine::Node* label = copy->Find("LiningTxt");
        if (!label)
            continue;
        const glm::vec3 at = label->GetLocalPosition();
        label->SetLocalPosition({ at.x, at.y, -ling.Position });

        bool shown = false;
        if (auto* text = label->GetComponentInChildren<engine::ui::Text>(true)) {
            // Back-end text: shown as it is, never as markup.
            text->SetSupportRichText(false);
            text->SetText(ling.Lining);
            shown = true;
            if (std::optional<int> size = LiningFontSize(ling.Lining, ling.Length, param)) {
                // A size of 29 or less is taken as unreadable: the text is switched off and the
                // label gets no tap listener below.
                shown = *size >= kMinShownFontSize;
                text->SetFontSize(*size);
                text->SetEnabled(shown);
            }
        }
        if (auto* rect = engine::ui::RectTransform::Of(label)) {
            // The width spans from the end of the preceding list entry to this one's, the first
            // counting from the unit's start. Dividing by the world scale turns it into the
            // label's own units: 50 at a scale of 0.01 gives 5000.
            const float previous = j == 0 ? 0.0f : list[j - 1].LingData.SpiltPostion;
            const float scaleX = label->GetLossyScale().x;
            if (scaleX != 0.0f)
                rect->SetSizeWithCurrentAnchors(0, std::fabs(ling.SpiltPostion - previous) / scaleX);
        }
        if (label->ChildCount() > 0)
            label->GetChild(0)->SetActive(false);

        auto* button = label->GetComponent<engine::ui::Button>();
        if (button && !ling.Lining.empty() && shown) {
            engine::Handle<engine::Node> labelHandle(label);
            // Copied by value, because the tap comes long after the payload list may be gone. The
            // label is held by handle, as a later refresh destroys it.
            const RockLevelData rock = list[j].RockLevelData;
            button->onClick.AddListener([self, labelHandle, rock] {
                BIMTunnelRockAndLiningPresent* present = self.Get();
                if (!present || !labelHandle)
                    return;
                auto request = std::make_shared<UI_TunnelRockInfoData>();
                request->unitTransform = labelHandle;
                request->rockData = rock;
                present->SendEvent(QEventID::RequestTunnelRockInfo, request);
            });
        }
    }
}
