#pragma once
// The bits of one value read as a value of another type of the same size, as
// std::bit_cast reads them. The core uses this name because emscripten 3.1.6's
// libc++ (LLVM 14) has no std::bit_cast; GCC and clang both have the builtin.

#include <type_traits>

namespace graph2d {

template <class To, class From> constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "BitCast copies bits only");
    return __builtin_bit_cast(To, from);
}

} // namespace graph2d
