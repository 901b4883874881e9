// Building a container from the content: the pictures are drawn, trimmed
// and packed onto texture pages, the fonts rendered, the sounds synthesised,
// and every chunk written in the record layouts the runner reads. The same
// content always gives the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/builder/Builder_Content.h"
#include "tools/builder/Builder_Text.h"

struct BuildOutput {
    std::vector<uint8_t> container;
    // The compiled functions in code-index order: the scripts in script
    // order, then the object events (objects by index, events by kind and
    // sub-kind), the time-line moments, the rooms' creation code and the
    // placed instances' creation code. A name used twice keeps its first index.
    std::vector<std::string> functions;
    // The names game code may use, one "KIND NAME" line each (kinds object,
    // sprite, background, sound, font, room, path, timeline; scripts as
    // "script NAME FUNCTION"), in name order within each kind.
    std::vector<std::string> names;
    int32_t pageCount = 0;
    int32_t pageEntryCount = 0;
};

bool Build_Container(const Content& content, BuildOutput* output, BuildDiagnostics& diag);

// Reads the tree and builds it.
bool Build_Tree(const std::string& root, BuildOutput* output, std::vector<std::string>* files_read,
                BuildDiagnostics& diag);

// Reads the tree and lists the names game code may use (BuildOutput::names)
// without building the container.
bool Build_Names(const std::string& root, std::vector<std::string>* names, std::vector<std::string>* files_read,
                 BuildDiagnostics& diag);
