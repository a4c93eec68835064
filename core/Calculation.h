#pragma once

#include "ExtendedMath.h"
#include "ProjectData.h"

#include <array>
#include <vector>

namespace zorvik {

// Fills the results of the chosen kind of object: the riser branch when
// RiserMode is set, the section branch otherwise. Each result is stored as soon
// as it is computed; an arithmetic error (FloatError) stops the computation at
// the failing step, leaving that result and the later ones as they were.
void ComputeResults(ProjectData& data);

// How a result is cut from the value its formula gives.
enum class Cut { Truncated, RoundedToHundredths };

// One result as its formula gave it and as it was stored: `uncut` is the
// extended value before the truncation, or the double before the rounding to
// hundredths.
struct TracedResult {
    const char* name;
    Extended uncut;
    double stored;
    Cut cut;
};
using ResultTrace = std::vector<TracedResult>;

// ComputeResults, appending each result to `trace` as it is stored; on an error
// the trace holds the results stored before it.
void ComputeResults(ProjectData& data, ResultTrace& trace);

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
