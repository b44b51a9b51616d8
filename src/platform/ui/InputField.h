// A one-line text entry: selecting it starts editing, typed text goes in up to the
// character limit (counted in characters, not bytes), backspace removes the last
// character, submit or deselecting ends the edit. The password mode shows a mask
// character per typed character and never the text itself.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace reef::ui {

class Text;

enum class ContentType { Standard, IntegerNumber, Password };

class InputField : public Selectable {
public:
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;          // 0: no limit
    char maskCharacter = '*';
    // Shows its text but never starts an edit (the text can still be set in code).
    bool readOnly = false;
    Text* textComponent = nullptr;   // shows the (masked) text
    GameObject* placeholder = nullptr;  // shown while the text is empty
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit), with the value-changed event.
    void SetText(std::string_view value);
    bool isFocused() const { return focused_; }

    // Editing input (the UI system hands these to the selected field).
    void AppendText(std::string_view utf8);
    void Backspace();
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData&) override { ActivateInputField(); }
    void OnSelect() override;
    void OnDeselect() override;
    void OnSubmit() override;

    // What the text component shows (the mask in password mode).
    std::string DisplayText() const;

protected:
    void Start() override { RefreshDisplay(); }
    void OnDisable() override {
        DeactivateInputField();
        Selectable::OnDisable();
    }

private:
    void RefreshDisplay();
    std::string text_;
    bool focused_ = false;
};

}  // namespace reef::ui
