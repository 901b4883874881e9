// The dialog host: message boxes with buttons, text questions and the
// clipboard, as the runner's dialogs (the error dialog, the debug window's
// questions) ask for them. The system host shows them through SDL and,
// where no box can be shown (HOLLIN_DIALOGS=off, no display), sends the text
// to standard error and answers as if the box were dismissed. Tests install
// a scripted host that records what was shown and answers from a list.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "Linux/SystemM.h"

class IDialogHost {
public:
    virtual ~IDialogHost() = default;
    // A modal box with one to four buttons: the index of the chosen one, or
    // -1 when none could be shown.
    virtual int Buttons(const char* caption, const char* text, const std::vector<std::string>& buttons,
                        MessageBoxKind kind) = 0;
    // A modal question for a line of text: true with the answer when
    // confirmed, false when cancelled or when none can be asked.
    virtual bool InputQuery(const char* caption, const char* prompt, const char* default_text,
                            std::string* answer) = 0;
    virtual bool SetClipboard(const char* text) = 0;
};

// The host in use (the system host unless one was installed).
IDialogHost* Dialog_Host();
// Installs a host (null: the system host again); answers the previous one.
IDialogHost* Dialog_SetHost(IDialogHost* host);

// A text question that a window of the runner can answer for the system
// host (the debug window does, with a line of its own); null for none.
using InputQueryProvider = bool (*)(const char* caption, const char* prompt, const char* default_text,
                                    std::string* answer);
void Dialog_SetInputQueryProvider(InputQueryProvider provider);

// The scripted host of tests: each box takes the next answer (a button's
// text, or for a question the text to confirm; "<cancel>" cancels); an
// empty list answers -1 or cancel.
class ScriptedDialogHost : public IDialogHost {
public:
    struct Shown {
        std::string caption, text;
        std::vector<std::string> buttons;
    };
    std::deque<std::string> answers;
    std::vector<Shown> shown;
    std::string clipboard;
    int clipboardWrites = 0;

    int Buttons(const char* caption, const char* text, const std::vector<std::string>& buttons,
                MessageBoxKind kind) override;
    bool InputQuery(const char* caption, const char* prompt, const char* default_text, std::string* answer) override;
    bool SetClipboard(const char* text) override;
};
