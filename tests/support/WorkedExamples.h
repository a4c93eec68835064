#pragma once

#include "ProjectData.h"

#include <string>

namespace zorvik::test {

// The two worked examples the program ships (examples/riser.zv and
// examples/section.zv) as data, for the tests, the benchmarks and the fuzzers.

// The riser example's project file, byte for byte.
inline const std::string kRiserExample = "TRUE\r\n0\r\n150\r\n20000\r\n10000\r\n90000\r\n0\r\n3000\r\n5000\r\n500\r\n";

// A riser or a section from its inputs, the mode chosen and nothing computed.
// H the floor's height, h the heater's, D the pipe's outer diameter, the pipe
// mounted at `from` degrees and run at `to`.
struct RiserInputs {
    double H, floors, h, alpha, D, from, to;
};
// L the section's length.
struct SectionInputs {
    double L, compensators, alpha, D, from, to;
};

inline ProjectData riser(const RiserInputs& in)
{
    ProjectData d;
    d.RiserMode = true;
    d.SectionMode = false;
    d.FloorHeight = in.H;
    d.FloorCount = in.floors;
    d.HeaterHeight = in.h;
    d.ExpansionCoef = in.alpha;
    d.OuterDiameter = in.D;
    d.MountTemp = in.from;
    d.FluidTemp = in.to;
    return d;
}

inline ProjectData section(const SectionInputs& in)
{
    ProjectData d;
    d.RiserMode = false;
    d.SectionMode = true;
    d.SectionLength = in.L;
    d.CompensatorCount = in.compensators;
    d.ExpansionCoef = in.alpha;
    d.OuterDiameter = in.D;
    d.MountTemp = in.from;
    d.FluidTemp = in.to;
    return d;
}

// The riser example, of five floors unless told otherwise.
inline ProjectData riserExample(double floors = 5)
{
    return riser({.H = 3, .floors = floors, .h = 0.5, .alpha = 0.15, .D = 20, .from = 10, .to = 90});
}

// The section example, with three compensators unless told otherwise.
inline ProjectData sectionExample(double compensators = 3)
{
    return section({.L = 20, .compensators = compensators, .alpha = 0.15, .D = 32, .from = 15, .to = 70});
}

} // namespace zorvik::test
