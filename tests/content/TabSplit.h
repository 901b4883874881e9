// One line of a tab-separated table as its cells (a trailing tab ends with an
// empty cell), and a whole table as its rows by the header's columns.
#pragma once

#include <fstream>
#include <map>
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

// A tab-separated table with a header line: each row's cells by column name
// (a cell the row leaves out is empty).
inline std::vector<std::map<std::string, std::string>> ReadTabTable(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::map<std::string, std::string>> rows;
    std::string line;
    std::vector<std::string> head;
    if (std::getline(in, line)) head = SplitTabs(line);
    while (std::getline(in, line)) {
        std::vector<std::string> cells = SplitTabs(line);
        std::map<std::string, std::string> row;
        for (size_t i = 0; i < head.size(); i++) row[head[i]] = i < cells.size() ? cells[i] : "";
        rows.push_back(row);
    }
    return rows;
}
