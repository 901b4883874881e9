#include "Files/Extension/Extension_Main.h"

#include "Files/Code/Code_Main.h"

int32_t Extension_FindFunction(const char*) { return -1; }
int32_t Extension_GetArgCount(int32_t) { return -100; }
bool Extension_RunInit() { return true; }
bool Extension_RunFinal() { return true; }

bool Extension_CallDll(int32_t, int32_t, ScriptValue*, ScriptValue*) { return false; }

bool Extension_Call(int32_t function_id, CObjectInstance*, CObjectInstance*, int32_t, ScriptValue*, ScriptValue*) {
    (void)function_id;
    Error_Compile(nullptr, 0, "Unknown extension function.");
    return false;
}
