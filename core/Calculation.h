#pragma once

#include "ProjectData.h"

#include <array>

namespace zorvik {

// Fills the results of the chosen kind of object: the riser branch when
// RiserMode is set, the section branch otherwise. Each result is stored as soon
// as it is computed; an arithmetic error (FloatError) stops the computation at
// the failing step, leaving that result and the later ones as they were.
void ComputeResults(ProjectData& data);

// A result field of ProjectData with its name.
struct ResultField {
    const char* name;
    double ProjectData::*member;
};

// The results of each branch, in the order the branch computes them.
inline constexpr std::array<ResultField, 6> kRiserResults = {{
    {"PieceCount", &ProjectData::PieceCount},
    {"HalfSpanElongation", &ProjectData::HalfSpanElongation},
    {"HalfSpanArm", &ProjectData::HalfSpanArm},
    {"FullSpanElongation", &ProjectData::FullSpanElongation},
    {"FullSpanArm", &ProjectData::FullSpanArm},
    {"HalfSpanLength", &ProjectData::HalfSpanLength},
}};
inline constexpr std::array<ResultField, 5> kSectionResults = {{
    {"SpanLength", &ProjectData::SpanLength},
    {"SpanElongation", &ProjectData::SpanElongation},
    {"SpanHalfArm", &ProjectData::SpanHalfArm},
    {"ElongationWithMargin", &ProjectData::ElongationWithMargin},
    {"SpanArm", &ProjectData::SpanArm},
}};

// x rounded to two decimals the way the results are: x as a double, divided by
// the double nearest 0.01 in extended precision, rounded to a whole number (ties
// to even), multiplied back.
double RoundToHundredths(double x);

} // namespace zorvik
