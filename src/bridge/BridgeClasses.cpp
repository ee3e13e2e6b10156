#include "BridgeClasses.h"

#include "BridgeRecords.h"

#include "app/AppClasses.h"

void RegisterBridgeClasses()
{
    RegisterAppClasses();
    RegisterBridgeResponseRecords();
}
