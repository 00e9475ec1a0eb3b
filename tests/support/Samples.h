#pragma once
// The sampled points graph2d-render writes with --samples, and how far apart
// two of them are, for the programs that compare two builds' samples.

#include <bit>
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace graph2d::testing_support {

struct TSample {
    double x = 0.0;
    double y = 0.0;
};

// The CSV's points, after its header line.
inline std::vector<TSample> ReadSamples(const std::string& csv) {
    std::vector<TSample> samples;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line); // the header
    while (std::getline(lines, line)) {
        const std::size_t comma = line.find(',');
        TSample s;
        std::from_chars(line.data(), line.data() + comma, s.x);
        std::from_chars(line.data() + comma + 1, line.data() + line.size(), s.y);
        samples.push_back(s);
    }
    return samples;
}

// How many doubles lie between a and b, for finite a and b of one sign; the
// largest count for opposite signs (+0 and -0 are equal).
inline std::uint64_t PlacesApart(double a, double b) {
    if (a == b)
        return 0;
    const auto ia = std::bit_cast<std::int64_t>(a);
    const auto ib = std::bit_cast<std::int64_t>(b);
    if ((ia < 0) != (ib < 0))
        return UINT64_MAX;
    return ia > ib ? static_cast<std::uint64_t>(ia - ib) : static_cast<std::uint64_t>(ib - ia);
}

} // namespace graph2d::testing_support
