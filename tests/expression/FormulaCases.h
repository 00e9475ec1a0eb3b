#pragma once
// The formula language's table of cases (FormulaCases.tsv), which the
// WebAssembly module's test reads too: each row one formula at one x, with the
// value, the message or the fault it gives.

#include "support/TableFile.h"

#include <gtest/gtest.h>

#include <charconv>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace graph2d::testing_support {

struct TFormulaCase {
    std::string Name;
    std::string Formula;
    double X = 0.0;
    std::string Outcome; // "value", "message" or "fault"
    std::string Expected;
    double Tolerance = 0.0; // relative; 0: the exact double
    double ExpectedValue() const { return ParseDouble(Expected); }

    static double ParseDouble(const std::string& text) {
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            throw std::runtime_error("not a number in the formula cases: " + text);
        return value;
    }
    friend void PrintTo(const TFormulaCase& row, std::ostream* out) { *out << row.Name; }
};

// The rows whose outcome is `outcome`, in the file's order.
inline std::vector<TFormulaCase> FormulaCases(const std::string& outcome) {
    std::vector<TFormulaCase> cases;
    for (const std::vector<std::string>& fields : ReadTableFile(GRAPH2D_FORMULA_CASES, 6)) {
        if (fields[3] != outcome)
            continue;
        TFormulaCase row{fields[0], fields[1], TFormulaCase::ParseDouble(fields[2]), fields[3],
                         fields[4]};
        if (!fields[5].empty())
            row.Tolerance = TFormulaCase::ParseDouble(fields[5]);
        cases.push_back(std::move(row));
    }
    return cases;
}

inline std::string FormulaCaseName(const testing::TestParamInfo<TFormulaCase>& row) {
    return row.param.Name;
}

} // namespace graph2d::testing_support
