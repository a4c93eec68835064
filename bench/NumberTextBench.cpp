// ParseNumber against strtold and FormatNumber against snprintf("%.15Lg"), each
// pair on the same inputs: the numbers of project files and sheets, and a few
// that take the exponent form or round in their last digits. One iteration
// converts every input once.

#include "NumberText.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::array<std::string, 12> kTexts = {
    "0.15",        "1500",
    "20000",       "6.67",
    "1.25",        "382",
    "0.035",       "12.345",
    "1E-5",        "1.23456789012346E15",
    "0.000012345", "999999999999999.9",
};

// The stored values: the doubles the texts read as, widened.
const std::vector<zorvik::Extended>& values()
{
    static const std::vector<zorvik::Extended> stored = [] {
        std::vector<zorvik::Extended> out;
        for (const std::string& text : kTexts)
            out.push_back(std::strtod(text.c_str(), nullptr));
        return out;
    }();
    return stored;
}

void finish(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kTexts.size()));
}

void BM_ParseNumber(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& text : kTexts) {
            zorvik::ParsedNumber number = zorvik::ParseNumber(text);
            benchmark::DoNotOptimize(number);
        }
    }
    finish(state);
}
BENCHMARK(BM_ParseNumber);

void BM_strtold(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& text : kTexts) {
            char* end = nullptr;
            long double value = std::strtold(text.c_str(), &end);
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(end);
        }
    }
    finish(state);
}
BENCHMARK(BM_strtold);

void BM_FormatNumber(benchmark::State& state)
{
    const std::vector<zorvik::Extended>& inputs = values();
    for (auto _ : state) {
        for (const zorvik::Extended value : inputs) {
            std::string text = zorvik::FormatNumber(value, '.');
            benchmark::DoNotOptimize(text);
        }
    }
    finish(state);
}
BENCHMARK(BM_FormatNumber);

void BM_snprintf(benchmark::State& state)
{
    const std::vector<zorvik::Extended>& inputs = values();
    char text[64];
    for (auto _ : state) {
        for (const zorvik::Extended value : inputs) {
            std::snprintf(text, sizeof text, "%.15Lg", static_cast<long double>(value));
            benchmark::DoNotOptimize(text);
            benchmark::ClobberMemory();
        }
    }
    finish(state);
}
BENCHMARK(BM_snprintf);

} // namespace
