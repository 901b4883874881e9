// Shared by the object, instance and room tests: a game loaded from a
// fixture container made by the builder, its compiled functions bound by
// name from the builder's function list (as the program binds the game's
// registered functions), and a clean runner (Runtime_Reset) before and after
// each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_GameFunctions.h"

class CObjectInstance;

// The events of a fixture by function name, added to the registered game
// functions for the test. A name of the list that neither has runs nothing
// (an empty event).
using EventFunctionMap = std::map<std::string, EventFunction>;

std::vector<uint8_t> ReadFileBytes(const std::string& path);
std::vector<std::string> ReadFunctionList(const std::string& path);

// What the fixture's events write, one entry per line.
std::vector<std::string>& EventLog();
void LogEvent(const std::string& line);

class GameFixture : public testing::Test {
protected:
    // Loads the container through both passes with the object and room
    // readers (and the event built-ins) registered. False on a refused load.
    bool LoadGame(const std::vector<uint8_t>& container, const std::string& function_list,
                  const EventFunctionMap& functions, std::string* error = nullptr);
    // A live room to create instances in, standing for the current room.
    void UseEmptyRoom();
    // A sprite of one w x h frame, its box the whole frame, origin 0, 0.
    static int32_t BoxSprite(int32_t w, int32_t h);
    void TearDown() override;
    // Chunk readers a fixture needs beyond the object and room readers
    // (registered before every load).
    virtual void RegisterChunkReaders() {}

    static void ResetRunner();

    // What binding the function list reported (missing and surplus names).
    GameFunctionsReport bind_report_;

private:
    std::vector<CompiledFunctionEntry> replaced_;  // registered before the test, or empty
    std::vector<std::string> replaced_names_;
};
