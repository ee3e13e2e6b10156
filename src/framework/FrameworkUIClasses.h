#pragma once
// Registers the framework's UI components (pointer listener, small prepared-model components)
// with the class registry and their prefab fields (idempotent; registers the UI classes first).

void RegisterFrameworkUIClasses();
