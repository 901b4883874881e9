#include "Files/Debug/ErrorForm_Main.h"

#include "Linux/SystemM.h"

ErrorDialogRecordType ErrorDialogRecord{nullptr, false};

void ErrorForm_Init() {}

int ErrorDialog_Show() {
    for (;;) {
        const char* text = ErrorDialogRecord.text ? ErrorDialogRecord.text : "";
        const char* with_ignore[] = {"Abort", "Ignore", "Copy", "Clear"};
        const char* without_ignore[] = {"Abort", "Copy", "Clear"};
        bool ignore = ErrorDialogRecord.ignoreAllowed;
        int chosen = ignore ? System_ButtonBox("Code Error...", text, with_ignore, 4, MessageBoxKind::Error)
                            : System_ButtonBox("Code Error...", text, without_ignore, 3, MessageBoxKind::Error);
        if (chosen < 0) return 0;
        const char* button = ignore ? with_ignore[chosen] : without_ignore[chosen];
        if (button[0] == 'A') return 1;
        if (button[0] == 'I') return 0;
        if (button[1] == 'o') {  // Copy: the text goes to the clipboard, the dialog stays
            System_SetClipboardText(text);
        } else {  // Clear: the field empties
            ErrorDialogRecord.text = nullptr;
        }
    }
}
