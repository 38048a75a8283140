#include "shell/file_drop.h"

#include "loading/rom_image.h"
#include "shell/ram_file.h"
#include "shell/trainer.h"

namespace kobalux {

DropTarget dropTarget(const std::filesystem::path& path, bool shiftHeld) {
    return shiftHeld || isBinaryRomPath(path) ? DropTarget::Rom : DropTarget::Ram;
}

void handleFileDrop(Trainer& t, const std::filesystem::path& path, bool shiftHeld) {
    if (dropTarget(path, shiftHeld) == DropTarget::Rom) {
        LoadContext loads = t.loads();
        loadRom(loads, path);
    } else {
        loadRamFileAt(t, path);
    }
}

void handleDroppedBytes(Trainer& t, std::u16string_view name, std::string_view bytes,
                        bool shiftHeld, uint32_t frontEndFile) {
    const std::filesystem::path path{std::u16string(name)};
    if (dropTarget(path, shiftHeld) == DropTarget::Rom) {
        LoadContext loads = t.loads();
        loadRomImage(loads, romImageFromBytes(bytes, isBinaryRomPath(path)), name);
    } else {
        loadDroppedRamBytes(t, name, bytes, frontEndFile);
    }
}

}  // namespace kobalux
