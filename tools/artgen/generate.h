// Turns the rendered pictures and synthesised sounds into the resource files, named by id,
// and builds the reviewer's contact sheet.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

#include "board_scene.h"
#include "pictures.h"

namespace kobalux::artgen {

struct ResourceFile {
    QString name;  // "101.png" ... "110.png", "106-16.png" ..., "200.wav" ... "218.wav"
    QByteArray bytes;
};

// quick trades a few per cent of size for a third of the time, for the large photographs.
QByteArray encodePng(const QImage& image, bool quick = false);

// Every resource file, pictures first, in a fixed order.
std::vector<ResourceFile> generateResources(const BoardScene& scene);

// The same, from pictures already rendered.
std::vector<ResourceFile> encodeResources(const Pictures& pictures);

// One sheet: the board as a 1000 x 860 window shows it, the board with every segment lit and
// both overlays, the hit mask over the board at half opacity, the information pictures and
// the icon.
QImage renderPreview(const Pictures& pictures);

}  // namespace kobalux::artgen
