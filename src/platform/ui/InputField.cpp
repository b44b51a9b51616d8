/*
 * Edits a UTF-8 string in whole characters and mirrors it to the text component and placeholder.
 * Typing and backspace build a complete new string and pass it to SetText, the one place that
 * filters, cuts, stores and announces a change. The focus flag gates typing and backspace, and is
 * switched together with the platform's text input.
 */
#include "platform/ui/InputField.h"

#include "platform/core/GameObject.h"
#include "platform/system/Input.h"
#include "platform/ui/Text.h"

namespace reef::ui {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx; any other byte starts a character.
bool IsLead(unsigned char c) { return (c & 0xC0) != 0x80; }
size_t CountChars(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += IsLead(c) ? 1 : 0;
    return n;
}
// Byte length of the first `chars` characters of s.
size_t PrefixBytes(std::string_view s, size_t chars) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsLead(static_cast<unsigned char>(s[i]))) {
            // Stops at the lead byte after the wanted characters, so none is split: for "aéb" and
            // 2 characters it returns 3, as é takes two bytes.
            if (seen == chars) return i;
            ++seen;
        }
    }
    return s.size();
}
}  // namespace

void InputField::SetText(std::string_view value) {
    std::string filtered;
    for (unsigned char c : value) {
        if (c == '\n' || c == '\r' || c == '\t') continue;
        // A minus sign counts only while nothing has been kept yet: "-1-2" becomes "-12".
        if (contentType == ContentType::IntegerNumber && !(c >= '0' && c <= '9') && !(c == '-' && filtered.empty()))
            continue;
        filtered.push_back(static_cast<char>(c));
    }
    if (characterLimit > 0) filtered.resize(PrefixBytes(filtered, static_cast<size_t>(characterLimit)));
    // Compared after filtering and cutting, so input that changes nothing raises no event.
    if (filtered == text_) return;
    text_ = std::move(filtered);
    RefreshDisplay();
    onValueChanged.Invoke(text_);
}

void InputField::AppendText(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) return;
    if (characterLimit > 0) {
        // The comparison comes first because the unsigned subtraction would wrap if the limit had
        // been lowered below the current length.
        size_t room = CountChars(text_) < static_cast<size_t>(characterLimit)
                          ? static_cast<size_t>(characterLimit) - CountChars(text_)
                          : 0;
        if (room == 0) return;
        utf8 = utf8.substr(0, PrefixBytes(utf8, room));
    }
    SetText(text_ + std::string(utf8));
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    // Steps back over continuation bytes, then drops the lead byte: for "aé" (3 bytes) i goes from
    // 3 to 2, and the first byte is kept.
    size_t i = text_.size();
    while (i > 0 && !IsLead(static_cast<unsigned char>(text_[i - 1]))) --i;
    std::string shorter = text_.substr(0, i > 0 ? i - 1 : 0);
    SetText(shorter);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || readOnly || focused_) return;
    focused_ = true;
    // Asks the platform for typed text (and the on-screen keyboard where there is one).
    if (Input* in = Input::Current()) in->SetTextInputActive(true);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that ends the edit again returns at once and the
    // event is not raised twice.
    focused_ = false;
    if (Input* in = Input::Current()) in->SetTextInputActive(false);
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnSubmit() {
    if (focused_) DeactivateInputField();
    else ActivateInputField();
}

std::string InputField::DisplayText() const {
    if (contentType == ContentType::Password) return std::string(CountChars(text_), maskCharacter);
    return text_;
}

void InputField::RefreshDisplay() {
    if (textComponent) textComponent->text = DisplayText();
    if (placeholder && placeholder->activeSelf() != text_.empty()) placeholder->SetActive(text_.empty());
}

}  // namespace reef::ui
