#pragma once

#include <cstddef>

namespace zorvik::pictures {

// One picture drawn when the program was built: 32-bit pixels (QImage's
// Format_RGB32), row after row with no padding.
struct PrebuiltPicture {
    const char* key;
    int width;
    int height;
    const char* pixels;
};

// Written by the picture generator at build time.
extern const PrebuiltPicture kPrebuiltPictures[];
extern const std::size_t kPrebuiltPictureCount;

} // namespace zorvik::pictures
