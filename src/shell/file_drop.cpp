/*
 * Routes a file dropped on the window to the ROM or the RAM loader, whether it arrives as a path
 * or as bytes already read. Both forms let dropTarget decide, so one name leads to the same loader
 * either way. An unreadable file skips that choice, since its caller states the kind.
 */
#include "shell/file_drop.h"

#include <string>

#include "loading/ram_load_plan.h"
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

void refuseUnreadableFile(Trainer& t, FileKind kind, std::u16string_view name,
                          std::string_view reason) {
    // No bytes, only the failure and its reason: the loaders' refusal functions take the result of
    // a read.
    const FileRead read{{}, FileReadFailure::Unreadable, std::string(reason)};
    LoadContext loads = t.loads();
    if (kind == FileKind::Rom) {
        refuseRomRead(loads, name, read);
    } else {
        refuseRamRead(loads, name, read);
    }
}

void handleDroppedBytes(Trainer& t, std::u16string_view name, std::string_view bytes,
                        bool shiftHeld, uint32_t frontEndFile) {
    const std::filesystem::path path{std::u16string(name)};
    if (dropTarget(path, shiftHeld) == DropTarget::Rom) {
        LoadContext loads = t.loads();
        // The name is tested again because Shift can send a file here whose name isn't a binary
        // ROM's.
        loadRomImage(loads, romImageFromBytes(bytes, isBinaryRomPath(path)), name);
    } else {
        loadDroppedRamBytes(t, name, bytes, frontEndFile);
    }
}

}  // namespace kobalux
