#pragma once
// Registers the simulation tunnel scene by class name: its manager, its view and the variants of
// the tunnel modules its view configuration names (with the tunnel library's own classes).

void RegisterSimTunnelClasses();
