// The stroke font. Each glyph lies on a grid six units tall (0 at the top of the capitals, 6 on
// the baseline) and is written as strokes separated by ';'. A stroke is a run of points "x,y"
// joined by straight lines, and arcs "a cx,cy,rx,ry,start,sweep" (degrees, 0 pointing right,
// 90 pointing down) joined to the run like any point.
#include "stroke_font.h"

#include <QHash>
#include <QStringList>
#include <cmath>
#include <vector>

namespace kobalux::artgen {

namespace {

struct GlyphSource {
    char16_t ch;
    double width;
    const char* strokes;
};

// Letters are listed as capitals only, because text is converted to upper case before the lookup.
// An arc is a single token with no space after its a, since parse splits runs at spaces. C, for
// example, starts at -40 degrees on the upper right and sweeps -280, over the top and round the
// left to the lower right.
constexpr GlyphSource Glyphs[] = {
    {u'A', 4, "0,6 2,0 4,6; 0.7,4 3.3,4"},
    {u'B', 4, "0,0 0,6; 0,0 2.5,0 a2.5,1.5,1.5,1.5,-90,180 0,3; 0,3 2.6,3 a2.6,4.5,1.4,1.5,-90,180 0,6"},
    {u'C', 4, "a2,3,2,3,-40,-280"},
    {u'D', 4, "0,0 0,6 1.5,6 a1.5,3,2.5,3,90,-180 0,0"},
    {u'E', 3.6, "3.6,0 0,0 0,6 3.6,6; 0,3 2.8,3"},
    {u'F', 3.6, "3.6,0 0,0 0,6; 0,3 2.8,3"},
    {u'G', 4, "a2,3,2,3,-40,-300 3.9,3.4 2.3,3.4"},
    {u'H', 4, "0,0 0,6; 4,0 4,6; 0,3 4,3"},
    {u'I', 0, "0,0 0,6"},
    {u'J', 3.4, "3.4,0 3.4,4.4 a1.7,4.4,1.7,1.6,0,180"},
    {u'K', 4, "0,0 0,6; 4,0 0,4; 1.4,2.6 4,6"},
    {u'L', 3.6, "0,0 0,6 3.6,6"},
    {u'M', 4.6, "0,6 0,0 2.3,4 4.6,0 4.6,6"},
    {u'N', 4, "0,6 0,0 4,6 4,0"},
    {u'O', 4.2, "a2.1,3,2.1,3,0,360"},
    {u'P', 4, "0,6 0,0 2.5,0 a2.5,1.6,1.5,1.6,-90,180 0,3.2"},
    {u'Q', 4.2, "a2.1,3,2.1,3,0,360; 2.5,4.2 4.3,6.2"},
    {u'R', 4, "0,6 0,0 2.5,0 a2.5,1.6,1.5,1.6,-90,180 0,3.2; 2.2,3.2 4,6"},
    {u'S', 4, "a2,1.5,1.9,1.5,-25,-245 a2,4.5,2,1.5,-90,245"},
    {u'T', 4, "0,0 4,0; 2,0 2,6"},
    {u'U', 4, "0,0 0,4 a2,4,2,2,180,-180 4,0"},
    {u'V', 4.2, "0,0 2.1,6 4.2,0"},
    {u'W', 5.2, "0,0 1.3,6 2.6,1.6 3.9,6 5.2,0"},
    {u'X', 4, "0,0 4,6; 4,0 0,6"},
    {u'Y', 4, "0,0 2,3 4,0; 2,3 2,6"},
    {u'Z', 4, "0,0 4,0 0,6 4,6"},
    {u'0', 3.6, "a1.8,3,1.8,3,0,360"},
    {u'1', 1.6, "0,1.1 1.4,0 1.4,6"},
    {u'2', 4, "a2,1.9,1.9,1.9,195,195 0,6 4,6"},
    {u'3', 4, "a2,1.5,1.8,1.5,200,250 a2,4.5,2,1.5,-90,250"},
    {u'4', 4, "3,6 3,0 0,4.2 4,4.2"},
    {u'5', 4, "3.8,0 0.45,0 0.27,3.07 a1.9,4.2,2.1,1.8,-141,291"},
    {u'6', 4, "a4,4.1,4,4.1,-115,-65 a2,4.1,2,1.9,180,360"},
    {u'7', 4, "0,0 4,0 1.3,6"},
    {u'8', 4, "a2,1.45,1.7,1.45,90,360; a2,4.45,2,1.55,-90,360"},
    {u'9', 4, "a2,1.9,2,1.9,0,360 a0,1.9,4,4.1,0,65"},
    {u'-', 2.8, "0,3.3 2.8,3.3"},
    {u'+', 4, "2,1.3 2,5.3; 0,3.3 4,3.3"},
    {u'/', 3, "0,6.2 3,-0.2"},
    {u'.', 0, "0,5.85 0,6"},
    {u':', 0, "0,1.9 0,2.05; 0,5.85 0,6"},
    {u'\u00B7', 0, "0,3.0 0,3.1"},
    {u'\u03A6', 4, "2,-0.4 2,6.4; a2,3,2,1.7,0,360"},
    {u'=', 4, "0,2.4 4,2.4; 0,4.2 4,4.2"},
};

// Gap and Space are in grid units and are multiplied by the caller's spacing; the glyphs' own
// widths are not.
constexpr double Gap = 1.5;    // between letters
constexpr double Space = 3.2;  // a word space

struct Glyph {
    double width = 0;
    std::vector<std::vector<QPointF>> strokes;
};

// Turns the table's text into runs of points, with arcs flattened to short straight pieces. A
// point needs two numbers and an arc six, as they are read by index.
Glyph parse(const GlyphSource& g) {
    Glyph out;
    out.width = g.width;
    const QStringList strokes = QString::fromLatin1(g.strokes).split(QLatin1Char(';'));
    for (const QString& s : strokes) {
        std::vector<QPointF> run;
        for (const QString& token : s.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (token.startsWith(QLatin1Char('a'))) {
                const QStringList v = token.mid(1).split(QLatin1Char(','));
                const double cx = v[0].toDouble(), cy = v[1].toDouble();
                const double rx = v[2].toDouble(), ry = v[3].toDouble();
                const double start = v[4].toDouble(), sweep = v[5].toDouble();
                // About one piece for every nine degrees, and at least four: a sweep of 180 gives
                // 20 pieces and 21 points.
                const int n = std::max(4, static_cast<int>(std::abs(sweep) / 9.0));
                for (int i = 0; i <= n; ++i) {
                    // With y pointing down, a positive sweep turns clockwise on the board. Both
                    // ends are included, so B's upper arc runs exactly from 2.5,0 to 2.5,3.
                    const double a = (start + sweep * i / n) * M_PI / 180.0;
                    run.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
                }
            } else {
                const QStringList v = token.split(QLatin1Char(','));
                run.emplace_back(v[0].toDouble(), v[1].toDouble());
            }
        }
        // Empty runs are dropped, so letteringPath can take the front of every run.
        if (!run.empty()) out.strokes.push_back(std::move(run));
    }
    return out;
}

const QHash<char16_t, Glyph>& glyphs() {
    // The table is parsed once, on the first call, and shared by all later ones.
    static const QHash<char16_t, Glyph> table = [] {
        QHash<char16_t, Glyph> t;
        for (const GlyphSource& g : Glyphs) t.insert(g.ch, parse(g));
        return t;
    }();
    return table;
}

// How far the pen moves for one character, in grid units. A at spacing 3 moves it 4 + 4.5 = 8.5. A
// character without a glyph takes the room of a space.
double advance(char16_t c, double spacing) {
    if (c == u' ') return Space * spacing;
    const auto it = glyphs().constFind(c);
    return it == glyphs().constEnd() ? Space * spacing : it->width + Gap * spacing;
}

}  // namespace

double letteringWidth(const QString& text, double capHeight, double spacing) {
    const QString up = text.toUpper();
    double units = 0;
    for (QChar c : up) units += advance(c.unicode(), spacing);
    // No gap follows the last letter, or centred text would sit too far left. "ON" at spacing 1 is
    // 5.7 + 5.5 - 1.5 = 9.7 units, or 29.1 pixels at a cap height of 18.
    if (!up.isEmpty() && up.back() != QLatin1Char(' ')) units -= Gap * spacing;
    return units * capHeight / 6.0;
}

// Builds open centre lines, meant to be stroked rather than filled. The anchor's y is the
// baseline; its x is the left end, middle or right end of the text, depending on align.
QPainterPath letteringPath(const QString& text, QPointF anchor, double capHeight, Align align,
                           double spacing) {
    const double scale = capHeight / 6.0;
    const double width = letteringWidth(text, capHeight, spacing);
    double x = anchor.x();
    if (align == Align::Centre) x -= width / 2;
    if (align == Align::Right) x -= width;
    QPainterPath path;
    double pen = 0;
    for (QChar c : text.toUpper()) {
        const auto it = glyphs().constFind(c.unicode());
        if (it != glyphs().constEnd()) {
            for (const std::vector<QPointF>& run : it->strokes) {
                auto at = [&](QPointF p) {
                    // Subtracting 6 puts the baseline on the anchor: at cap height 24 the top of a
                    // capital lies 24 above it, and the tail of Q, at 6.2, 0.8 below.
                    return QPointF(x + (pen + p.x()) * scale, anchor.y() + (p.y() - 6.0) * scale);
                };
                path.moveTo(at(run.front()));
                for (size_t i = 1; i < run.size(); ++i) path.lineTo(at(run[i]));
                // A lone point would leave a move with no line, which strokes to nothing; the tiny
                // line lets the pen's cap draw a dot.
                if (run.size() == 1) path.lineTo(at(run.front()) + QPointF(0.01, 0));
            }
        }
        // Characters without a glyph must move the pen too, by the same advance letteringWidth
        // counted, or the alignment would be off.
        pen += advance(c.unicode(), spacing);
    }
    return path;
}

}  // namespace kobalux::artgen
