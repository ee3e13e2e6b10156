/*
 * Holds the edited text and keeps the label, the placeholder and the listeners in step with it.
 * Setters and typed input both go through Set, which applies the character limit, refreshes the
 * label and reports real changes. Typing needs focus, which a click grants and a submit or
 * deselection removes, ending the edit.
 */
#include "InputField.h"

#include <algorithm>
#include <cctype>

namespace engine::ui {

void InputField::SetText(std::string text)
{
    Set(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text)
{
    Set(std::move(text), false);
}

void InputField::SetContentType(ContentType type)
{
    m_ContentType = type;
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit)
{
    m_CharacterLimit = std::max(0, limit);
    // Reapplies the new limit to the current text; listeners are told only if it gets cut.
    Set(m_Text, true);
}

void InputField::Set(std::string text, bool notify)
{
    // The limit counts code points, not bytes, so a two-byte letter uses one place and is never
    // split.
    std::u32string chars = DecodeUtf8(text);
    if (m_CharacterLimit > 0 && chars.size() > size_t(m_CharacterLimit)) {
        chars.resize(size_t(m_CharacterLimit));
        text = EncodeUtf8(chars);
    }
    // Compared after the cut, so text that differs only beyond the limit raises no event.
    if (text == m_Text) {
        UpdateLabel();
        return;
    }
    m_Text = std::move(text);
    UpdateLabel();
    if (notify)
        onValueChanged.Invoke(m_Text);
}

std::string InputField::DisplayText() const
{
    if (m_ContentType != ContentType::Password && m_ContentType != ContentType::Pin)
        return m_Text;
    std::string out;
    // One mask per code point; counting bytes would show too many for accented letters.
    size_t n = DecodeUtf8(m_Text).size();
    for (size_t i = 0; i < n; ++i)
        out += asteriskChar.empty() ? std::string("*") : asteriskChar;
    return out;
}

void InputField::UpdateLabel()
{
    if (Text* t = textComponent.Get(*this)) {
        t->SetSupportRichText(false); // typed text is shown as typed
        t->SetText(DisplayText());
    }
    if (Graphic* p = placeholder.Get(*this))
        p->SetEnabled(m_Text.empty());
}

void InputField::Start()
{
    Selectable::Start();
    UpdateLabel();
}

void InputField::ActivateInputField()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    m_Focused = true;
    Select();
}

void InputField::DeactivateInputField()
{
    if (!m_Focused)
        return;
    // Cleared before the event, so a submit followed by a deselection raises onEndEdit only once.
    m_Focused = false;
    onEndEdit.Invoke(m_Text);
}

bool InputField::Accepts(char32_t c, size_t position) const
{
    if (c < 0x20 || c == 0x7F)
        return false;
    auto digit = c >= U'0' && c <= U'9';
    switch (m_ContentType) {
    case ContentType::IntegerNumber:
        // A minus sign is accepted only as the first character.
        return digit || (c == U'-' && position == 0);
    case ContentType::DecimalNumber:
        return digit || (c == U'-' && position == 0) || (c == U'.' && m_Text.find('.') == std::string::npos);
    case ContentType::Pin:
        return digit;
    case ContentType::Alphanumeric:
        return digit || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    default:
        return true;
    }
}

void InputField::ProcessText(std::string_view typed)
{
    if (!m_Focused || readOnly)
        return;
    // Edits a copy and commits once, so a batch raises at most one change event. With limit 3,
    // typing "ab\bcde" into an empty standard field gives "acd".
    std::u32string text = DecodeUtf8(m_Text);
    bool ended = false;
    for (char32_t c : DecodeUtf8(typed)) {
        if (c == U'\b') {
            if (!text.empty())
                text.pop_back();
            continue;
        }
        if (c == U'\n' || c == U'\r') {
            if (m_LineType != LineType::MultiLineNewline) {
                ended = true;
                break;
            }
            // Bypasses Accepts, which refuses control characters; Set still enforces the limit.
            text.push_back(U'\n');
            continue;
        }
        if (m_CharacterLimit > 0 && text.size() >= size_t(m_CharacterLimit))
            continue;
        if (Accepts(c, text.size()))
            text.push_back(c);
    }
    // Committed before ending, so onEndEdit receives the final text. "12\n3" in a single-line
    // field ends with "12" and drops the 3.
    Set(EncodeUtf8(text), true);
    if (ended)
        DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e)
{
    (void)e;
    ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& e)
{
    (void)e;
}

void InputField::OnDeselect(BaseEventData& e)
{
    Selectable::OnDeselect(e);
    DeactivateInputField();
}

} // namespace engine::ui
