// One ComputeResults call for each kind of object, on the example projects.

#include "Calculation.h"
#include "ProjectData.h"
#include "WorkedExamples.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ComputeResults(benchmark::State& state, const zorvik::ProjectData& project)
{
    for (auto _ : state) {
        zorvik::ProjectData data = project;
        zorvik::ComputeResults(data);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK_CAPTURE(BM_ComputeResults, riser, zorvik::test::riserExample());
BENCHMARK_CAPTURE(BM_ComputeResults, section, zorvik::test::sectionExample());

} // namespace
