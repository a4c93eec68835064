#pragma once

#include "ProjectData.h"

namespace zorvik::test {

// The inputs of a calculation, written with the formulas' own letters: H the
// floor's height, N the floors, h the heater's height, L the section's length,
// n its compensators, D the pipe's outer diameter, mounted and run at `mount`
// and `fluid` degrees.
struct Inputs {
    double H = 0, N = 0, h = 0, L = 0, n = 0, alpha = 0, D = 0, mount = 0, fluid = 0;
};

inline ProjectData riser(const Inputs& in)
{
    ProjectData d;
    d.RiserMode = true;
    d.FloorHeight = in.H;
    d.FloorCount = in.N;
    d.HeaterHeight = in.h;
    d.ExpansionCoef = in.alpha;
    d.OuterDiameter = in.D;
    d.MountTemp = in.mount;
    d.FluidTemp = in.fluid;
    return d;
}

inline ProjectData section(const Inputs& in)
{
    ProjectData d = riser(in);
    d.RiserMode = false;
    d.SectionMode = true;
    d.SectionLength = in.L;
    d.CompensatorCount = in.n;
    return d;
}

} // namespace zorvik::test
