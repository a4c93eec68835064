#pragma once

#include <string>
#include <string_view>

namespace zorvik {

// The order in which people expect numbered names: runs of digits compare as
// numbers ("Ст-2" before "Ст-10"), letters without regard to case, Latin and
// Cyrillic alike (Ё beside Е, as in the alphabet). Names that this leaves equal
// ("Ст-02" and "Ст-2", "ст-2" and "Ст-2") are ordered by their bytes, so that
// the order is total and the same on every machine. Names are UTF-8.
bool NaturalLess(std::string_view a, std::string_view b);

// A project's label: its file's name without the folder and without the last
// extension ("…/Ст-2.zv" gives "Ст-2").
std::string ProjectLabel(std::string_view path);

} // namespace zorvik

namespace zorvik {

// Whether two UTF-8 texts are the same but for the case of their Latin and
// Cyrillic letters ("Шифр" and "шифр").
bool SameIgnoringCase(std::string_view a, std::string_view b);

} // namespace zorvik
