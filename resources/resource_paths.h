// Names of the embedded pictures and sounds in the program's Qt resources, keyed by the
// resource ids the window and the sound bank use.
#pragma once

#include <array>
#include <string>

namespace kobalux {

// The licence text of the About window: UTF-8, lines ending in CR LF.
inline constexpr int LicenceResourceId = 111;

// ":/resources/<id>.png" for the pictures 101-105 and 107-110, ":/resources/<id>.wav" for
// the sounds 200-218, ":/resources/111.txt" for the licence text; empty for any other id (the
// icon has one file per size).
std::string resourcePath(int id);

// The icon (106) at each embedded size.
inline constexpr std::array<int, 4> IconSizes{16, 32, 48, 256};
std::string iconResourcePath(int size);

}  // namespace kobalux
