// Panel texts kept shaped (QStaticText) between frames, by text, face and size: a screen drawn
// again at the same size is drawn from the glyph positions it already has.
// Thread affinity: the window thread alone.
#pragma once

#include <QFont>
#include <QStaticText>
#include <map>
#include <string>
#include <tuple>

namespace kobalux {

class StaticTextCache {
public:
    // The shaped text in font (face is the caller's name for it, at size pixels).
    const QStaticText& get(const std::u16string& text, int face, float size, const QFont& font) {
        Key key{text, face, size};
        auto found = texts_.find(key);
        if (found != texts_.end()) return found->second;
        if (texts_.size() >= Capacity) texts_.clear();  // sizes change as the window does
        QStaticText shaped(QString::fromStdU16String(text));
        shaped.setTextFormat(Qt::PlainText);
        shaped.prepare(QTransform(), font);
        return texts_.emplace(std::move(key), std::move(shaped)).first->second;
    }

private:
    static constexpr std::size_t Capacity = 1024;
    using Key = std::tuple<std::u16string, int, float>;
    std::map<Key, QStaticText> texts_;
};

}  // namespace kobalux
