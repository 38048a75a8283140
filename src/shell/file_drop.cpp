#include "shell/file_drop.h"

#include "loading/ram_load_plan.h"
#include "loading/rom_image.h"
#include "shell/trainer.h"

namespace kobalux {

DropTarget dropTarget(const std::filesystem::path& path, bool shiftHeld) {
    return shiftHeld || isBinaryRomPath(path) ? DropTarget::Rom : DropTarget::Ram;
}

void handleFileDrop(Trainer& t, const std::filesystem::path& path, bool shiftHeld) {
    LoadContext loads = t.loads();
    if (dropTarget(path, shiftHeld) == DropTarget::Rom) {
        loadRom(loads, path);
    } else {
        loadRamPath(loads, path);
    }
}

void handleDroppedBytes(Trainer& t, std::u16string_view name, std::string_view bytes,
                        bool shiftHeld) {
    LoadContext loads = t.loads();
    const std::filesystem::path path{std::u16string(name)};
    if (dropTarget(path, shiftHeld) == DropTarget::Rom) {
        loadRomImage(loads, romImageFromBytes(bytes, isBinaryRomPath(path)), name);
    } else {
        loadRamBytes(loads, bytes, name);
    }
}

}  // namespace kobalux
