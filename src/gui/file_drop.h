// Files dragged onto the main window from a file manager: the window takes a drag that carries
// a local file, and the dropped file is loaded by the core's drop rule once the drag is over.
// Thread affinity: the window thread alone.
#pragma once

#include <QObject>
#include <filesystem>
#include <optional>

class QMimeData;
class QWidget;

namespace kobalux {

struct Trainer;
class Dialogs;

// The first local file a drag carries; nothing for a drag of text, links or remote files.
std::optional<std::filesystem::path> draggedFile(const QMimeData& data);

// Makes window accept file drops and load them into trainer, each once no dialog is open.
void acceptFileDrops(QWidget& window, Trainer& trainer, Dialogs& dialogs);

}  // namespace kobalux
