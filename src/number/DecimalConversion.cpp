/*
 * Reads decimal text into an extended number and writes integers and doubles as text. ReadDecimal
 * first scans the text against the whole grammar and only then lets the backend convert it,
 * because FromDecimal expects checked syntax. The two writers are independent of it and format
 * into a local buffer.
 */
#include "number/DecimalConversion.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace graph2d {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::optional<Extended> ReadDecimal(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;

    // [sign] digits [. digits] [(E|e) [sign] digits], with a digit somewhere in the mantissa.
    std::size_t p = begin;
    if (p < end && (text[p] == '+' || text[p] == '-'))
        ++p;
    // Counts digits on both sides of the point together, so 5. and .5 are numbers, while a lone
    // point, a lone sign or blank text is not.
    std::size_t digits = 0;
    while (p < end && IsDigit(text[p]))
        ++p, ++digits;
    if (p < end && text[p] == '.') {
        ++p;
        while (p < end && IsDigit(text[p]))
            ++p, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    if (p < end && (text[p] == 'E' || text[p] == 'e')) {
        ++p;
        if (p < end && (text[p] == '+' || text[p] == '-'))
            ++p;
        std::size_t exponentDigits = 0;
        while (p < end && IsDigit(text[p]))
            ++p, ++exponentDigits;
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Anything left over fails: 1.2.3 stops at the second point, 12 3 at the inner blank.
    if (p != end)
        return std::nullopt;

    // The conversion rounds in the current rounding mode.
    const extended::ControlWordGuard guard;
    return extended::FromDecimal(std::string(text.substr(begin, end - begin)));
}

std::string IntToText(std::int64_t value) {
    // The longest result, the lowest 64-bit integer, takes 20 characters, so the conversion cannot
    // run out of room.
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
}

std::string ShortestDecimal(double value) {
    std::array<char, 32> buffer{};
#if defined(__cpp_lib_to_chars)
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), result.ptr};
#else
    // A library without the floating-point to_chars (emscripten's libc++):
    // the fewest significant digits that read back to the same double.
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer.data(), buffer.size(), "%.*g", digits, value);
        // 0.1 already reads back with one digit; 17 digits suffice for any double, and this bound
        // also ends the loop for a NaN, which equals nothing.
        if (digits >= 17 || std::strtod(buffer.data(), nullptr) == value)
            return buffer.data();
    }
#endif
}

} // namespace graph2d
