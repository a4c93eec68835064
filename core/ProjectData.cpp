/*
 * Turns an InputField into the matching double of the record, by reference for writing or by value
 * from a const record.
 */
#include "ProjectData.h"

namespace zorvik {

double& ProjectData::input(InputField field)
{
    switch (field) {
    case InputField::SectionLength: return SectionLength;
    case InputField::ExpansionCoef: return ExpansionCoef;
    case InputField::OuterDiameter: return OuterDiameter;
    case InputField::MountTemp: return MountTemp;
    case InputField::FluidTemp: return FluidTemp;
    case InputField::CompensatorCount: return CompensatorCount;
    case InputField::FloorHeight: return FloorHeight;
    case InputField::FloorCount: return FloorCount;
    case InputField::HeaterHeight: return HeaterHeight;
    }
    return SectionLength; // unreachable: every field is listed above
}

double ProjectData::input(InputField field) const
{
    // Casting const away is harmless here: the other overload only selects a member, and its
    // reference is copied out before returning.
    return const_cast<ProjectData&>(*this).input(field);
}

} // namespace zorvik
