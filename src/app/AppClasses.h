#pragma once
// Registers the application shell's classes that configuration names (view modules, presents)
// in the class registry (idempotent).

void RegisterAppClasses();
