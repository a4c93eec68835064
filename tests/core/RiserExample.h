#pragma once

#include "ProjectData.h"

#include <string>

namespace zorvik::test {

// The shipped riser example as data and as the bytes its project file holds.
inline const std::string kRiserExample = "TRUE\r\n0\r\n150\r\n20000\r\n10000\r\n90000\r\n0\r\n3000\r\n5000\r\n500\r\n";

inline ProjectData riserExample()
{
    ProjectData d;
    d.ExpansionCoef = 0.15;
    d.OuterDiameter = 20;
    d.MountTemp = 10;
    d.FluidTemp = 90;
    d.FloorHeight = 3;
    d.FloorCount = 5;
    d.HeaterHeight = 0.5;
    return d;
}

} // namespace zorvik::test
