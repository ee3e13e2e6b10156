#include "AabbTree.h"

namespace engine {

int AabbTree::Insert(const Box&, int) { return -1; }
void AabbTree::Remove(int) {}
bool AabbTree::Move(int, const Box&) { return false; }
float AabbTree::Slab(const Box&, const glm::vec3&, const glm::vec3&, float) { return 0.0f; }

} // namespace engine
