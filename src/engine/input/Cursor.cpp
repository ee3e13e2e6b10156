/*
 * Looks the cursor up as a service of its world.
 */
#include "Cursor.h"

#include "engine/World.h"

namespace engine {

Cursor& Cursor::Of(World& world) { return world.Service<Cursor>(); }

Cursor& Cursor::Current() { return Of(CurrentWorld()); }

} // namespace engine
