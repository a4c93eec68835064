#pragma once

#include "ProjectData.h"

#include <string>

namespace zorvik::test {

// The two worked examples the program ships (examples/riser.zv and
// examples/section.zv) as data, for the tests, the benchmarks and the fuzzers.

// The riser example's project file, byte for byte.
inline const std::string kRiserExample = "TRUE\r\n0\r\n150\r\n20000\r\n10000\r\n90000\r\n0\r\n3000\r\n5000\r\n500\r\n";

// The riser: alpha 0.15, D 20, 10 -> 90 degrees, H 3, h 0.5 and five floors.
inline ProjectData riserExample(double floors = 5)
{
    ProjectData d;
    d.RiserMode = true;
    d.SectionMode = false;
    d.ExpansionCoef = 0.15;
    d.OuterDiameter = 20;
    d.MountTemp = 10;
    d.FluidTemp = 90;
    d.FloorHeight = 3;
    d.FloorCount = floors;
    d.HeaterHeight = 0.5;
    return d;
}

// The section: L 20, alpha 0.15, D 32, 15 -> 70 degrees and three compensators.
inline ProjectData sectionExample(double compensators = 3)
{
    ProjectData d;
    d.RiserMode = false;
    d.SectionMode = true;
    d.SectionLength = 20;
    d.ExpansionCoef = 0.15;
    d.OuterDiameter = 32;
    d.MountTemp = 15;
    d.FluidTemp = 70;
    d.CompensatorCount = compensators;
    return d;
}

} // namespace zorvik::test
