/*
 * Holds one iconv descriptor from construction to destruction, so that a timed conversion pays for
 * its output buffer and the converting but not for iconv_open.
 */
#include "iconv_baseline.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <memory>

namespace zettori::bench {

IconvBaseline::IconvBaseline(const char* to, const char* from)
    : m_descriptor(iconv_open(to, from)) {}

IconvBaseline::~IconvBaseline() {
    iconv_close(static_cast<iconv_t>(m_descriptor));
}

void IconvBaseline::convert(std::string_view input) {
    const std::size_t size = input.size() * 2;
    const auto output = std::make_unique_for_overwrite<char[]>(size);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    // iconv moves in and out forward and counts both lengths down, so output itself still points
    // at the start.
    char* out = output.get();
    std::size_t outLeft = size;
    iconv(static_cast<iconv_t>(m_descriptor), &in, &inLeft, &out, &outLeft);
    benchmark::DoNotOptimize(output.get());
}

} // namespace zettori::bench
