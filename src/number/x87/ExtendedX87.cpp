#include "number/x87/ExtendedX87.h"

#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>

namespace graph2d::x87 {

namespace {

// The C locale, so that "." is the decimal point whatever the user's locale says.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
}

} // namespace

Extended FromDecimal(const std::string& text) {
    return strtold_l(text.c_str(), nullptr, CLocale());
}

TExtendedBits ToBits(Extended v) {
    TExtendedBits bits;
    std::memcpy(&bits.Significand, &v, sizeof bits.Significand);
    std::memcpy(&bits.SignExponent, reinterpret_cast<const char*>(&v) + 8,
                sizeof bits.SignExponent);
    return bits;
}

Extended FromBits(TExtendedBits bits) {
    Extended v = 0;
    std::memcpy(&v, &bits.Significand, sizeof bits.Significand);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &bits.SignExponent, sizeof bits.SignExponent);
    return v;
}

namespace {
// fnstenv's 28-byte image of the caller's environment.
thread_local std::array<std::uint8_t, 28> CallerEnvironment;
} // namespace

bool ControlWordGuard::Enter() {
    // fnstenv also masks every exception, so flags the caller left pending
    // cannot trap under the new word.
    asm volatile("fnstenv %0" : "=m"(CallerEnvironment));
    const std::uint16_t work = kWorkControlWord;
    asm volatile("fldcw %0" : : "m"(work));
    return true;
}

void ControlWordGuard::Leave() {
    // The caller's word and exception flags come back; the flags the work
    // raised are dropped, so an unmasked one cannot trap in the caller.
    asm volatile("fldenv %0" : : "m"(CallerEnvironment));
}

} // namespace graph2d::x87
