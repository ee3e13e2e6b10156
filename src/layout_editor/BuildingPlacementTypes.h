#pragma once
// The placement module's enumerations, here so that the building record and the snapshot store
// can use them without the module; the module names them as its own members.

enum class BuildingStatus { NONE = 0, CREATOR = 1, MOVE = 2, ROTATION = 3, PLACE = 4, CANCALE = 5, RECOVERY = 6 };
enum class BuildingMode { NORMAL = 0, EDITOR = 1 };
// The ground check of a building type: none, four corner rays, a ray matrix.
enum class RaycastCheckStatus { SIMAPLA = 0, NORMAL = 1, COMPLEX = 2 };
