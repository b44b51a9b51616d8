// The page that hosts a web build. The game calls the page's functions by name (all of
// them begin with "JS" or "JSLib"), and the page answers later by calling back into the
// game by method name ("OnUserDataResponse", ...). Answers arrive on the main thread
// between frames.
//
// Outside a browser no page is set (Current() is null); the web host bridge then runs its
// local versions of the functions, so the game behaves the same on a desktop.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace reef {

class HostPage {
public:
    // One answer from the page: the method it names and its text argument ("" if none).
    using AnswerHandler = std::function<void(std::string_view method, std::string_view text)>;

    virtual ~HostPage() = default;

    // Calls the page function `function` with `argument` (ignored by functions that take
    // none) and returns its immediate text result: "" for functions that return nothing,
    // "true"/"false" for the yes/no ones. A function the page lacks returns "" (logged).
    virtual std::string Call(std::string_view function, std::string_view argument = {}) = 0;

    // Where the page's answers go. One handler at a time; an empty one drops answers.
    virtual void SetAnswerHandler(AnswerHandler handler) = 0;

    static HostPage* Current();
    static void SetCurrent(HostPage* page);
};

}  // namespace reef
