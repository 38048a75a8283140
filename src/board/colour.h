// Colours as the core names them (RGBA, components 0 to 1), for status lines and screen lines;
// the window turns them into its own colour type.
#pragma once

namespace kobalux {

struct Colour {
    float red;
    float green;
    float blue;
    float alpha;
    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour LightText{0.86f, 0.86f, 0.86f, 1.0f};  // normal text, headings
inline constexpr Colour DimText{0.55f, 0.55f, 0.55f, 1.0f};    // headers, notes, untouched rows
inline constexpr Colour ErrorText{1.0f, 0.40f, 0.35f, 1.0f};   // failures and warnings
inline constexpr Colour AmberText{1.0f, 0.85f, 0.30f, 1.0f};   // status, selection, changed rows
inline constexpr Colour FlagText{0.35f, 0.85f, 0.45f, 1.0f};   // condition-code values
inline constexpr Colour LinkText{0.45f, 0.75f, 1.0f, 1.0f};    // links

}  // namespace kobalux
