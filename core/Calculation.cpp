#include "Calculation.h"

#include "ExtendedMath.h"

namespace zorvik {

namespace {

// Stores each result as soon as it is computed, and tells the trace if there is one.
class Results {
public:
    Results(ProjectData& data, ResultTrace* trace) : d(data), m_trace(trace) {}

    // Whole numbers of modest size: the conversion to double is exact.
    void truncate(const char* name, double ProjectData::*field, Extended x)
    {
        store(name, field, x, toDouble(truncExt(x)), Cut::Truncated);
    }

    void roundToHundredths(const char* name, double ProjectData::*field, Extended quotient)
    {
        const double x = toDouble(quotient);
        store(name, field, x, RoundToHundredths(x), Cut::RoundedToHundredths);
    }

    ProjectData& d;

private:
    void store(const char* name, double ProjectData::*field, Extended uncut, double stored, Cut cut)
    {
        d.*field = stored;
        if (m_trace)
            m_trace->push_back({name, uncut, stored, cut});
    }

    ResultTrace* m_trace;
};

// 15 * sqrt(D * elongation), the length of the arm that takes the elongation up.
Extended arm(Extended diameterTimesElongation)
{
    return mul(sqrtExt(diameterTimesElongation), 15);
}

// Every formula is evaluated left to right as written, one checked operation at
// a time, so that an error is raised by the operation that causes it.

void computeRiser(Results& r)
{
    const ProjectData& d = r.d;
    r.truncate("PieceCount", &ProjectData::PieceCount, sub(mul(2, d.FloorCount), 1));

    Extended x = div(sub(d.FloorHeight, d.HeaterHeight), 2);
    x = mul(x, d.ExpansionCoef);
    r.truncate("HalfSpanElongation", &ProjectData::HalfSpanElongation, mul(x, sub(d.FluidTemp, d.MountTemp)));
    r.truncate("HalfSpanArm", &ProjectData::HalfSpanArm, arm(mul(d.OuterDiameter, d.HalfSpanElongation)));

    x = mul(sub(d.FloorHeight, d.HeaterHeight), d.ExpansionCoef);
    r.truncate("FullSpanElongation", &ProjectData::FullSpanElongation, mul(x, sub(d.FluidTemp, d.MountTemp)));
    r.truncate("FullSpanArm", &ProjectData::FullSpanArm, arm(mul(d.OuterDiameter, d.FullSpanElongation)));

    r.roundToHundredths("HalfSpanLength", &ProjectData::HalfSpanLength, div(sub(d.FloorHeight, d.HeaterHeight), 2));
}

void computeSection(Results& r)
{
    const ProjectData& d = r.d;
    r.roundToHundredths("SpanLength", &ProjectData::SpanLength, div(d.SectionLength, d.CompensatorCount));

    const Extended x = mul(d.SpanLength, d.ExpansionCoef);
    r.truncate("SpanElongation", &ProjectData::SpanElongation, mul(x, sub(d.FluidTemp, d.MountTemp)));
    r.truncate("SpanHalfArm", &ProjectData::SpanHalfArm, arm(div(mul(d.OuterDiameter, d.SpanElongation), 2)));
    r.truncate("ElongationWithMargin", &ProjectData::ElongationWithMargin, add(150, d.SpanElongation));
    r.truncate("SpanArm", &ProjectData::SpanArm, arm(mul(d.OuterDiameter, d.SpanElongation)));
}

void compute(ProjectData& data, ResultTrace* trace)
{
    fp::useExtendedPrecision();
    Results results(data, trace);
    if (data.RiserMode)
        computeRiser(results);
    else
        computeSection(results);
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
    compute(data, nullptr);
}

void ComputeResults(ProjectData& data, ResultTrace& trace)
{
    compute(data, &trace);
}

} // namespace zorvik
