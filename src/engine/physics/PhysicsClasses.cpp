#include "PhysicsClasses.h"

namespace engine {

void RegisterPhysicsClasses() {}

} // namespace engine
