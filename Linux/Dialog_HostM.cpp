#include "Linux/Dialog_HostM.h"

#include <cstdio>

namespace {

InputQueryProvider input_provider = nullptr;

class SystemDialogHost : public IDialogHost {
public:
    int Buttons(const char* caption, const char* text, const std::vector<std::string>& buttons,
                MessageBoxKind kind) override {
        const char* names[4] = {};
        int count = static_cast<int>(buttons.size() < 4 ? buttons.size() : 4);
        for (int i = 0; i < count; i++) names[i] = buttons[static_cast<size_t>(i)].c_str();
        return System_ButtonBox(caption, text, names, count, kind);
    }
    bool InputQuery(const char* caption, const char* prompt, const char* default_text,
                    std::string* answer) override {
        if (input_provider && System_DialogsAvailable()) return input_provider(caption, prompt, default_text, answer);
        std::fprintf(stderr, "[%s] %s (no answer)\n", caption ? caption : "", prompt ? prompt : "");
        return false;
    }
    bool SetClipboard(const char* text) override { return System_SetClipboardText(text); }
};

SystemDialogHost system_host;
IDialogHost* current_host = nullptr;

}  // namespace

IDialogHost* Dialog_Host() { return current_host ? current_host : &system_host; }

IDialogHost* Dialog_SetHost(IDialogHost* host) {
    IDialogHost* previous = Dialog_Host();
    current_host = host;
    return previous;
}

void Dialog_SetInputQueryProvider(InputQueryProvider provider) { input_provider = provider; }

int ScriptedDialogHost::Buttons(const char* caption, const char* text, const std::vector<std::string>& buttons,
                                MessageBoxKind) {
    shown.push_back({caption ? caption : "", text ? text : "", buttons});
    if (answers.empty()) return -1;
    std::string answer = answers.front();
    answers.pop_front();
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
    if (given == "<cancel>") return false;
    *answer = given;
    return true;
}

bool ScriptedDialogHost::SetClipboard(const char* text) {
    clipboard = text ? text : "";
    clipboardWrites++;
    return true;
}
