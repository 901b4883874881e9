// Shared by the compiler tests: the compiler fixture game loaded with the
// runner's real built-in functions, variables and constants; compiling texts
// and looking at their tokens, trees and words.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Files/Code/Code_Class.h"
#include "Files/Code/Code_Compiler.h"
#include "tests/support/GameFixture.h"

enum CompilerObject : int32_t { OBJ_PLAYER = 0, OBJ_WALL = 1 };
enum CompilerScript : int32_t { SCR_FIRST = 0, SCR_SECOND = 1 };

// A code object compiled from a text it keeps alive.
struct CompiledText {
    std::string text;
    std::unique_ptr<CCode> code;
    bool ok = false;
    std::string error;  // Code_ErrorText after the compile, "" when none

    const ParseNode* Tree() const { return code->parseTree; }
    // The code's words, empty when it has none.
    std::vector<uint32_t> Words() const;
};

class CompilerFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every pass, as CCode::Compile runs them.
    static CompiledText Compile(const std::string& text, bool expression = false);
    // Only the lexer, the resolver and the parser (no folding).
    static CompiledText Parse(const std::string& text, bool expression = false);

    // The tree as a compact text: constants as numbers or quoted texts,
    // variables and functions by name, operators by their symbols, statements
    // by their keywords, e.g. "{(= x (+ 1 (* 2 3)))}".
    static std::string Show(const ParseNode* node);

    static int32_t Var(const char* name);  // the variable id of a name

    // Gives the game instance and global slots with these names, in this
    // order, as loading a game compiled to C++ does; instances made
    // afterwards hold the slots.
    static void NameSlots(const std::vector<std::string>& instance, const std::vector<std::string>& global);
};
