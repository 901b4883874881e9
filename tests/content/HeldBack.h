// The sprites whose new pictures are held back (tools/content-gen/held.txt):
// the tests of those pictures pass over them and say so on the output.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

inline const std::set<std::string>& HeldBackSprites() {
    static const std::set<std::string> held = [] {
        std::set<std::string> names;
        std::ifstream in(std::filesystem::path(CONTENT_TREE) / ".." / "tools" / "content-gen" / "held.txt");
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] != '#') names.insert(line);
        }
        return names;
    }();
    return held;
}

// True, with a line on the output, when the sprite's picture is held back.
inline bool HeldBack(const std::string& name) {
    if (HeldBackSprites().count(name) == 0) return false;
    std::printf("held back, not checked: %s\n", name.c_str());
    return true;
}
