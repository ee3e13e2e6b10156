#pragma once
// Registers the bridge scene's classes by name (its manager, view, modules, presents and answer
// records), so that start-up creates the real bridge manager in its slot. Safe to call more than
// once.

void RegisterBridgeClasses();
