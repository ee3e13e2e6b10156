/*
 * Unpacks a boxed payload and dispatches it by state; a body of another type or without Data is
 * dropped silently.
 */
#include "GISBuildingStatueBasePresent.h"

void GISBuildingStatueBasePresent::Refresh(QBody data)
{
    const BuildDataBox* box = data.As<BuildDataBox>();
    if (!box || !box->Data)
        return;
    if (box->State == BuildDataStatue::INITCONFIG)
        InitConfig(*box->Data);
    else if (box->State == BuildDataStatue::REFRESHSTEPDATA)
        RefreshData(*box->Data);
}
