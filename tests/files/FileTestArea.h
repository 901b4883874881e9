// A scratch bundle, save area and current directory for the tests of the
// file modules, and a short way to call built-ins by name.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/IO/LoadSave.h"
#include "Files/Run/Run_State.h"
#include "Files/Variable/Value.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"

// Under a fresh temporary root: bundle/ (the bundle), data/Game/ (the save
// area of the game "Game") and cwd/ (the current directory while it lives).
class FileTestArea {
public:
    FileTestArea() {
        root = System_MakeTempDirectory("hollin-files-test");
        bundle = root + "bundle/";
        data = root + "data";
        save = data + "/Game/";
        current = root + "cwd/";
        System_MakeDirectories(bundle);
        System_MakeDirectories(data);
        System_MakeDirectories(current);
        const char* xdg = getenv("XDG_DATA_HOME");
        hadXdg = xdg != nullptr;
        if (xdg) oldXdg = xdg;
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        char* cwd = getcwd(nullptr, 0);
        oldCurrent = cwd ? cwd : "/";
        free(cwd);
        EXPECT_EQ(chdir(current.c_str()), 0);
        Run_SetGameDisplayName("Game");
        LoadSave_SetBundleDirectory(bundle.c_str());
        LoadSave_SetWorkingDirectory(nullptr);
    }

    ~FileTestArea() {
        EXPECT_EQ(chdir(oldCurrent.c_str()), 0);
        if (hadXdg) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        Run_SetGameDisplayName(nullptr);
        LoadSave_SetBundleDirectory(nullptr);
        LoadSave_SetWorkingDirectory(nullptr);
        chmod(save.c_str(), 0755);
        System_RemoveTree(root);
    }

    FileTestArea(const FileTestArea&) = delete;
    FileTestArea& operator=(const FileTestArea&) = delete;

    static void Put(const std::string& path, const std::string& bytes) {
        System_MakeDirectories(path.substr(0, path.rfind('/')));
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string Get(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    static bool Exists(const std::string& path) {
        struct stat info{};
        return lstat(path.c_str(), &info) == 0;
    }

    std::string root, bundle, data, save, current;

private:
    bool hadXdg = false;
    std::string oldXdg, oldCurrent;
};

inline ScriptValue Real(double real) {
    ScriptValue value{};
    value.real = real;
    return value;
}

inline ScriptValue Text(const char* text) {
    ScriptValue value{};
    value.kind = VALUE_STRING;
    value.text = String_Duplicate(text);
    return value;
}

// Calls a registered built-in with the arguments (which it frees) and
// answers the result; the caller frees it with Value_Free.
inline ScriptValue Call(const char* name, std::initializer_list<ScriptValue> arguments = {}) {
    std::vector<ScriptValue> values(arguments);
    std::vector<ScriptValue*> pointers;
    for (ScriptValue& value : values) pointers.push_back(&value);
    ScriptValue result{};
    int32_t index = BuiltinFunction_Find(name);
    EXPECT_GE(index, 0) << name << " is not registered";
    if (index >= 0)
        Function_CallBuiltin(index, nullptr, nullptr, &result, static_cast<int>(pointers.size()), pointers.data());
    for (ScriptValue& value : values) Value_Free(&value);
    return result;
}

inline double CallReal(const char* name, std::initializer_list<ScriptValue> arguments = {}) {
    ScriptValue result = Call(name, arguments);
    double real = result.real;
    Value_Free(&result);
    return real;
}

inline std::string CallText(const char* name, std::initializer_list<ScriptValue> arguments = {}) {
    ScriptValue result = Call(name, arguments);
    std::string text = Value_IsString(&result) ? Value_Text(&result) : "<real>";
    Value_Free(&result);
    return text;
}

// The message of the last error report, or the empty text; clears it.
inline std::string TakeReport() {
    std::string text = Error_Last ? Error_Last : "";
    Error_Reset();
    return text;
}

inline bool Reported(const std::string& message) {
    std::string report = TakeReport();
    return report.find("\n" + message + "\n") != std::string::npos;
}
