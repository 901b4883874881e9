/*
 * Decides which host answers the runner's dialogs, and holds the system host and most of the
 * scripted one. The system host passes requests to the System_ functions and text questions to the
 * installed provider; the scripted host records them and answers from its list. Asynchronous
 * dialogs wait in the system host's queue until Dialog_PumpAsync answers one with the same modal
 * methods.
 */
#include "Linux/Dialog_HostM.h"

#include <algorithm>
#include <cstdio>

namespace {

InputQueryProvider input_provider = nullptr;

class SystemDialogHost : public IDialogHost {
public:
    int Buttons(const char* caption, const char* text, const std::vector<std::string>& buttons,
                MessageBoxKind kind) override {
        const char* names[4] = {};
        // Takes at most four buttons: with six, the last two are not shown. The names point into
        // the caller's strings, which outlive this call.
        int count = static_cast<int>(buttons.size() < 4 ? buttons.size() : 4);
        for (int i = 0; i < count; i++) names[i] = buttons[static_cast<size_t>(i)].c_str();
        return System_ButtonBox(caption, text, names, count, kind);
    }
    bool InputQuery(const char* caption, const char* prompt, const char* default_text,
                    std::string* answer) override {
        if (input_provider && System_DialogsAvailable()) return input_provider(caption, prompt, default_text, answer);
        // The default text is not printed, so a log-in's default password stays out of standard
        // error.
        std::fprintf(stderr, "[%s] %s (no answer)\n", caption ? caption : "", prompt ? prompt : "");
        return false;
    }
    bool SetClipboard(const char* text) override { return System_SetClipboardText(text); }
    bool Login(const char* user_default, const char* password_default, std::string* user,
               std::string* password) override {
        std::string name, secret;
        if (!InputQuery("Login", "Username", user_default, &name)) return false;
        if (!InputQuery("Login", "Password", password_default, &secret)) return false;
        *user = name;
        *password = secret;
        return true;
    }
    bool ChooseFile(bool save, const char* filter, const char* name, const char* directory, const char* title,
                    std::string* path) override {
        return System_ChooseFile(save, filter, name, directory, title, path);
    }
    void OpenAsync(const AsyncDialog& dialog) override { pending.push_back(dialog); }

    // Answers the open dialog with the modal forms of its kind.
    void Pump() {
        if (pending.empty()) return;
        // Copied and removed before its box runs, so dialogs opened meanwhile can join the queue
        // and this one is not answered twice. One call answers one dialog, the oldest.
        AsyncDialog dialog = pending.front();
        pending.pop_front();
        std::string text, password;
        bool confirmed = false;
        switch (dialog.kind) {
            case AsyncDialogKind::Input:
                confirmed = InputQuery(dialog.caption.c_str(), dialog.prompt.c_str(), dialog.text.c_str(), &text);
                break;
            case AsyncDialogKind::Question:
                // "Yes" is index 0; "No" (1) and a box that could not be shown (-1) both count as
                // not confirmed.
                confirmed = Buttons(dialog.caption.c_str(), dialog.prompt.c_str(), {"Yes", "No"},
                                    MessageBoxKind::Plain) == 0;
                break;
            case AsyncDialogKind::Message:
                Buttons(dialog.caption.c_str(), dialog.prompt.c_str(), {"OK"}, MessageBoxKind::Plain);
                // A message counts as confirmed even when no box could be shown.
                confirmed = true;
                break;
            case AsyncDialogKind::Login:
                confirmed = Login(dialog.text.c_str(), dialog.password.c_str(), &text, &password);
                break;
        }
        Dialog_AnswerAsync(dialog.id, confirmed, text, password);
        // Must come after the answer, which takes the password by reference and would otherwise
        // receive zero characters.
        std::fill(password.begin(), password.end(), '\0');
        std::fill(dialog.password.begin(), dialog.password.end(), '\0');
    }

private:
    std::deque<AsyncDialog> pending;
};

SystemDialogHost system_host;
IDialogHost* current_host = nullptr;

}  // namespace

IDialogHost* Dialog_Host() { return current_host ? current_host : &system_host; }

// The host is not owned and must live as long as it is installed. The answer is never null: it may
// be the system host itself, and installing that again works like null.
IDialogHost* Dialog_SetHost(IDialogHost* host) {
    IDialogHost* previous = Dialog_Host();
    current_host = host;
    return previous;
}

void Dialog_SetInputQueryProvider(InputQueryProvider provider) { input_provider = provider; }

void Dialog_PumpAsync() {
    // While another host is installed, dialogs already queued in the system host wait until it is
    // back.
    if (Dialog_Host() == &system_host) system_host.Pump();
}

bool ScriptedDialogHost::Login(const char* user_default, const char* password_default, std::string* user,
                               std::string* password) {
    // The defaults are recorded in the buttons field, and before any answer is taken, so a
    // cancelled log-in is listed as well.
    shown.push_back({"Login", "", {user_default ? user_default : "", password_default ? password_default : ""}});
    if (answers.empty() || answers.front() == "<cancel>") {
        if (!answers.empty()) answers.pop_front();
        return false;
    }
    *user = answers.front();
    answers.pop_front();
    // With only a user name in the list the log-in still succeeds and password keeps its old
    // value.
    if (!answers.empty()) {
        *password = answers.front();
        answers.pop_front();
    }
    return true;
}

bool ScriptedDialogHost::ChooseFile(bool save, const char* filter, const char* name, const char* directory,
                                    const char* title, std::string* path) {
    // The filter is recorded as the text, the name and directory as the buttons.
    shown.push_back({title ? title : (save ? "Save" : "Open"), filter ? filter : "",
                     {name ? name : "", directory ? directory : ""}});
    if (answers.empty()) return false;
    std::string given = answers.front();
    answers.pop_front();
    if (given == "<cancel>") return false;
    *path = given;
    return true;
}

int ScriptedDialogHost::Buttons(const char* caption, const char* text, const std::vector<std::string>& buttons,
                                MessageBoxKind kind) {
    shown.push_back({caption ? caption : "", text ? text : "", buttons, kind});
    if (answers.empty()) return -1;
    std::string answer = answers.front();
    answers.pop_front();
    // The match is exact. An answer that names no button is still used up and gives -1: for "Yes"
    // and "No", "No" gives 1 and "no" gives -1.
    for (size_t i = 0; i < buttons.size(); i++) {
        if (buttons[i] == answer) return static_cast<int>(i);
    }
    return -1;
}

bool ScriptedDialogHost::InputQuery(const char* caption, const char* prompt, const char* default_text,
                                    std::string* answer) {
    shown.push_back({caption ? caption : "", prompt ? prompt : "", {default_text ? default_text : ""}});
    if (answers.empty()) return false;
    std::string given = answers.front();
    answers.pop_front();
    // An empty string in the list confirms an empty text; it does not cancel.
    if (given == "<cancel>") return false;
    *answer = given;
    return true;
}

bool ScriptedDialogHost::SetClipboard(const char* text) {
    // Null empties the clipboard text and still counts as a write.
    clipboard = text ? text : "";
    clipboardWrites++;
    return true;
}
