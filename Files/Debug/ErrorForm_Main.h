// The error dialog: shows the framed text of an error report with the
// buttons Abort, Ignore (when allowed), Copy and Clear, through the dialog
// host. Copy puts the report on the clipboard with CR LF line ends and Clear
// empties the box; both show it again.
#pragma once

struct ErrorDialogRecordType {
    char* text;
    bool ignoreAllowed;
};
extern ErrorDialogRecordType ErrorDialogRecord;

// 1 for Abort, 0 for Ignore. Where no dialog can be shown the answer is
// Ignore, as when errors are not shown at all: the report has already gone to
// the output console and its log.
int ErrorDialog_Show();
void ErrorForm_Init();
