// The naming rule of the embedded resources.
#include "resource_paths.h"

#include "board/sound.h"

namespace kobalux {

std::string resourcePath(int id) {
    if (id == LicenceResourceId) return ":/resources/111.txt";
    const bool picture = (id >= 101 && id <= 105) || (id >= 107 && id <= 110);
    // The upper bound is exclusive: with ids from 200 and nineteen sounds, 218 passes and 219 does
    // not.
    const bool sound = id >= FirstSoundResourceId && id < FirstSoundResourceId + SoundCount;
    if (!picture && !sound) return {};
    return ":/resources/" + std::to_string(id) + (picture ? ".png" : ".wav");
}

std::string iconResourcePath(int size) {
    // Sizes match exactly: 24 gives an empty string, not the nearest icon.
    for (int s : IconSizes) {
        if (s == size) return ":/resources/106-" + std::to_string(size) + ".png";
    }
    return {};
}

}  // namespace kobalux
