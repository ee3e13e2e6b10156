#pragma once
// Registers the structure scene's classes by name (its manager, view and answer records), so that
// start-up creates the real structure manager in its slot. Safe to call more than once.

void RegisterStructureClasses();
