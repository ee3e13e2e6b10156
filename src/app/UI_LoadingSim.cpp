#include "UI_LoadingSim.h"

#include "LocalizedText.h"

#include "engine/Node.h"
#include "engine/RuntimePlatform.h"
#include "engine/World.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

void UI_LoadingSim::OnInit(std::shared_ptr<IUIData>)
{
    canvasGroup = GetNode()->GetComponent<engine::ui::CanvasGroup>();
    if (Rect_Animation)
        m_OriginalScale = Rect_Animation->GetNode()->GetLocalScale();
    ApplyOrientation();
    RegisterEvent<&UI_Loading::LoadingFinish>(QEventID::LoadingFinish);
}

void UI_LoadingSim::OnOpen(std::shared_ptr<IUIData> uiData)
{
    auto data = TakeRecord(uiData);
    if (!data) {
        Hide();
        return;
    }
    Begin(data, "正在加载...");
    ResetEndAnimation();
}

void UI_LoadingSim::Update()
{
    if (!m_Data)
        return;
    ApplyOrientation();
    if (Rect_Animation) {
        engine::Node* emblem = Rect_Animation->GetNode();
        float degrees = -ROTATE_SPEED * GetWorld().Time().DeltaTime();
        emblem->SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)) * emblem->GetRotation());
    }
    float elapsed = Now() - m_StartTime;
    if (elapsed < m_Data->time) {
        float share = elapsed / m_Data->time;
        SetPercent(static_cast<int>(std::floor(share * 100.0f)));
        if (Slider_Progress)
            Slider_Progress->SetValue(share);
    } else if (!m_bPlayEndAnimation) {
        SetPercent(100);
        if (Slider_Progress)
            Slider_Progress->SetValue(1.0f);
        PlayEndAnimation();
    }
}

void UI_LoadingSim::LoadingFinish(int, QMsg*)
{
    PlayEndAnimation();
}

void UI_LoadingSim::PlayEndAnimation()
{
    if (m_bPlayEndAnimation)
        return;
    m_bPlayEndAnimation = true;
    if (canvasGroup)
        canvasGroup->blocksRaycasts = false;
    engine::TweenService& tweens = engine::TweenService::Of(GetWorld());
    if (Rect_Animation)
        m_Tweens.push_back(tweens.Scale(Rect_Animation->GetNode(), ANIMATION_SCALE, ANIMATION_END_DURATION));
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
        engine::Handle<engine::ui::CanvasGroup> handle(group);
        engine::Handle<UI_LoadingSim> self(this);
        m_Tweens.push_back(tweens
                               .To<float>(
                                   group, [handle] { return handle ? handle->alpha() : 0.0f; },
                                   [handle](const float& a) {
                                       if (handle)
                                           handle->SetAlpha(a);
                                   },
                                   ANIMATION_ALPHA, ANIMATION_END_DURATION)
                               .SetLink(this)
                               .OnComplete([self] {
                                   if (self)
                                       self->Hide();
                               }));
    }
    Finish();
}

void UI_LoadingSim::ResetEndAnimation()
{
    if (canvasGroup) {
        canvasGroup->SetAlpha(1.0f);
        canvasGroup->blocksRaycasts = true;
    }
    if (Rect_Animation)
        Rect_Animation->GetNode()->SetLocalScale(m_OriginalScale);
    for (engine::Tween& tween : m_Tweens)
        tween.Kill();
    m_Tweens.clear();
    m_bPlayEndAnimation = false;
}

void UI_LoadingSim::OnHide()
{
    ResetEndAnimation();
    // A hidden panel's open is over: no finish later, and the next open attaches its own cancel.
    m_FinishPending = false;
    if (Button_Back)
        Button_Back->onClick.RemoveAllListeners();
}

void UI_LoadingSim::ApplyOrientation()
{
    engine::RuntimePlatform platform = engine::CurrentPlatform();
    if (platform != engine::RuntimePlatform::Android && platform != engine::RuntimePlatform::IPhonePlayer)
        return;
    engine::ScreenOrientation orientation = engine::Screen::Of(GetWorld()).Orientation();
    if (m_LastScreenOrientation == orientation)
        return;
    m_LastScreenOrientation = orientation;
    bool portrait = orientation == engine::ScreenOrientation::Portrait
        || orientation == engine::ScreenOrientation::PortraitUpsideDown;
    if (Image_VerticalBG)
        Image_VerticalBG->GetNode()->SetActive(portrait);
    if (Image_HorizontalBG)
        Image_HorizontalBG->GetNode()->SetActive(!portrait);
    if (Image_Logo)
        if (auto* rect = engine::ui::RectTransform::Of(Image_Logo->GetNode()))
            rect->SetAnchoredPosition(portrait ? LOGO_POSITION_VERTICAL : LOGO_POSITION_HORIZONTAL);
}

void UI_LoadingSim::ClearUIComponents()
{
    UI_Loading::ClearUIComponents();
    Slider_Progress.Reset();
    Image_HorizontalBG.Reset();
    Image_VerticalBG.Reset();
    Image_Logo.Reset();
    canvasGroup.Reset();
}

void UI_LoadingSim::OnSystemLanguageChanged(LanguageId)
{
    if (Text_Loading)
        Text_Loading->SetText(GetText("加载中..."));
}
