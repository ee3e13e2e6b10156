#pragma once
// Registers the tunnel library's classes by name (manager, view, modules, presents, answer
// records) together with the app's; safe to call more than once.
void RegisterTunnelClasses();
