/*
 * Gives the two component enums their member names and registers the four structure answer records
 * under their class names.
 */
#include "StructureRecords.h"

#include "engine/ClassRegistry.h"

std::string_view ToString(StructureUnitType type)
{
    using T = StructureUnitType;
    // There is no default case, so a compiler can warn about a member without a name; a number
    // outside the enum, such as 13, reaches the empty result below.
    switch (type) {
    case T::SBJG: return "SBJG";
    case T::XBJG: return "XBJG";
    case T::OTHER: return "OTHER";
    case T::basics: return "basics";
    case T::doors_windows: return "doors_windows";
    case T::elevator_machine_room: return "elevator_machine_room";
    case T::floor: return "floor";
    case T::railing: return "railing";
    case T::roof: return "roof";
    case T::stairs: return "stairs";
    case T::wall: return "wall";
    case T::enclosing_wall: return "enclosing_wall";
    case T::field: return "field";
    case T::green: return "green";
    case T::road: return "road";
    }
    return {};
}

std::string_view ToString(StructureUnitType_CN type)
{
    using T = StructureUnitType_CN;
    // A new component type needs a case here as well as in the switch above, or its display name
    // comes out empty.
    switch (type) {
    case T::上部结构: return "上部结构";
    case T::下部结构: return "下部结构";
    case T::其他: return "其他";
    case T::地基: return "地基";
    case T::门窗: return "门窗";
    case T::电梯房: return "电梯房";
    case T::地板: return "地板";
    case T::护栏: return "护栏";
    case T::楼顶: return "楼顶";
    case T::楼梯: return "楼梯";
    case T::墙体: return "墙体";
    case T::外墙: return "外墙";
    case T::铺装: return "铺装";
    case T::绿化: return "绿化";
    case T::道路: return "道路";
    }
    return {};
}

void RegisterStructureResponseRecords()
{
    using Trellis::Runtime::RegisterResultRecord;
    using Trellis::Runtime::XHttpResponseDataSplit;
    // The scheme answer is registered first and its name stands for all four, so a second call
    // leaves before registering any of them twice.
    if (engine::ClassRegistry::Instance().Find("QueryStructureBimSchemeResponse"))
        return;
    RegisterResultRecord<QueryStructureBimSchemeResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryStructureBimDetailSchemeResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryStructureBimSchemeRangeResponse, XHttpResponseDataSplit>();
    RegisterResultRecord<QueryProjectInfoStructureComponentRateDailyDetailResponse, XHttpResponseDataSplit>();
}
