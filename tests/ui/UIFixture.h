#pragma once
// A stepped world with an 800 x 600 screen and a screen canvas that takes pointers, and helpers to
// add UI nodes and to drive a pointer frame by frame.

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace uitest {

using namespace engine;
using namespace engine::ui;

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterUIClasses();
        UISystem::Of(world).SetScreenTarget(std::make_shared<RenderTexture>(RenderTextureDescriptor { 800, 600, 0 }));
        canvasNode = world.CreateNode("Canvas");
        RectTransform::Ensure(canvasNode);
        canvas = canvasNode->AddComponent<Canvas>();
        canvasNode->AddComponent<GraphicRaycaster>();
    }

    // A node with a rect anchored at the parent's bottom-left corner: pivot at its own
    // bottom-left, placed at pos with size, so its rect covers [pos, pos + size) in the parent.
    Node* AddRect(const std::string& name, Node* parent, glm::vec2 pos, glm::vec2 size)
    {
        Node* n = world.CreateNode(name, parent);
        RectTransform* rt = n->AddComponent<RectTransform>();
        rt->SetAnchorMin({ 0, 0 });
        rt->SetAnchorMax({ 0, 0 });
        rt->SetPivot({ 0, 0 });
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return n;
    }
    Image* AddImage(const std::string& name, Node* parent, glm::vec2 pos, glm::vec2 size)
    {
        return AddRect(name, parent, pos, size)->AddComponent<Image>();
    }

    EventSystem& Events() { return EventSystem::Of(world); }
    void Frame() { world.Step(1.0f / 60.0f); }
    void Press(glm::vec2 p)
    {
        Events().SetPointer(0, p, true);
        Frame();
    }
    void Move(glm::vec2 p)
    {
        Events().SetPointer(0, p, true);
        Frame();
    }
    void Release()
    {
        Events().ReleasePointer(0);
        Frame();
    }
    void Tap(glm::vec2 p)
    {
        Press(p);
        Release();
    }
    // Press at from, move in steps to to, release.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 5)
    {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            Move(from + (to - from) * (float(i) / float(steps)));
        Release();
    }

    World world;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
};

} // namespace uitest
