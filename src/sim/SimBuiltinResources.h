#pragma once
// The simulation's resources built into the application: "CrossSectionModelingManager" (the
// swept-model builder with its road, bridge and tunnel cross-sections) and the bridge pier model
// "BridgePier".

void RegisterSimBuiltinResources();
