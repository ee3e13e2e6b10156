#pragma once
// Component types and construction states of bridge and structure components, as the back end
// numbers them.

namespace app {

enum class BridgeUnitType {
    SBJG = -2,
    XBJG = -1,
    OTHER = 0,
    ZJ = 1,
    XL = 2,
    CT = 3,
    DZ = 4,
    GL = 5,
    TS = 6,
    XJL = 7,
    YZL = 8,
    GXL = 9,
    EQ = 10,
    TM = 11,
    JC = 12,
    SJF = 13,
    XLS = 15,
    GQ = 16,
    NTBQ = 17,
    LB = 18,
    JL = 19,
    QM = 20,
    HL = 21,
};

enum class StructureUnitType {
    SBJG = -2,
    XBJG = -1,
    OTHER = 0,
    basics = 1,
    doors_windows = 2,
    elevator_machine_room = 3,
    floor = 4,
    railing = 5,
    roof = 6,
    stairs = 7,
    wall = 8,
    enclosing_wall = 9,
    field = 10,
    green = 11,
    road = 12,
};

enum class BridgeUnitState { None = 0, Processing = 1, Finished = 2 };

} // namespace app
