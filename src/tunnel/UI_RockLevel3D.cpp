/*
 * Makes the rock-level markers in one pass: OnInit keeps the panel's own node as the template and,
 * when the data is a UI_RockLevel3DData, CreateRockLevel clones it for the records. Data of
 * another type, a null response or an empty template handle leaves the scene as it is.
 */
#include "UI_RockLevel3D.h"

#include "app/GlobalUtility.h"

#include "engine/Instantiate.h"
#include "engine/World.h"
#include "engine/ui/Text.h"

namespace {
void SetLabel(engine::Node& marker, const char* path, const std::string& value)
{
    if (engine::Node* node = marker.Find(path))
        if (auto* text = node->GetComponent<engine::ui::Text>()) {
            text->SetSupportRichText(false);
            text->SetText(value);
        }
}
} // namespace

void UI_RockLevel3D::OnInit(std::shared_ptr<IUIData> uiData)
{
    m_RockLevelUI = GetNode();
    if (auto data = std::dynamic_pointer_cast<UI_RockLevel3DData>(uiData))
        CreateRockLevel(*data);
}

void UI_RockLevel3D::CreateRockLevel(const UI_RockLevel3DData& data)
{
    engine::Node* templ = m_RockLevelUI.Get();
    engine::Node* parent = data.SpawPoint.Get();
    if (!templ || !data.Data)
        return;
    for (const TunnelRockLevelResult& record : data.Data->result) {
        // A record with neither level has nothing to show.
        if (record.rock_alter_dst.empty() && record.rock_alter_src.empty())
            continue;
        const double pile = app::GlobalUtility::PileStr2NumDouble(record.rock_alter_pile_start);
        engine::Node* marker = engine::Instantiate(*templ, parent, false);
        // The copy is a marker, not a second panel.
        if (auto* panel = marker->GetComponent<UI_RockLevel3D>())
            GetWorld().DestroyImmediate(panel);
        // The difference is taken in double and narrowed afterwards, which keeps the decimals of
        // large chainages: a start of 1250.5 with StartPile 1200 gives z = 50.5.
        marker->SetLocalPosition({ 0.0f, 0.0f, float(pile - data.StartPile) });
        marker->SetActive(true);
        SetLabel(*marker, "background/Mileage", record.rock_alter_pile_start);
        SetLabel(*marker, "RockNum", record.rock_alter_dst.empty() ? record.rock_alter_src : record.rock_alter_dst);
        ++m_Markers;
    }
}
