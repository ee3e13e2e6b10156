#pragma once
// Registers the application's panels (loading, login, unit info) with their bound fields
// (idempotent; the framework's and the UI classes are registered first).

void RegisterPanelClasses();
