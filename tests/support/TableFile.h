#pragma once
// The tests' data tables: text files of tab-separated columns, a row to a
// line; empty lines and lines that begin with '#' are left out.

#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace graph2d::testing_support {

// Every row of the file at `path` in order, each with exactly `columns` fields
// (the missing last ones empty).
inline std::vector<std::vector<std::string>> ReadTableFile(const std::string& path,
                                                           std::size_t columns) {
    std::ifstream file(path);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string field; std::getline(cells, field, '\t');)
            fields.push_back(field);
        fields.resize(columns);
        rows.push_back(std::move(fields));
    }
    return rows;
}

} // namespace graph2d::testing_support
