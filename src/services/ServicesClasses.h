#pragma once
// Registers the components of this library with the class registry and their data fields
// (idempotent; called by the package cache and the resource facade when they are created).

namespace services {

void RegisterServicesClasses();

} // namespace services
