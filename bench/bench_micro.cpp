// SPDX-License-Identifier: GPL-3.0-or-later
// Micro benchmarks of the pieces the file range and the job run once per file.

#include "engine/catalogue_rule.h"
#include "engine/date_pattern.h"
#include "platform/compare_strings.h"
#include "platform/folder_search.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Apart from case, the texts first differ at the 15th of 19 characters, 7 against 8, so a
// left-to-right comparison cannot stop early.
void BM_CompareStringsNoCase(benchmark::State& state) {
    const std::u16string left = u"Day042/IMG_0517.JPG";
    const std::u16string right = u"day042/img_0518.jpg";
    for (auto _ : state)
        benchmark::DoNotOptimize(CompareStringsNoCase(left, right));
}
BENCHMARK(BM_CompareStringsNoCase);

// One iteration times two masks together: one differing from the name's extension only in case,
// one with another extension.
void BM_MatchesPattern(benchmark::State& state) {
    const std::u16string name = u"IMG_0517.JPG";
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::MatchesPattern(name, u"*.jpg"));
        benchmark::DoNotOptimize(platform::MatchesPattern(name, u"*.mov"));
    }
}
BENCHMARK(BM_MatchesPattern);

void BM_ConvertAndFormatDatePattern(benchmark::State& state) {
    // Noon UTC, so the date is still 4 May at offsets from UTC-12 to just under UTC+12.
    const std::int64_t may4th2013 = 1367668800;
    for (auto _ : state) {
        // Made anew each time because the conversion rewrites it in place; the time includes
        // building the string.
        std::u16string pattern = u"YYYY\\YYYY-MM-DD";
        ConvertCatalogueRule(pattern);
        benchmark::DoNotOptimize(FormatDatePattern(may4th2013, pattern));
    }
}
BENCHMARK(BM_ConvertAndFormatDatePattern);

} // namespace
