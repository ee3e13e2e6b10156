#pragma once
// Registers the beam yard's manager, view, modules and presents by class name (and the app's
// classes), once per process.

void RegisterBIMBeamClasses();
