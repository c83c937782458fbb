#pragma once
// Text placement points on and off the vector exports' file picture, for a
// drawing area of 16000 x 11550 twips exported to 32000 x 23100 file units
// (2 per twip) with margins of 320: the picture runs from -160 to 16160
// twips across and from -160 to 11710 twips down. Each writer keeps the text
// placed on it and leaves out the rest, as the window leaves it out.

#include <cstdint>
#include <string>
#include <vector>

namespace tlrx::test {

struct PicturePlace {
    const char* text;  // the item's text names its place
    int32_t x, y;      // twips of the drawing area
    bool kept;
};

inline const PicturePlace kPicturePlaces[] = {
    {"left edge", -160, 5000, true},      {"beyond left", -161, 5000, false},
    {"right edge", 16160, 5000, true},    {"beyond right", 16161, 5000, false},
    {"top edge", 8000, -160, true},       {"beyond top", 8000, -161, false},
    {"bottom edge", 8000, 11710, true},   {"beyond bottom", 8000, 11711, false},
    {"wider window", 23000, 5000, false},  // would pass 16 bits
    {"inside", 8000, 5000, true},
};

inline constexpr int32_t kPictureDrawWidth = 16000, kPictureDrawHeight = 11550;
inline constexpr int32_t kPictureExtentX = 32000, kPictureExtentY = 23100;

// The texts a writer must keep, in order.
inline std::vector<std::string> KeptPictureTexts() {
    std::vector<std::string> kept;
    for (const PicturePlace& place : kPicturePlaces)
        if (place.kept) kept.emplace_back(place.text);
    return kept;
}

}  // namespace tlrx::test
