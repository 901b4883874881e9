#pragma once
class tagIConsole;
// The variable dumps that close an error report: the running interpreter
// frame's locals, its self instance's variables and the global variable list,
// each only when it holds at least one variable.
void Variable_DumpForReport(tagIConsole* console);
