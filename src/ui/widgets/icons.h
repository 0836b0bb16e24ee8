#pragma once
// Icons are glyphs of the shipped Material Icons font.

#include <QIcon>
#include <QRgb>
#include <QWidget>

namespace arvelo::icons {

enum Glyph : char16_t {
    add = 0xe145,
    arrowBack = 0xe5c4,
    chevronRight = 0xe5cc,
    close = 0xe5cd,
    deleteOutline = 0xe92e,
    deleteForever = 0xe92b,
    edit = 0xe3c9,
    group = 0xe7ef,
    history = 0xe889,
    info = 0xe88e,
    lightbulb = 0xe0f0,
    personAdd = 0xe7fe,
    playArrow = 0xe037,
    settings = 0xe8b8,
    signpost = 0xe52e,
    trophy = 0xea23,
    pending = 0xef64,
    warning = 0xe002,
    addCircle = 0xe147,
    expandMore = 0xe5cf,
    checkCircle = 0xe86c,
    scoreboard = 0xebd0,
    timer = 0xe425,
    gavel = 0xe90e,
    undo = 0xe166,
    redo = 0xe15a,
    flag = 0xe153,
    check = 0xe5ca,
    pictureAsPdf = 0xe415,
    fileDownload = 0xe2c4,
    list = 0xe896,
    accountTree = 0xe97a,
    personRemove = 0xe7fd,
    woman = 0xe13e,
    eventAvailable = 0xe614,
    leaderboard = 0xf20c,
    assignmentInd = 0xe85e,
    tv = 0xe333,
    print = 0xe8ad,
    smartphone = 0xe32c,
};

// The font family of the glyphs.
QString family();

// An icon that draws the glyph in the colour at any size and scale.
QIcon icon(Glyph glyph, QRgb color);

// A widget that shows the glyph in the colour at the given pixel size.
QWidget* label(Glyph glyph, QRgb color, int pixelSize, QWidget* parent = nullptr);

}  // namespace arvelo::icons
