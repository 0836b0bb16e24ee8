#pragma once
// The one look of the application: colours by role, palette, style sheet and fonts.

#include <QColor>
#include <QRgb>

class QApplication;

namespace arvelo::theme {

// Every colour of the program, by role, as ARGB. This table is the only place
// a colour is written: a role's name is both its constant here (theme::accent)
// and its placeholder in the style sheets ({accent}). A role that shows
// another's colour on purpose names that role instead of repeating its value.
// clang-format off
#define ARVELO_THEME_COLOURS(role)                                                                        \
    role(clear, 0x00000000)   /* no paint: the ground a picture is drawn on */                            \
    role(accent, 0xFFF27A1A)  /* icons and highlights */                                                  \
    role(primary, 0xFF9A4C13) /* filled buttons, text buttons */                                          \
    role(filledHover, 0xFFB0591A)                                                                         \
    role(buttonHover, 0x149A4C13)                                                                         \
    role(buttonFocus, 0x239A4C13)                                                                         \
    role(disabledText, 0xFF9E9E9E)                                                                        \
    role(onColour, 0xFFFFFFFF) /* type, icons and knobs on the accent, dark grounds and badges */         \
    role(screenBackground, 0xFFF6F6F4)                                                                    \
    role(titleBarDivider, 0xFFE2DDD8)                                                                     \
    role(titleBarShade, 0x38FFFFFF) /* under a title-bar button the mouse or the focus is on */           \
    role(card, 0xFFFFFFFF)                                                                                \
    role(highlightedCard, 0xFFFFF0E5)                                                                     \
    role(highlightedCardBorder, 0xFFF6C9A4)                                                               \
    role(hoverShade, 0x14000000) /* under a round button the mouse is over */                             \
    role(focusShade, 0x1E000000) /* under a round button with the focus */                                \
    role(noticeCard, 0xFFFFF3E8)                                                                          \
    role(noticeBorder, 0xFFF6D2B4)                                                                        \
    role(errorRed, 0xFFD32F2F)                                                                            \
    role(dangerHover, 0xFFB71C1C)                                                                         \
    role(successDark, 0xFF323232)                                                                         \
    role(text, 0xFF1F1B18)                                                                                \
    role(darkGrey, 0xFF424242)                                                                            \
    role(grey, 0xFF757575)                                                                                \
    role(outline, 0xFFBDB5AE)                                                                             \
    role(separator, 0xFFDCD6D1)                                                                           \
    role(tableGrid, 0xFFBBBBBB)                                                                           \
    role(tableHeader, 0xFFF1ECE8)                                                                         \
    role(choiceDivider, 0xFFF0EBE7)                                                                       \
    role(choiceSelected, 0xFFFBE0C9)                                                                      \
    role(switchTrack, 0xFFEDE6E1) /* a switch that is off */                                              \
    role(splashBackground, 0xFF1C0805)                                                                    \
    role(splashSlogan, 0xFFFFDCBE)                                                                        \
    role(guideBackground, 0xFFFFFEFA)                                                                     \
    role(guideCounter, primary)                                                                           \
    role(guideTitle, 0xFF263238)                                                                          \
    role(guideShadow, 0x46000000)                                                                         \
    /* The tournament screen: match status badges, free stations, the winner box, */                      \
    /* countdowns and points tables. */                                                                   \
    role(matchWaiting, 0xFF9E9E9E)                                                                        \
    role(matchReady, 0xFF1E88E5)                                                                          \
    role(matchCompleted, 0xFF43A047)                                                                      \
    role(stationFree, 0xFF2E7D32)                                                                         \
    role(winnerBox, 0xFFE8F5E9)                                                                           \
    role(winnerBorder, 0xFFA5D6A7)                                                                        \
    role(cardBorder, 0xFFE7E1DC)                                                                          \
    role(focusTint, 0x249A4C13)                                                                           \
    role(pointsGrid, 0xFFAAAAAA)                                                                          \
    role(pointsHeader, 0xFFECECEC)                                                                        \
    /* Bracket drawings: canvases, winner lines, headings and match cards. */                             \
    role(bracketBackground, 0xFFFAFAF8)                                                                   \
    role(doubleBracketBackground, 0xFFDDE7F0)                                                             \
    role(bracketLine, 0xFF6F879B)                                                                         \
    role(winnersHeading, 0xFF245278)                                                                      \
    role(losersHeading, 0xFF9B4E18)                                                                       \
    role(playingHeader, 0xFF207A30)                                                                       \
    role(playingBorder, matchCompleted)                                                                   \
    role(playingCard, 0xFFFFF7EF)                                                                         \
    role(matchBorder, 0xFF858585)                                                                         \
    role(rowDivider, 0xFFB5B5B5)                                                                          \
    role(winnerRow, 0xFFF0F0F0)                                                                           \
    /* The players' board: light type on a dark ground, read from across the room. */                     \
    role(boardBackground, 0xFF101010)                                                                     \
    role(boardTile, 0xFF1F1F1F)                                                                           \
    role(boardBusyTile, 0xFF2F1F12)                                                                       \
    role(boardText, onColour)                                                                             \
    role(boardDim, 0xFFBDBDBD)                                                                            \
    role(boardPlaying, 0xFF81C784)                                                                        \
    role(boardExpired, 0xFFFF5252)                                                                        \
    /* Paper (PDF and print): black type, grey rules and marks. */                                        \
    role(printText, 0xFF000000)                                                                           \
    role(printGrid, 0xFF757575)                                                                           \
    role(printHeaderFill, 0xFFE0E0E0)                                                                     \
    role(printRule, 0xFF9E9E9E)                                                                           \
    role(printMark, 0xFF616161) /* page marks of a drawing spread over pages, page footers */

// clang-format on

#define ARVELO_THEME_CONSTANT(name, argb) inline constexpr QRgb name = argb;
ARVELO_THEME_COLOURS(ARVELO_THEME_CONSTANT)
#undef ARVELO_THEME_CONSTANT

inline QColor color(QRgb argb) { return QColor::fromRgba(argb); }

// "#rrggbb" for style sheets, "rgba(r, g, b, alpha)" for a translucent colour.
QString css(QRgb argb);

// The style sheets with every placeholder filled: "{accent}" becomes the
// accent's colour, "{arrowDown}" the combo boxes' arrow picture.
QString styleSheet();
// Installs palette and style sheet.
void apply(QApplication& application);
// Loads the shipped fonts (text and icons) and makes Noto Sans the
// application's font. The splash's first frame shows no text, so start-up
// does this after it. Later calls do nothing.
void loadFonts(QApplication& application);

}  // namespace arvelo::theme
