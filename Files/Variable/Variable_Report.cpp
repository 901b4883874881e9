#include "Files/Variable/Variable_Report.h"

// No variable lists exist before the variable storage is created.
void Variable_DumpForReport(tagIConsole*) {}
