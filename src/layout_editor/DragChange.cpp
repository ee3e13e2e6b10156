/*
 * Turns sideways mouse movement into a changing number while the pointer is held on the widget. A
 * press reads the starting value from the text that Start found and sets allowChange; while that
 * is set, Update passes each frame's movement to ApplyMovement, which writes the new number back.
 * Release clears the flag.
 */
#include "DragChange.h"

#include "framework/Log.h"

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// The whole text as a number; false (value unchanged) otherwise.
bool ReadNumber(const std::string& text, float& value)
{
    float read = 0.0f;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, read);
    // Parsing must use up the whole text, so "12abc" is refused rather than read as 12.
    if (error != std::errc() || at != end || text.empty())
        return false;
    value = read;
    return true;
}

} // namespace

void DragChange::Start()
{
    if (engine::Node* value = GetNode()->FindChild("Value"))
        m_TextValue = value->GetComponent<engine::ui::Text>();
}

void DragChange::OnPointerDown(engine::ui::PointerEventData&)
{
    engine::Cursor& cursor = engine::Cursor::Of(GetWorld());
    cursor.SetVisible(false);
    cursor.SetLockState(engine::CursorLockMode::Confined);
    // If the text is no number, the drag goes on from the previous m_TempValue.
    if (engine::ui::Text* text = m_TextValue.Get())
        ReadNumber(text->text(), m_TempValue);
    allowChange = true;
}

void DragChange::OnPointerUp(engine::ui::PointerEventData&)
{
    engine::Cursor& cursor = engine::Cursor::Of(GetWorld());
    cursor.SetVisible(true);
    cursor.SetLockState(engine::CursorLockMode::None);
    allowChange = false;
}

void DragChange::Update()
{
    if (allowChange)
        ApplyMovement(engine::Input::Of(GetWorld()).GetAxis("Mouse X"));
}

void DragChange::ApplyMovement(float a)
{
    if (a == 0.0f)
        return;
    engine::ui::Text* text = m_TextValue.Get();
    switch (DamageAttributes) {
    case ::DamageAttributes::Forbidden:
        return;
    case ::DamageAttributes::Sca:
        m_TempValue += a * sensitivitySca;
        // A scale dragged to zero or below is held at a small positive value.
        if (m_TempValue <= 0.0f)
            m_TempValue = 0.015f;
        break;
    case ::DamageAttributes::Rot:
        // A turn of 350 plus 15 wraps to 5; landing exactly on 360 leaves 0, which is then shown
        // as 360.
        m_TempValue = std::fmod(m_TempValue + a * sensitivityRot, 360.0f);
        if (m_TempValue <= 0.0f)
            m_TempValue = 360.0f;
        break;
    default:
        break;
    }
    if (text)
        text->SetText(Log::ToText(m_TempValue));
}
