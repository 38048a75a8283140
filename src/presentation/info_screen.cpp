/*
 * Assembles the information screen as a list of panel lines, from the title down to the closing
 * hint. InfoLines appends each line to the screen it was given, and for a link stores the target
 * as well. The version without arguments only passes the link constants on to the one that does
 * the work.
 */
#include "presentation/info_screen.h"

#include <utility>

#include "info_links.h"

namespace kobalux {
namespace {

constexpr float InfoFontSize = 20.0f;
// In line units of 1.55 x the font size: at size 20 a spacer is 0.5 * 31 = 15.5 high.
constexpr float SpacerUnits = 0.5f;

// Keeps a reference to the screen, which must outlive it; the order of calls is the order of the
// lines.
class InfoLines {
public:
    explicit InfoLines(InfoScreen& screen) : screen_(screen) {}

    void text(std::u16string_view text, bool bold = false) {
        PanelLine line;
        line.text = text;
        line.bold = bold;
        add(std::move(line));
    }
    void spacer() {
        PanelLine line;
        line.lineHeight = SpacerUnits;
        add(std::move(line));
    }
    void picture(InfoPicture picture, float height) {
        PanelLine line;
        line.picture = picture;
        line.pictureHeight = height;
        add(std::move(line));
    }
    // The line and its target are added together, so the nth link line matches the nth target. An
    // underlined line added any other way would get a click region without a target and shift
    // those after it.
    void link(std::u16string label, std::u16string target) {
        PanelLine line;
        line.text = std::move(label);
        line.colour = LinkText;
        line.underline = true;
        add(std::move(line));
        screen_.linkTargets.push_back(std::move(target));
    }

private:
    void add(PanelLine line) { screen_.panel.lines.push_back(std::move(line)); }
    InfoScreen& screen_;
};

}  // namespace

InfoScreen infoScreen() {
    return infoScreen(ManualLinkTarget, ManualSiteName, DonationLinkTarget);
}

InfoScreen infoScreen(std::u16string manualTarget, std::u16string_view manualSite,
                      std::u16string donationTarget) {
    InfoScreen screen;
    screen.panel.fontSize = InfoFontSize;
    screen.panel.centred = true;
    screen.panel.proportional = true;
    InfoLines add(screen);
    add.text(u"Welcome to Kobalux, the ET-3400 simulator!", true);
    add.spacer();
    add.text(u"To begin, click the Power button or press F5 to turn on the machine:");
    add.spacer();
    add.picture(InfoPicture::PowerSwitch, 2.0f);
    add.spacer();
    add.text(u"The system will start and show 'CPU UP'. You can now type on the");
    add.text(u"physical keyboard: 0-9 and A-F, or click the keys on the screen.");
    add.spacer();
    add.text(u"Type 'E' (EXAM) and then a memory address like 'F','C','0','0'.");
    add.text(u"This shows the byte at that address - here the first byte of the ROM:");
    add.spacer();
    add.picture(InfoPicture::Display, 1.8f);
    add.spacer();
    add.text(u"Click the processor (CPU) on the board (or press F3) to see the");
    add.text(u"current state of the processor registers and to edit RAM:");
    add.spacer();
    add.picture(InfoPicture::Processor, 2.4f);
    add.spacer();
    add.text(u"Click the RAM sockets (or press F4) to add or remove the optional RAM chips:");
    add.spacer();
    add.picture(InfoPicture::RamSockets, 1.8f);
    add.spacer();
    add.link(
        u"More information: the original Heathkit ET-3400 manual on " + std::u16string(manualSite),
        std::move(manualTarget));
    add.spacer();
    add.text(u"Donation", true);
    add.text(u"This app is provided for free and without advertisment. If you like it consider to");
    add.link(u"buy me a coffee here", std::move(donationTarget));
    add.spacer();
    add.text(u"Click anywhere to close this screen.");
    return screen;
}

// The view refers to a string literal, so it stays valid for the whole run.
std::u16string_view infoVersionNote() {
    return u"Version 2.0";
}

}  // namespace kobalux
