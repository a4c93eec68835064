#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace zorvik {

// The nine inputs, in the order the project keeps and saves them.
enum class InputField {
    SectionLength,
    ExpansionCoef,
    OuterDiameter,
    MountTemp,
    FluidTemp,
    CompensatorCount,
    FloorHeight,
    FloorCount,
    HeaterHeight,
};

inline constexpr std::size_t kInputCount = 9;

inline constexpr std::array<InputField, kInputCount> kAllInputs = {
    InputField::SectionLength, InputField::ExpansionCoef, InputField::OuterDiameter,
    InputField::MountTemp,     InputField::FluidTemp,     InputField::CompensatorCount,
    InputField::FloorHeight,   InputField::FloorCount,    InputField::HeaterHeight,
};

inline constexpr std::size_t indexOf(InputField field)
{
    return static_cast<std::size_t>(field);
}

// The one record of a calculation: the mode, the nine inputs the user types and
// the eleven results derived from them.
struct ProjectData {
    bool RiserMode = true;
    bool SectionMode = false;

    double SectionLength = 0;
    double ExpansionCoef = 0;
    double OuterDiameter = 0;
    double MountTemp = 0;
    double FluidTemp = 0;
    double CompensatorCount = 0;
    double FloorHeight = 0;
    double FloorCount = 0;
    double HeaterHeight = 0;

    double HalfSpanElongation = 0;
    double HalfSpanArm = 0;
    double FullSpanElongation = 0;
    double FullSpanArm = 0;
    double HalfSpanLength = 0;
    double SpanLength = 0;
    double SpanElongation = 0;
    double SpanHalfArm = 0;
    double ElongationWithMargin = 0;
    double SpanArm = 0;
    double PieceCount = 0;

    double& input(InputField field);
    double input(InputField field) const;
};

// The texts of the nine edits, indexed by InputField.
using EditTexts = std::array<std::string, kInputCount>;

} // namespace zorvik
