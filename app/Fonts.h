#pragma once

#include <QFont>

namespace zorvik {

// A face the windows were designed in, and the installed face that stands in
// for it where the designed one is missing, at the same pixel height.
struct FontChoice {
    const char* designed;
    const char* substitute;
    int pixelSize;
};

inline constexpr FontChoice kWindowFont{"MS Sans Serif", "Liberation Sans", 11};
inline constexpr FontChoice kHeadingFont{"Verdana", "DejaVu Sans", 27};
inline constexpr FontChoice kCaptionFont{"Verdana", "DejaVu Sans", 17};
inline constexpr FontChoice kHintFont{"Verdana", "DejaVu Sans", 11};
inline constexpr FontChoice kEditFont{"MS Sans Serif", "Liberation Sans", 17};

QFont makeFont(const FontChoice& choice);

} // namespace zorvik
