#pragma once
// The name generator of the test tables: every row of a parameterised table
// carries a short `name`, which becomes the last part of its test's name, so
// that a row can be run alone with `ctest -R`.

#include <gtest/gtest.h>

#include <string>

namespace graph2d::testing_support {

struct RowName {
    template <class TRow> std::string operator()(const testing::TestParamInfo<TRow>& row) const {
        return std::string(row.param.Name);
    }
};

} // namespace graph2d::testing_support
