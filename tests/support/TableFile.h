#pragma once
// The tests' data tables: text files of tab-separated columns, a row to a
// line; empty lines and lines that begin with '#' are left out.

#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace graph2d::testing_support {

// Every row of the file at Path in order, each with exactly Columns fields
// (the missing last ones empty).
inline std::vector<std::vector<std::string>> ReadTableFile(const std::string& Path,
                                                           std::size_t Columns) {
    std::ifstream file(Path);
    if (!file)
        throw std::runtime_error("cannot read " + Path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream columns(line);
        for (std::string field; std::getline(columns, field, '\t');)
            fields.push_back(field);
        fields.resize(Columns);
        rows.push_back(std::move(fields));
    }
    return rows;
}

} // namespace graph2d::testing_support
