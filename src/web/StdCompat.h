#pragma once
// Included first in every file of the emscripten build: emscripten 3.1.6's
// libc++ (LLVM 14) lacks std::bit_cast, which the compiler's builtin gives.

#include <version>

#if !defined(__cpp_lib_bit_cast)
#include <bit>

namespace std {
// The bits of `from` read as a To of the same size; both trivially copyable.
// NOLINTNEXTLINE(readability-identifier-naming): the standard library's name
template <class To, class From> constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "bit_cast needs types of one size");
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
