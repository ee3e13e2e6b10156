/*
 * Covers the runtime editing helpers of a World: the node selection with its hooks and undo
 * history, and the gizmo that drags the selected nodes. Both are fetched with Of(world), and the
 * gizmo works on whatever the selection of that same world holds. Destroyed nodes are checked
 * after a world step, by which time they must have left the selection and the listeners they own
 * must be silent.
 */
#include "engine/World.h"
#include "engine/editing/MoveGizmo.h"
#include "engine/editing/RuntimeSelection.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(RuntimeSelection, KeepsOrderDropsRepeatsAndDestroyedNodesAndRunsItsHooks)
{
    World world;
    Node* a = world.CreateNode("A");
    Node* b = world.CreateNode("B");
    auto& selection = RuntimeSelection::Of(world);
    EXPECT_FALSE(selection.IsEnabled());
    // The null is dropped and b keeps its first place, so four entries become { b, a }.
    selection.Set({ b, nullptr, a, b });
    EXPECT_EQ(selection.Selected(), (std::vector<Node*> { b, a }));
    selection.Select(a);
    EXPECT_EQ(selection.Selected(), (std::vector<Node*> { a }));
    // Passing true adds to the selection; without it, Select replaces what was there.
    selection.Select(b, true);
    std::vector<Node*> deleted;
    selection.Duplicate(); // no hook: nothing happens
    // This hook only records the list, so b is still selected after Delete().
    selection.onDelete = [&](const std::vector<Node*>& nodes) { deleted = nodes; };
    selection.Delete();
    EXPECT_EQ(deleted, (std::vector<Node*> { a, b }));
    world.Destroy(a);
    world.Step(0.1f);
    EXPECT_EQ(selection.Selected(), (std::vector<Node*> { b }));
    EXPECT_FALSE(selection.IsSelected(a));
    selection.Clear();
    EXPECT_TRUE(selection.Selected().empty());
}

// Undo takes back the nodes a step made and the selection before it, newest step first; nodes
// destroyed meanwhile are skipped, and the history keeps only its newest steps.
TEST(RuntimeSelection, UndoDestroysWhatAStepMadeAndSelectsTheEarlierSelectionAgain)
{
    World world;
    Node* a = world.CreateNode("A");
    Node* b = world.CreateNode("B");
    auto& selection = RuntimeSelection::Of(world);
    EXPECT_FALSE(selection.Undo());
    selection.Set({ a, b });
    Node* copy = world.CreateNode("copy");
    selection.SetWithUndo({ copy }, { copy });
    Node* second = world.CreateNode("second");
    selection.SetWithUndo({ second }, { second });
    // Destroying a node that a step made leaves that step in the history, so the count stays at 2.
    world.Destroy(copy);
    world.Step(0.1f);
    EXPECT_EQ(selection.UndoCount(), 2u);

    ASSERT_TRUE(selection.Undo());
    world.Step(0.1f);
    EXPECT_EQ(world.Find("second"), nullptr);
    EXPECT_TRUE(selection.Selected().empty()); // the copy it selected is gone
    ASSERT_TRUE(selection.Undo());
    world.Step(0.1f);
    // The first step has no copy left to destroy, yet it still brings back the selection from
    // before it.
    EXPECT_EQ(selection.Selected(), (std::vector<Node*> { a, b }));
    EXPECT_NE(world.Find("A"), nullptr);
    EXPECT_FALSE(selection.Undo());

    for (size_t i = 0; i < RuntimeSelection::kMaxUndoSteps + 5; ++i)
        selection.SetWithUndo({ a });
    EXPECT_EQ(selection.UndoCount(), RuntimeSelection::kMaxUndoSteps);
}

TEST(MoveGizmo, DragsTheSelectionOnTheGridAndTellsItsListenersUntilTheOwnerIsGone)
{
    World world;
    Node* node = world.CreateNode("P");
    node->SetPosition({ 1.0f, 2.0f, 1.0f });
    auto& gizmo = MoveGizmo::Of(world);
    EXPECT_FALSE(gizmo.BeginDrag()); // off
    gizmo.SetEnabled(true);
    EXPECT_FALSE(gizmo.BeginDrag()); // nothing selected
    RuntimeSelection::Of(world).Select(node);
    gizmo.snapOrigin = { 1.0f, 0.0f, 1.0f };
    gizmo.snapStep = 5.0f;
    // Snapping rounds to origin plus whole steps: x is (3.4 - 1) / 5 = 0.48, rounded to 0, giving
    // 1; z is (-1.6 - 1) / 5 = -0.52, rounded to -1, giving -4. Height passes through.
    EXPECT_EQ(gizmo.Snap({ 3.4f, 7.0f, -1.6f }), glm::vec3(1.0f, 7.0f, -4.0f));
    Node* owner = world.CreateNode("Owner");
    std::vector<std::string> heard;
    gizmo.AddDragUpdateListener(owner, [&](const std::vector<Node*>& moved) {
        heard.push_back("update " + std::to_string(moved.size()));
    });
    gizmo.AddDragEndListener(owner, [&](const std::vector<Node*>&) { heard.push_back("end"); });
    ASSERT_TRUE(gizmo.BeginDrag());
    // The argument is an offset from where the drag began: (1, 2, 1) + (7, 1, 0) = (8, 3, 1), and
    // x = 8 snaps to 6.
    gizmo.DragTo({ 7.0f, 1.0f, 0.0f });
    EXPECT_EQ(node->GetPosition(), glm::vec3(6.0f, 3.0f, 1.0f));
    gizmo.SetEnabled(false); // ends the drag
    EXPECT_FALSE(gizmo.IsDragging());
    EXPECT_EQ(heard, (std::vector<std::string> { "update 1", "end" }));
    world.Destroy(owner);
    world.Step(0.1f);
    gizmo.SetEnabled(true);
    ASSERT_TRUE(gizmo.BeginDrag());
    gizmo.DragTo({ 0.0f, 0.0f, 5.0f });
    gizmo.EndDrag();
    // The node moved again, but the listeners went with their owner, so nothing was added.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(node->GetPosition(), glm::vec3(6.0f, 3.0f, 6.0f));
}
