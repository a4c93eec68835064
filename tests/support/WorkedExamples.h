#pragma once

#include "ProjectData.h"
#include "ProjectInputs.h"

#include <string>

namespace zorvik::test {

// The two worked examples the program ships (examples/riser.zv and
// examples/section.zv) as data, for the tests, the benchmarks and the fuzzers.

// The riser example's project file, byte for byte.
inline const std::string kRiserExample = "TRUE\r\n0\r\n150\r\n20000\r\n10000\r\n90000\r\n0\r\n3000\r\n5000\r\n500\r\n";

// The riser example, of five floors unless told otherwise.
inline ProjectData riserExample(double floors = 5)
{
    return riser({.H = 3, .N = floors, .h = 0.5, .alpha = 0.15, .D = 20, .mount = 10, .fluid = 90});
}

// The section example, with three compensators unless told otherwise.
inline ProjectData sectionExample(double compensators = 3)
{
    return section({.L = 20, .n = compensators, .alpha = 0.15, .D = 32, .mount = 15, .fluid = 70});
}

} // namespace zorvik::test
