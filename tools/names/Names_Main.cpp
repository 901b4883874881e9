// hollin-names: writes the names header of a game, the one list of every
// name its code may use, and the source file that defines them.
//
//   hollin-names --resources FILE --variables FILE [--variables FILE...]
//                --header OUT.h --source OUT.cpp
//
// The names come from the builder's list of the content tree's resources and
// scripts (hollin-build --names), from the game's own variables (text files
// in the content tree: "instance NAME..." and "global NAME..." lines; each
// part of the game may keep its own file, and a name listed in two files is
// one variable) and
// from the runner's tables of built-in functions, variables and constants,
// which this program fills as the runner does at start-up. A name of the
// game that is already taken (a variable named like an object or a built-in,
// two resources of one name, a word of C++) is an error: nothing is written
// and the build stops.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Code/Code_Constant.h"
#include "Files/Function/Function_Table.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Variable/Variable_Builtin.h"
#include "Files/Variable/Variable_BuiltinInit.h"
#include "Files/Variable/Variable_Main.h"

namespace {

// Words game code cannot take: C++'s keywords and alternative tokens, the
// interface's own names in namespace hnl, and lower-case macros of the C
// library.
const std::set<std::string>& ReservedWords() {
    // clang-format off
    static const std::set<std::string> words = {
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
        "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr",
        "constinit", "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete",
        "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
        "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast",
        "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
        "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename",
        "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
        // the interface
        "self", "other", "all", "noone", "global", "of", "argument", "argument_count", "mod", "div", "with",
        "nothing", "Value", "Var", "Ref", "Target", "GlobalTarget", "Frame", "Object", "Resource", "ResourceKind",
        "Builtin", "Result", "ScriptEntry", "CallScript", "CallScriptWith", "FinishScript", "WithLoop",
        "ResolveNames", "CurrentFrame",
        // the C library's macros
        "assert", "errno", "stdin", "stdout", "stderr", "offsetof", "setjmp", "va_arg", "va_start", "va_end",
        "va_copy", "major", "minor", "makedev", "unix", "linux",
    };
    // clang-format on
    return words;
}

bool IsIdentifier(const std::string& name) {
    if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) return false;
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    }
    // Names with two underscores or an underscore and a capital at the start
    // belong to the compiler.
    if (name.find("__") != std::string::npos) return false;
    if (name.size() > 1 && name[0] == '_' && std::isupper(static_cast<unsigned char>(name[1]))) return false;
    return true;
}

// "a sprite", "an object".
std::string WithArticle(const std::string& kind) {
    return (kind.empty() || std::string("aeiou").find(kind[0]) == std::string::npos ? "a " : "an ") + kind;
}

struct Name {
    std::string kind;       // what the name is, as the header's comments and errors say it
    std::string origin;     // where it was found
    std::string function;   // a script's function
    std::string scope;      // a game variable's "instance", "global" or "both"
    int32_t constant = -1;  // a constant's entry in the runner's table
};

struct Names {
    std::map<std::string, Name> taken;  // every name the header declares
    std::vector<std::string> errors;
    std::vector<std::string> skipped;  // runner names the header leaves out, with why

    // The game's own names, added after the runner's. A resource or a
    // script hides a built-in of its name (as it does when the game data is
    // loaded); a resource whose name no code can spell is left out. Any
    // other clash is the game's mistake.
    void AddGame(const std::string& name, const Name& what, bool is_variable) {
        if (!IsIdentifier(name) || ReservedWords().count(name)) {
            if (is_variable) {
                errors.push_back(what.origin + ": " + what.kind + " '" + name + "' cannot be a name in game code");
            } else {
                skipped.push_back(what.kind + " " + name + ": not a name in game code");
            }
            return;
        }
        auto [at, added] = taken.try_emplace(name, what);
        if (added) return;
        if (!is_variable && at->second.origin == "the runner") {
            skipped.push_back(at->second.kind + " " + name + ": hidden by the " + what.kind + " " + name);
            at->second = what;
            return;
        }
        errors.push_back(what.origin + ": " + what.kind + " '" + name + "' is already " + WithArticle(at->second.kind) +
                         " (" + at->second.origin + ")");
    }

    // The runner's names: the first of a name wins; later ones are left out.
    void AddRunner(const std::string& name, const Name& what) {
        if (!IsIdentifier(name) || ReservedWords().count(name)) {
            skipped.push_back(what.kind + " " + name + ": not a name in game code");
            return;
        }
        auto [at, added] = taken.try_emplace(name, what);
        if (!added && at->second.kind != what.kind) {
            skipped.push_back(what.kind + " " + name + ": already " + WithArticle(at->second.kind));
        }
    }
};

bool ReadLines(const std::string& path, std::vector<std::string>* lines) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) lines->push_back(line);
    return true;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// "KIND NAME [FUNCTION]" lines of the builder.
void ReadResources(const std::string& path, const std::vector<std::string>& lines, Names* names) {
    for (size_t i = 0; i < lines.size(); i++) {
        std::vector<std::string> words = Words(lines[i]);
        if (words.empty()) continue;
        std::string where = path + ":" + std::to_string(i + 1);
        if (words.size() < 2 || (words[0] == "script") != (words.size() == 3) || words.size() > 3) {
            names->errors.push_back(where + ": cannot read '" + lines[i] + "'");
            continue;
        }
        Name what{words[0], words[1] + " of the content tree", words.size() == 3 ? words[2] : "", ""};
        if (words[0] == "script" && !IsIdentifier(what.function)) {
            names->errors.push_back(where + ": script " + words[1] + " runs '" + what.function +
                                    "', which is not a function name");
            continue;
        }
        names->AddGame(words[1], what, false);
    }
}

// The game's variables as the files list them: each name's scope
// ("instance", "global" or "both") and where it was first listed.
struct VariableList {
    std::map<std::string, std::string> scopes;
    std::map<std::string, std::string> origins;
    std::vector<std::string> order;
};

// "instance NAME..." and "global NAME..." lines; '#' begins a comment. A name
// listed twice in one file is a mistake; the same name in another file (two
// parts of the game sharing a variable) adds nothing new.
void ReadVariables(const std::string& path, const std::vector<std::string>& lines, VariableList* list, Names* names) {
    std::set<std::string> seen_here;
    auto& [scopes, origins, order] = *list;
    for (size_t i = 0; i < lines.size(); i++) {
        std::string line = lines[i].substr(0, lines[i].find('#'));
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        std::string where = path + ":" + std::to_string(i + 1);
        if (words[0] != "instance" && words[0] != "global") {
            names->errors.push_back(where + ": a line lists 'instance' or 'global' variables, not '" + words[0] + "'");
            continue;
        }
        for (size_t w = 1; w < words.size(); w++) {
            const std::string& name = words[w];
            std::string& scope = scopes[name];
            bool again = !seen_here.insert(words[0] + " " + name).second;
            if (again) {
                names->errors.push_back(where + ": " + words[0] + " variable '" + name + "' is listed twice");
                continue;
            }
            if (scope == words[0] || scope == "both") continue;
            if (scope.empty()) {
                order.push_back(name);
                origins[name] = where;
            }
            scope = scope.empty() ? words[0] : "both";
        }
    }
}

// Declares the listed variables, refusing names the runner already has.
void AddVariables(const VariableList& list, Names* names) {
    const auto& [scopes, origins, order] = list;
    for (const std::string& name : order) {
        const std::string& scope = scopes.at(name);
        const std::string& origin = origins.at(name);
        std::string kind = scope == "global" ? "global variable" : "variable";
        if (BuiltinVariable_Find(name.c_str()) >= 0) {
            names->errors.push_back(origin + ": " + kind + " '" + name +
                                    "' is a built-in variable: use the built-in one, it needs no entry here");
            continue;
        }
        names->AddGame(name, Name{kind, origin, "", scope}, true);
    }
}

std::string RealText(double real) {
    if (std::isnan(real)) return "__builtin_nan(\"\")";
    if (std::isinf(real)) return real > 0 ? "__builtin_inf()" : "-__builtin_inf()";
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", real);
    std::string result = text;
    if (result.find_first_of(".eE") == std::string::npos) result += ".0";
    return result;
}

std::string Quoted(const char* text) {
    std::string out = "\"";
    for (const char* c = text; *c; c++) {
        unsigned char u = static_cast<unsigned char>(*c);
        if (*c == '"' || *c == '\\') {
            out += '\\';
            out += *c;
        } else if (u < 32 || u >= 127) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", u);
            out += escape;
        } else {
            out += *c;
        }
    }
    return out + "\"";
}

const char* ResourceKindName(const std::string& kind) {
    if (kind == "sprite") return "Sprite";
    if (kind == "background") return "Background";
    if (kind == "sound") return "Sound";
    if (kind == "font") return "Font";
    if (kind == "room") return "Room";
    if (kind == "path") return "Path";
    if (kind == "timeline") return "Timeline";
    return nullptr;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: hollin-names --resources FILE --variables FILE [--variables FILE...] --header OUT.h "
                 "--source OUT.cpp\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources, header, source;
    std::vector<std::string> variables;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--resources") {
            resources = argv[i + 1];
        } else if (arg == "--variables") {
            variables.push_back(argv[i + 1]);
        } else if (arg == "--header") {
            header = argv[i + 1];
        } else if (arg == "--source") {
            source = argv[i + 1];
        } else {
            return Usage();
        }
    }
    if (argc % 2 == 0 || resources.empty() || variables.empty() || header.empty() || source.empty()) return Usage();

    // The runner's tables, filled as start-up fills them.
    BuiltinVariable_Init();
    Startup_RegisterBuiltins();
    Constant_RegisterBuiltins();

    Names names;

    for (int32_t id = 0; id < BuiltinVariable_Count(); id++) {
        if (const char* name = BuiltinVariable_Name(id)) {
            if (name[0]) names.AddRunner(name, Name{"built-in variable", "the runner", "", ""});
        }
    }
    for (int32_t id = 0; id < BuiltinFunction_Count(); id++) {
        const BuiltinFunctionEntry* entry = BuiltinFunction_Get(id);
        if (entry && entry->name[0]) names.AddRunner(entry->name, Name{"built-in function", "the runner", "", ""});
    }
    // Constants: the newest entry of a name is the one that counts.
    std::map<std::string, int32_t> constants;
    for (int32_t i = 0; i < Constant_Count(); i++) {
        if (const char* name = Constant_NameAt(i)) constants[name] = i;
    }
    for (const auto& [name, index] : constants) {
        const ScriptValue* value = Constant_ValueAt(index);
        if (!value || !(Value_IsReal(value) || Value_IsString(value))) continue;
        names.AddRunner(name, Name{"constant", "the runner", "", "", index});
    }

    std::vector<std::string> resource_lines;
    if (!ReadLines(resources, &resource_lines)) names.errors.push_back(resources + ": cannot read the file");
    ReadResources(resources, resource_lines, &names);
    VariableList variable_list;
    for (const std::string& path : variables) {
        std::vector<std::string> variable_lines;
        if (!ReadLines(path, &variable_lines)) names.errors.push_back(path + ": cannot read the file");
        ReadVariables(path, variable_lines, &variable_list, &names);
    }
    AddVariables(variable_list, &names);

    if (!names.errors.empty()) {
        for (const std::string& error : names.errors) std::fprintf(stderr, "%s\n", error.c_str());
        std::fprintf(stderr, "hollin-names: %s was not written\n", header.c_str());
        return 1;
    }

    std::string h =
        "// Generated by hollin-names: every name the game's code may use, from the\n"
        "// content tree (resources, scripts, the game's variables) and the runner's\n"
        "// tables (built-in functions, variables and constants). Edit the content\n"
        "// tree, not this file. Game code includes this header only.\n"
        "#pragma once\n\n#include \"Files/Code/HNL.h\"\n\nnamespace hnl {\n";
    std::string c =
        "// Generated by hollin-names: the definitions of the names header, and a\n"
        "// stand-in for each script whose body the game's code does not define.\n"
        "#include \"HNL_Names.h\"\n\nnamespace hnl {\n";
    std::map<std::string, std::vector<std::string>> declarations, definitions;
    for (const auto& [name, what] : names.taken) {
        const std::string& kind = what.kind;
        if (kind == "variable" || kind == "global variable" || kind == "built-in variable") {
            const char* scope = what.scope == "global" ? "Global" : what.scope == "both" ? "Both" : "Instance";
            declarations["variables"].push_back("extern Var " + name + ";");
            definitions["variables"].push_back("Var " + name + "{\"" + name + "\", Var::Scope::" + scope + "};");
        } else if (kind == "built-in function") {
            declarations["functions"].push_back("extern const Builtin " + name + ";");
            definitions["functions"].push_back("const Builtin " + name + "{\"" + name + "\"};");
        } else if (kind == "constant") {
            const ScriptValue* value = Constant_ValueAt(what.constant);
            if (Value_IsReal(value)) {
                declarations["constants"].push_back("inline constexpr double " + name + " = " + RealText(value->real) +
                                                    ";");
            } else {
                declarations["constants"].push_back("inline constexpr const char* " + name + " = " +
                                                    Quoted(Value_Text(value)) + ";");
            }
        } else if (kind == "object") {
            declarations["objects"].push_back("extern Object " + name + ";");
            definitions["objects"].push_back("Object " + name + "{\"" + name + "\"};");
        } else if (kind == "script") {
            declarations["scripts"].push_back(
                "ScriptValue* " + what.function +
                "(CObjectInstance* self, CObjectInstance* other, ScriptValue* result, int argc, ScriptValue** args);\n"
                "template <typename... Arguments>\ninline Value " +
                name + "(Arguments&&... arguments) {\n    return CallScriptWith(" + what.function +
                ", std::forward<Arguments>(arguments)...);\n}");
            // Until the game's code gives a script its body, calling it runs
            // nothing and leaves the caller's result as it was; the body, a
            // strong definition, takes the place of this one when it exists.
            definitions["scripts"].push_back("__attribute__((weak)) ScriptValue* " + what.function +
                                             "(CObjectInstance*, CObjectInstance*, ScriptValue* result, int, "
                                             "ScriptValue**) {\n    return result;\n}");
        } else if (const char* resource_kind = ResourceKindName(kind)) {
            declarations["resources"].push_back("extern Resource " + name + ";");
            definitions["resources"].push_back("Resource " + name + "{ResourceKind::" + resource_kind + ", \"" + name +
                                               "\"};");
        }
    }
    for (const char* group : {"variables", "functions", "constants", "objects", "resources", "scripts"}) {
        h += "\n// " + std::string(group) + "\n";
        for (const std::string& line : declarations[group]) h += line + "\n";
        for (const std::string& line : definitions[group]) c += line + "\n";
    }
    h += "\n}  // namespace hnl\n";
    if (!names.skipped.empty()) {
        h += "\n// Runner names left out:\n";
        for (const std::string& line : names.skipped) h += "//   " + line + "\n";
    }
    h += "\n// Game code declares no names of its own: every name is above, and a new\n"
         "// variable goes into the content tree's list of variables.\n"
         "#undef HNL_VAR\n#undef HNL_GLOBAL\n#undef HNL_BUILTIN\n#undef HNL_OBJECT\n#undef HNL_RESOURCE\n#undef "
         "HNL_SCRIPT\n"
         "#define HNL_NO_DECLARATION(name) static_assert(sizeof(#name) == 0, "
         "\"game code declares no names: \" #name \" belongs in the content tree\")\n"
         "#define HNL_VAR(name) HNL_NO_DECLARATION(name)\n"
         "#define HNL_GLOBAL(name) HNL_NO_DECLARATION(name)\n"
         "#define HNL_BUILTIN(name) HNL_NO_DECLARATION(name)\n"
         "#define HNL_OBJECT(name) HNL_NO_DECLARATION(name)\n"
         "#define HNL_RESOURCE(kind, name) HNL_NO_DECLARATION(name)\n"
         "#define HNL_SCRIPT(name) HNL_NO_DECLARATION(name)\n";
    c += "\n}  // namespace hnl\n";

    bool ok = WriteText(header, h) && WriteText(source, c);
    Constant_Free();
    BuiltinFunction_Free();
    Variable_FreeAll();
    if (!ok) {
        std::fprintf(stderr, "hollin-names: cannot write %s or %s\n", header.c_str(), source.c_str());
        return 1;
    }
    return 0;
}
