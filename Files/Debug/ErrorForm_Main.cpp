#include "Files/Debug/ErrorForm_Main.h"

#include <string>
#include <vector>

#include "Files/Run/Run_Messages.h"
#include "Linux/Dialog_HostM.h"
#include "Linux/SystemM.h"

ErrorDialogRecordType ErrorDialogRecord{nullptr, false};

void ErrorForm_Init() {}

namespace {
constexpr const char* ERROR_CAPTION = "Code Error...";

// The report as the clipboard takes it: every line ending CR LF.
std::string WithWindowsLineEnds(const char* text) {
    std::string out;
    for (const char* p = text; *p; p++) {
        if (*p == '\n' && (p == text || p[-1] != '\r')) out += '\r';
        out += *p;
    }
    return out;
}
}  // namespace

int ErrorDialog_Show() {
    // Let the window settle after leaving full screen before the box opens.
    for (int i = 0; i < 2; i++) {
        System_SleepMillis(100);
        OS_ProcessMessages();
    }
    IDialogHost* host = Dialog_Host();
    for (;;) {
        // After Clear the box shows a single blank.
        const char* text = ErrorDialogRecord.text ? ErrorDialogRecord.text : " ";
        std::vector<std::string> buttons{"Abort"};
        if (ErrorDialogRecord.ignoreAllowed) buttons.push_back("Ignore");
        buttons.push_back("Copy");
        buttons.push_back("Clear");
        // Only a click answers: neither Enter nor Escape chooses a button.
        int chosen = host->Buttons(ERROR_CAPTION, text, buttons, MessageBoxKind::ErrorChoice);
        // No box could be shown: the report has already gone to the output
        // console and its log. The answer is Ignore, as when errors are not
        // shown at all (an error that aborts by itself still aborts).
        if (chosen < 0 || chosen >= static_cast<int>(buttons.size())) return 0;
        const std::string& button = buttons[static_cast<size_t>(chosen)];
        if (button == "Abort") return 1;
        if (button == "Ignore") return 0;
        if (button == "Copy") {
            if (ErrorDialogRecord.text) host->SetClipboard(WithWindowsLineEnds(ErrorDialogRecord.text).c_str());
        } else {
            ErrorDialogRecord.text = nullptr;
        }
    }
}
