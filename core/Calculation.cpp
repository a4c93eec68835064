#include "Calculation.h"

#include "ExtendedMath.h"

namespace zorvik {

namespace {

// Whole numbers of modest size: the conversion to double is exact.
double truncated(Extended x)
{
    return toDouble(truncExt(x));
}

// 15 * sqrt(D * elongation), the length of the arm that takes the elongation up.
Extended arm(Extended diameterTimesElongation)
{
    return mul(sqrtExt(diameterTimesElongation), 15);
}

// Every formula is evaluated left to right as written, one checked operation at
// a time, so that an error is raised by the operation that causes it.

void computeRiser(ProjectData& d)
{
    d.PieceCount = truncated(sub(mul(2, d.FloorCount), 1));

    Extended x = div(sub(d.FloorHeight, d.HeaterHeight), 2);
    x = mul(x, d.ExpansionCoef);
    d.HalfSpanElongation = truncated(mul(x, sub(d.FluidTemp, d.MountTemp)));
    d.HalfSpanArm = truncated(arm(mul(d.OuterDiameter, d.HalfSpanElongation)));

    x = mul(sub(d.FloorHeight, d.HeaterHeight), d.ExpansionCoef);
    d.FullSpanElongation = truncated(mul(x, sub(d.FluidTemp, d.MountTemp)));
    d.FullSpanArm = truncated(arm(mul(d.OuterDiameter, d.FullSpanElongation)));

    d.HalfSpanLength = RoundToHundredths(toDouble(div(sub(d.FloorHeight, d.HeaterHeight), 2)));
}

void computeSection(ProjectData& d)
{
    d.SpanLength = RoundToHundredths(toDouble(div(d.SectionLength, d.CompensatorCount)));

    const Extended x = mul(d.SpanLength, d.ExpansionCoef);
    d.SpanElongation = truncated(mul(x, sub(d.FluidTemp, d.MountTemp)));
    d.SpanHalfArm = truncated(arm(div(mul(d.OuterDiameter, d.SpanElongation), 2)));
    d.ElongationWithMargin = truncated(add(150, d.SpanElongation));
    d.SpanArm = truncated(arm(mul(d.OuterDiameter, d.SpanElongation)));
}

} // namespace

double RoundToHundredths(double x)
{
    // The divisor is the double nearest 0.01, a little above it; the quotient is
    // kept to 64 bits, so the whole number chosen follows the stored double and
    // not the decimal digits that were typed (0.645 goes up, 0.125 goes down).
    fp::useExtendedPrecision();
    const double hundredth = 0.01;
    const Extended q = div(x, hundredth);
    const Extended k = roundExt(q);
    return toDouble(mul(k, hundredth));
}

void ComputeResults(ProjectData& data)
{
    fp::useExtendedPrecision();
    if (data.RiserMode)
        computeRiser(data);
    else
        computeSection(data);
}

} // namespace zorvik
