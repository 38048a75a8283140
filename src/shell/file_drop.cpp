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

}  // namespace kobalux
