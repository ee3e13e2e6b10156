#pragma once
// A single- or multi-line text entry: shows its text in the text component (asterisks for a
// password) or the placeholder when empty; typed characters arrive through ProcessText while it is
// focused (a click focuses it); listeners get each change and the end of an edit.

#include "Selectable.h"
#include "Text.h"
#include "UIEvent.h"

#include <string>

namespace engine::ui {

enum class ContentType { Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4,
    Name = 5, EmailAddress = 6, Password = 7, Pin = 8, Custom = 9 };
enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
public:
    // prefab fields: "textComponent", "placeholder" (paths), "text", "contentType", "lineType",
    // "characterLimit", "readOnly", "asteriskChar"
    NodeRef<Text> textComponent;
    NodeRef<Graphic> placeholder;
    std::string m_Text;
    ContentType m_ContentType = ContentType::Standard;
    LineType m_LineType = LineType::SingleLine;
    int m_CharacterLimit = 0; // 0: none
    bool readOnly = false;
    std::string asteriskChar = "*";
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return m_Text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    ContentType contentType() const { return m_ContentType; }
    void SetContentType(ContentType type);
    int characterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    bool isFocused() const { return m_Focused; }
    void ActivateInputField();
    void DeactivateInputField(); // ends the edit
    // Typed text while focused: characters are appended ("\b" deletes one, "\n" ends a single-line
    // edit); characters the content type refuses are dropped.
    void ProcessText(std::string_view typed);
    // What the text component shows (asterisks for a password).
    std::string DisplayText() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    void Start() override;

private:
    void Set(std::string text, bool notify);
    void UpdateLabel();
    bool Accepts(char32_t c, size_t position) const;
    bool m_Focused = false;
};

} // namespace engine::ui
