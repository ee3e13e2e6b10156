#pragma once
// Registers the layout editor's modules, presents and components by class name (idempotent).

void RegisterLayoutEditorClasses();
