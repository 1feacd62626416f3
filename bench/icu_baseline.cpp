/*
 * Opens one ICU converter and reuses it for both directions, so that a timed call covers the
 * allocation and the conversion alone. A failure status becomes an exception that carries a label
 * and ICU's name for the error.
 */
#include "icu_baseline.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <unicode/ucnv.h>

namespace zettori::bench {

namespace {

// U_FAILURE is false for ICU's warnings, so only real errors throw.
void check(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
    }
}

} // namespace

IcuBaseline::IcuBaseline(const char* converterName) {
    UErrorCode status = U_ZERO_ERROR;
    m_converter = ucnv_open(converterName, &status);
    check(status, converterName);
}

IcuBaseline::~IcuBaseline() {
    ucnv_close(m_converter);
}

void IcuBaseline::decode(std::string_view bytes) {
    // One UTF-16 unit for each byte and one for the closing zero: 10 bytes get room for 11 units.
    const auto capacity = static_cast<std::int32_t>(bytes.size() + 1);
    const auto output = std::make_unique_for_overwrite<UChar[]>(bytes.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUChars(m_converter, output.get(), capacity, bytes.data(),
                  static_cast<std::int32_t>(bytes.size()), &status);
    check(status, "ucnv_toUChars");
    benchmark::DoNotOptimize(output.get());
}

void IcuBaseline::encode(std::u16string_view text) {
    // Two bytes for each UTF-16 unit and one for the closing zero: 10 units get 21 bytes.
    const auto capacity = static_cast<std::int32_t>(text.size() * 2 + 1);
    const auto output = std::make_unique_for_overwrite<char[]>(text.size() * 2 + 1);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUChars(m_converter, output.get(), capacity, text.data(),
                    static_cast<std::int32_t>(text.size()), &status);
    check(status, "ucnv_fromUChars");
    benchmark::DoNotOptimize(output.get());
}

} // namespace zettori::bench
