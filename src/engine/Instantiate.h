#pragma once
// Copies of node trees. The copy's top node is named after the original + "(Clone)"; children keep
// their names. Components are made anew by their registered class and take the original's data
// fields and copy hooks (ClassFields); a component of an unregistered class is left out (logged).
// Creation hooks run once the whole copy is built, as for a freshly loaded tree.

namespace engine {

class Node;

Node* Instantiate(const Node& original, Node* parent = nullptr, bool worldPositionStays = false);

} // namespace engine
