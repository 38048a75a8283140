// Reading an embedded resource through Qt's resource system.
#include "resource_bytes.h"

#include <QFile>

#include "resource_paths.h"

namespace kobalux {

std::vector<uint8_t> resourceBytes(int id) {
    const std::string path = resourcePath(id);
    if (path.empty()) return {};
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

}  // namespace kobalux
