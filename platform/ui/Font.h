#pragma once
// The UI's typeface: DejaVu Sans (regular and bold) from Debian's fonts-dejavu-core, opened
// once per pixel size. A missing font file logs one error; labels then draw nothing.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace Platform {

class Font {
public:
    // Null when the font cannot be opened.
    static TTF_Font* Get(bool bold, int pixelSize);
    static std::string FileFor(bool bold);
};

}  // namespace Platform
