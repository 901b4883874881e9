#include "Files/Code/Code_Interpreter.h"

#include "Files/Code/Code_Main.h"

int32_t Interp_Run(CCode* code, CObjectInstance*, CObjectInstance*, ScriptValue*) {
    Error_Compile(code, 0, "Interpreted code is not available in this runner.");
    return -1;
}
