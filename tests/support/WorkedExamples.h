#pragma once

#include "ProjectData.h"

#include <string>

namespace zorvik::test {

// The two worked examples the program ships (examples/riser.zv and
// examples/section.zv) as data, for the tests, the benchmarks and the fuzzers.

// The riser example's project file, byte for byte.
inline const std::string kRiserExample = "TRUE\r\n0\r\n150\r\n20000\r\n10000\r\n90000\r\n0\r\n3000\r\n5000\r\n500\r\n";

// A riser or a section from its inputs, the mode chosen and nothing computed.
struct RiserInputs {
    double floorHeight, floors, heaterHeight, alpha, diameter, mountTemp, fluidTemp;
};
struct SectionInputs {
    double length, compensators, alpha, diameter, mountTemp, fluidTemp;
};

inline ProjectData riser(const RiserInputs& in)
{
    ProjectData d;
    d.RiserMode = true;
    d.SectionMode = false;
    d.FloorHeight = in.floorHeight;
    d.FloorCount = in.floors;
    d.HeaterHeight = in.heaterHeight;
    d.ExpansionCoef = in.alpha;
    d.OuterDiameter = in.diameter;
    d.MountTemp = in.mountTemp;
    d.FluidTemp = in.fluidTemp;
    return d;
}

inline ProjectData section(const SectionInputs& in)
{
    ProjectData d;
    d.RiserMode = false;
    d.SectionMode = true;
    d.SectionLength = in.length;
    d.CompensatorCount = in.compensators;
    d.ExpansionCoef = in.alpha;
    d.OuterDiameter = in.diameter;
    d.MountTemp = in.mountTemp;
    d.FluidTemp = in.fluidTemp;
    return d;
}

// The riser: H 3, h 0.5, alpha 0.15, D 20, 10 -> 90 degrees, five floors.
inline ProjectData riserExample(double floors = 5)
{
    return riser({.floorHeight = 3, .floors = floors, .heaterHeight = 0.5, .alpha = 0.15, .diameter = 20,
                  .mountTemp = 10, .fluidTemp = 90});
}

// The section: L 20, alpha 0.15, D 32, 15 -> 70 degrees, three compensators.
inline ProjectData sectionExample(double compensators = 3)
{
    return section({.length = 20, .compensators = compensators, .alpha = 0.15, .diameter = 32, .mountTemp = 15,
                    .fluidTemp = 70});
}

} // namespace zorvik::test
