// One ComputeResults call for each kind of object, on the example projects.

#include "Calculation.h"
#include "ProjectData.h"

#include <benchmark/benchmark.h>

namespace {

zorvik::ProjectData riserProject()
{
    zorvik::ProjectData data;
    data.RiserMode = true;
    data.ExpansionCoef = 0.15;
    data.OuterDiameter = 20;
    data.MountTemp = 10;
    data.FluidTemp = 90;
    data.FloorHeight = 3;
    data.FloorCount = 5;
    data.HeaterHeight = 0.5;
    return data;
}

zorvik::ProjectData sectionProject()
{
    zorvik::ProjectData data;
    data.RiserMode = false;
    data.SectionMode = true;
    data.SectionLength = 20;
    data.ExpansionCoef = 0.15;
    data.OuterDiameter = 32;
    data.MountTemp = 15;
    data.FluidTemp = 70;
    data.CompensatorCount = 3;
    return data;
}

void BM_ComputeResults(benchmark::State& state, const zorvik::ProjectData& project)
{
    for (auto _ : state) {
        zorvik::ProjectData data = project;
        zorvik::ComputeResults(data);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK_CAPTURE(BM_ComputeResults, riser, riserProject());
BENCHMARK_CAPTURE(BM_ComputeResults, section, sectionProject());

} // namespace
