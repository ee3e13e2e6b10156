#pragma once
// Registers the beam yard's manager, view, modules and presents by class name (and the app's
// classes), once per process.

void RegisterBIMBeamClasses();
// The steel check shared by the beam yard and the bridge: its module, present and panel.
void RegisterSteelCheckClasses();
