// A scratch bundle, save area and current directory for tests that read
// files by name: under a fresh temporary root, bundle/, the save area of
// the game "Game" (data/Game/) and cwd/, all restored afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Files/IO/LoadSave.h"
#include "Files/Run/Run_State.h"
#include "Linux/SystemM.h"

// Changes state of the whole process, so it has to live as long as the reads that depend on it.
// The display name and the bundle directory are set back to null, not to earlier values.
class ScratchAreas {
public:
    ScratchAreas() {
        root = System_MakeTempDirectory("hollin-platform-test");
        bundle = root + "bundle/";
        save = root + "data/Game/";
        current = root + "cwd/";
        System_MakeDirectories(bundle);
        System_MakeDirectories(save);
        System_MakeDirectories(current);
        // Copied before setenv, which may invalidate the pointer. The flag tells a variable that
        // was unset from one set to an empty text.
        if (const char* xdg = getenv("XDG_DATA_HOME")) oldXdg = xdg, hadXdg = true;
        setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
        // With a null buffer, getcwd allocates the text itself, so it is freed here.
        char* cwd = getcwd(nullptr, 0);
        oldCurrent = cwd ? cwd : "/";
        free(cwd);
        EXPECT_EQ(chdir(current.c_str()), 0);
        Run_SetGameDisplayName("Game");
        LoadSave_SetBundleDirectory(bundle.c_str());
    }
    ~ScratchAreas() {
        // Leaves the scratch directory before the tree that holds it is removed.
        EXPECT_EQ(chdir(oldCurrent.c_str()), 0);
        if (hadXdg) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        Run_SetGameDisplayName(nullptr);
        LoadSave_SetBundleDirectory(nullptr);
        System_RemoveTree(root);
    }
    // A copy would restore and remove everything twice.
    ScratchAreas(const ScratchAreas&) = delete;
    ScratchAreas& operator=(const ScratchAreas&) = delete;

    static void Put(const std::string& path, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes can be read
        // straight afterwards.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Get(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    std::string root, bundle, save, current;

private:
    std::string oldXdg, oldCurrent;
    bool hadXdg = false;
};
