// The extension package model: packages of files, each file a native
// library, a file of script functions or a kind whose functions do nothing,
// with its functions, constants and initialisation and finalisation names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int32_t EXTENSION_ARGUMENT_SLOTS = 16;
constexpr int32_t EXTENSION_TYPE_TEXT = 1;
constexpr int32_t EXTENSION_TYPE_REAL = 2;
constexpr int32_t EXTENSION_CONVENTION_CDECL = 12;

enum ExtensionFileKind : int32_t {
    EXTENSION_FILE_LIBRARY = 1,
    EXTENSION_FILE_SCRIPTS = 2,
    EXTENSION_FILE_NOTHING = 4,
};

class CExtensionPackage;

class CExtensionFunction {
public:
    virtual ~CExtensionFunction() = default;
    std::string name;
    std::string externalName;
    int32_t convention = 0;
    int32_t id = 0;
    int32_t argumentCount = -1;
    int32_t argumentTypes[EXTENSION_ARGUMENT_SLOTS] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    int32_t resultType = EXTENSION_TYPE_REAL;
    std::string codeText;
    CExtensionPackage* owner = nullptr;

    // Types beyond the 16 slots read as real; setting them is ignored.
    int32_t ArgumentType(int32_t index) const {
        return index >= 0 && index < EXTENSION_ARGUMENT_SLOTS ? argumentTypes[index] : EXTENSION_TYPE_REAL;
    }
    void SetArgumentType(int32_t index, int32_t type) {
        if (index >= 0 && index < EXTENSION_ARGUMENT_SLOTS) argumentTypes[index] = type;
    }
};

class CExtensionConstant {
public:
    virtual ~CExtensionConstant() = default;
    std::string name;
    std::string value;
};

class CExtensionFile {
public:
    virtual ~CExtensionFile() = default;
    std::string fileName;
    int32_t kind = 0;
    std::string initName;
    std::string finalName;
    std::vector<std::unique_ptr<CExtensionFunction>> functions;
    std::vector<std::unique_ptr<CExtensionConstant>> constants;
};

class CExtensionPackage {
public:
    virtual ~CExtensionPackage() = default;
    std::string identity;
    bool hasIdentity = false;
    std::string name;
    std::vector<std::unique_ptr<CExtensionFile>> files;
};
