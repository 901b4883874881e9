// The dialog host: message boxes with buttons, text questions, the log-in
// form, file choosers and the clipboard, as the runner's dialogs (the error
// dialog, the debug window's questions, the game's dialogs) ask for them.
// An asynchronous dialog is opened through the host, which answers it later
// (Dialog_AnswerAsync); the system host answers it at the next message pump. The system host shows them through SDL and,
// where no box can be shown (HOLLIN_DIALOGS=off, no display), sends the text
// to standard error and answers as if the box were dismissed. Tests install
// a scripted host that records what was shown and answers from a list.
#pragma once

#include <cstdint>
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
    // The log-in form: true with both fields when confirmed.
    virtual bool Login(const char* user_default, const char* password_default, std::string* user,
                       std::string* password) = 0;
    // A file chooser: true with the chosen full path when confirmed. The
    // filter is the game's "description|pattern|..." text; the directory and
    // the title may be null.
    virtual bool ChooseFile(bool save, const char* filter, const char* name, const char* directory,
                            const char* title, std::string* path) = 0;
    // An asynchronous dialog opens: the host answers it later with
    // Dialog_AnswerAsync (its id, the kind's fields).
    virtual void OpenAsync(const struct AsyncDialog& dialog) = 0;
};

// An asynchronous dialog as the host sees it.
enum class AsyncDialogKind { Input = 0, Question = 1, Message = 2, Login = 3 };
struct AsyncDialog {
    AsyncDialogKind kind;
    int32_t id;
    std::string caption, prompt, text;  // text: the default answer, or the user-name default
    std::string password;               // the password default of a log-in
};
// The answer to an open asynchronous dialog: `confirmed` is OK or Yes;
// `text` is the entered text (input) or the user name (log-in). Only the
// dialog that is open takes an answer; any other id is ignored.
void Dialog_AnswerAsync(int32_t id, bool confirmed, const std::string& text = "", const std::string& password = "");
// The system host answers an open asynchronous dialog here (the message pump
// calls it); other hosts answer on their own.
void Dialog_PumpAsync();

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
        MessageBoxKind kind = MessageBoxKind::Plain;  // of a box with buttons
    };
    std::deque<std::string> answers;
    std::vector<Shown> shown;
    std::string clipboard;
    int clipboardWrites = 0;
    // The asynchronous dialogs opened, oldest first.
    std::vector<AsyncDialog> opened;

    int Buttons(const char* caption, const char* text, const std::vector<std::string>& buttons,
                MessageBoxKind kind) override;
    bool InputQuery(const char* caption, const char* prompt, const char* default_text, std::string* answer) override;
    bool SetClipboard(const char* text) override;
    // A log-in takes two answers (user name, then password); "<cancel>"
    // as the first cancels. A file chooser takes one: the path.
    bool Login(const char* user_default, const char* password_default, std::string* user,
               std::string* password) override;
    bool ChooseFile(bool save, const char* filter, const char* name, const char* directory, const char* title,
                    std::string* path) override;
    void OpenAsync(const AsyncDialog& dialog) override { opened.push_back(dialog); }
};
