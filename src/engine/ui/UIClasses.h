#pragma once
// Registers every UI component with the class registry and its prefab fields (done once).

namespace engine::ui {

void RegisterUIClasses();

} // namespace engine::ui
