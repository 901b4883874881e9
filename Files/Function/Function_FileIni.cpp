// The INI built-ins over the one open INI file.
#include "Files/Base/Error_Main.h"
#include "Files/Base/IniFile.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_Table.h"
#include "Platform/MemoryManager.h"

namespace {

const char* const UNDEFINED_READ = "Trying to read from undefined INI file";
const char* const UNDEFINED_CHANGE = "Trying to change undefined INI file";

void Report(const char* message) { Error_ShowReport(message, false); }

// The open file, or null after the report.
IniFile* OpenIni(const char* message) {
    IniFile* ini = Ini_Current();
    if (!ini) Report(message);
    return ini;
}

bool AreTexts(int argc, ScriptValue* args, int count) {
    if (argc != count) return false;
    for (int i = 0; i < count; i++)
        if (!Arg_IsString(args, i)) return false;
    return true;
}

bool TextsThenReal(int argc, ScriptValue* args) {
    return argc == 3 && Arg_IsString(args, 0) && Arg_IsString(args, 1) && Value_IsReal(&args[2]);
}

void F_IniOpenFromString(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // Anything but a text leaves the open file as it is.
    if (argc >= 1 && Arg_IsString(args, 0)) Ini_OpenFromString(Arg_Text(args, 0));
}

void F_IniOpen(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (argc != 1 || !Arg_IsString(args, 0)) {
        Error_ShowReport("invalid parameter", true);
        return;
    }
    Ini_Open(Arg_Text(args, 0));
}

void F_IniClose(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    char* image = Ini_Close();
    if (image) Result_TakeText(result, image);
    else Result_Text(result, "");
}

void F_IniReadString(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    IniFile* ini = OpenIni(UNDEFINED_READ);
    if (!ini) return;
    if (!AreTexts(argc, args, 3)) {
        Report("ini_read_string wrong type of arguments");
        Result_Text(result, "");
        return;
    }
    Result_Text(result, ini->ReadString(Arg_Text(args, 0), Arg_Text(args, 1), Arg_Text(args, 2)));
}

void F_IniReadReal(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (!TextsThenReal(argc, args)) {
        Report("ini_read_real wrong type of arguments");
        Result_Real(result, 0);
        return;
    }
    Result_Real(result, Ini_ReadReal(Arg_Text(args, 0), Arg_Text(args, 1), Arg_Real(args, 2)));
}

void F_IniWriteString(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    IniFile* ini = OpenIni(UNDEFINED_READ);
    if (!ini) return;
    if (!AreTexts(argc, args, 3)) {
        Report("Wrong argument types for ini_write_string");
        return;
    }
    ini->WriteKey(Arg_Text(args, 0), Arg_Text(args, 1), Arg_Text(args, 2));
}

void F_IniWriteReal(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (!OpenIni(UNDEFINED_READ)) return;
    if (!TextsThenReal(argc, args)) {
        Report("Wrong argument types for ini_write_real");
        return;
    }
    Ini_WriteReal(Arg_Text(args, 0), Arg_Text(args, 1), Arg_Real(args, 2));
}

// The exists tests and the deletes take texts; any other argument finds
// nothing and changes nothing.
void F_IniKeyExists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    IniFile* ini = OpenIni(UNDEFINED_READ);
    if (!ini) return;
    bool found = argc >= 2 && Arg_IsString(args, 0) && Arg_IsString(args, 1) &&
                 ini->FindKey(Arg_Text(args, 0), Arg_Text(args, 1));
    Result_Real(result, found ? 1 : 0);
}

void F_IniSectionExists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    IniFile* ini = OpenIni(UNDEFINED_READ);
    if (!ini) return;
    bool found = argc >= 1 && Arg_IsString(args, 0) && ini->FindSection(Arg_Text(args, 0));
    Result_Real(result, found ? 1 : 0);
}

void F_IniKeyDelete(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    IniFile* ini = OpenIni(UNDEFINED_CHANGE);
    if (ini && argc >= 2 && Arg_IsString(args, 0) && Arg_IsString(args, 1))
        ini->DeleteKey(Arg_Text(args, 0), Arg_Text(args, 1));
}

void F_IniSectionDelete(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    IniFile* ini = OpenIni(UNDEFINED_CHANGE);
    if (ini && argc >= 1 && Arg_IsString(args, 0)) ini->DeleteSection(Arg_Text(args, 0));
}

}  // namespace

void File_RegisterIniBuiltins() {
    BuiltinFunction_Add("ini_open_from_string", F_IniOpenFromString, 1);
    BuiltinFunction_Add("ini_open", F_IniOpen, 1);
    BuiltinFunction_Add("ini_close", F_IniClose, 0);
    BuiltinFunction_Add("ini_read_string", F_IniReadString, 3);
    BuiltinFunction_Add("ini_read_real", F_IniReadReal, 3);
    BuiltinFunction_Add("ini_write_string", F_IniWriteString, 3);
    BuiltinFunction_Add("ini_write_real", F_IniWriteReal, 3);
    BuiltinFunction_Add("ini_key_exists", F_IniKeyExists, 2);
    BuiltinFunction_Add("ini_section_exists", F_IniSectionExists, 1);
    BuiltinFunction_Add("ini_key_delete", F_IniKeyDelete, 2);
    BuiltinFunction_Add("ini_section_delete", F_IniSectionDelete, 1);
}
