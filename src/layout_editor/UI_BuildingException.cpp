/*
 * Runs the endless scale pulse of the warning marker and hands a tap on its button to the caller.
 * Initialize keeps the node's scale in m_DefaultScale as the base of the pulse, and OnClose ends
 * the tween.
 */
#include "UI_BuildingException.h"

#include "framework/XCommonUtility.h"

#include "engine/ClassRegistry.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/tween/TweenService.h"

void UI_BuildingException::Initialize()
{
    if (engine::ui::Button* button = Button_Exception.Get())
        if (engine::Node* image = button->GetNode()->Find("Image_Disaster"))
            image->SetActive(true);
    engine::Node* node = GetNode();
    if (const engine::ClassInfo* billboard = engine::ClassRegistry::Instance().Find("BillBoard"))
        XCommonUtility::GetOrAddComponent(*node, *billboard);
    m_DefaultScale = node->GetLocalScale();
    m_Tweener.Kill();
    // With a base scale of 1 the marker swells to 1.2 over two seconds; each restart jumps back to
    // the start scale instead of shrinking smoothly.
    m_Tweener = engine::TweenService::Of(GetWorld())
                    .Scale(node, m_DefaultScale * ANIMATION_SCALE_RATIO, ANIMATION_DURATION)
                    .SetEase(engine::Ease::OutElastic)
                    .SetLoops(-1, engine::LoopType::Restart);
}

void UI_BuildingException::SetWarningBtnClick(std::function<void()> callback)
{
    if (engine::ui::Button* button = Button_Exception.Get())
        button->onClick.AddListener(*this, std::move(callback));
}

void UI_BuildingException::OnClose()
{
    m_Tweener.Kill();
    m_Tweener = {};
}
