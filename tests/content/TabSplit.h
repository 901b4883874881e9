// One line of a tab-separated table as its cells (a trailing tab ends with an
// empty cell).
#pragma once

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> SplitTabs(const std::string& text) {
    std::vector<std::string> out;
    std::string cell;
    std::istringstream s(text);
    while (std::getline(s, cell, '\t')) out.push_back(cell);
    if (!text.empty() && text.back() == '\t') out.push_back("");
    return out;
}
