/*
 * Shows a picked bed's number and beam count and passes its record to the host on request. The bed
 * type selects the number field and the count label together, so the two lines stay in step.
 */
#include "UI_BedInfo.h"

#include "app/APICommandData.h"
#include "app/LocalizedText.h"

#include "framework/QEventID.h"

#include <typeinfo>

bool UI_BedInfo::IsDataTypeMatched(const UI_UnitInfoBaseData& data) const
{
    // Only the exact type passes; a derived record does not.
    return typeid(data) == typeid(UI_BedInfoData);
}

void UI_BedInfo::Refresh()
{
    std::shared_ptr<UI_BedInfoData> data = Data();
    if (!data)
        return;
    // Both stay null for a bed type outside the three cases, which drops the text lines but still
    // leaves the detail button.
    const std::string* number = nullptr;
    const char* countLabel = nullptr;
    switch (data->bedType) {
    case BedType::SteelBinding: number = &data->daily_progress_info_bz_num, countLabel = "绑扎数量"; break;
    case BedType::Normal: number = &data->daily_progress_info_lm_num, countLabel = "制梁数量"; break;
    case BedType::Store: number = &data->daily_progress_info_cl_num, countLabel = "存梁数量"; break;
    }
    if (number) {
        AddPlainContent(GetText("台座编号") + "：" + *number);
        // The count needs a query result, the number does not: a Store bed with total_count 4
        // shows both lines, and without a result just its number.
        if (data->result)
            AddPlainContent(GetText(countLabel) + "：" + std::to_string(data->result->total_count));
    }
    engine::Handle<UI_BedInfo> self(this);
    AddFunction(GetText("查看详情"), [self] {
        if (UI_BedInfo* panel = self.Get())
            panel->ShowBedDetail();
    });
}

void UI_BedInfo::ShowBedDetail()
{
    std::shared_ptr<UI_BedInfoData> data = Data();
    if (!data)
        return;
    nlohmann::ordered_json json = WriteJsonRecord(*data);
    // The key is written even without a result, with JSON null as its value.
    json["result"] = data->result ? nlohmann::ordered_json(WriteJsonRecord(*data->result)) : nlohmann::ordered_json();
    SendEvent(QEventID::SendCommand, APICommandData::Allocate(APICommand::ShowBedDetail, QBody(json.dump())));
}
