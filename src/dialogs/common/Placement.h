#pragma once
// Where windows place themselves. Sizes and places given for a window are
// its outer ones, frame included, as the window manager draws it; Qt sizes a
// window by its inside and places it by its frame. The frame is known only
// once a window manager has framed the window: until then a window is
// placed with the frame of a window already shown (dialogs get the frame of
// the window that opened them), and placed again when its own frame turns
// out to differ. Every window is kept within the screen's available area
// (the screen less its panels and task bars).

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace tlrx {

// The margins the frame adds around the inside of window: its own once it
// is framed, else those of another framed window on show, else none.
QMargins FrameMargins(const QWidget& window);

// The area of the screen that windows may take: that of the window's
// screen, else of the primary screen; empty without a screen.
QRect AvailableArea(const QWidget& window);

// outer, no larger than area and moved within it; as it is where area is
// empty.
QRect WithinArea(QRect outer, const QRect& area);

// The outer geometry a window should have, for the frame margins it has.
using OuterGeometry = std::function<QRect(const QMargins& frame)>;

// Gives window the outer geometry outer() asks for, now and again when the
// window's own frame turns out to differ from the one used (for a few
// seconds after it is shown). The outer size
// is bounded by the available area, the inside by the window's minimum
// size, and the outer place moved within the available area. With
// place false only the size is taken and the window stays where it is put
// (Qt centres a dialog over its opener when it is shown).
void PlaceOuter(QWidget& window, OuterGeometry outer, bool place = true);

// Centres the window's outer frame on the primary screen at its current size
// (set the size first), shifted right and down by shift pixels, within the
// available area.
void CenterOnScreen(QWidget& window, QPoint shift = {});

// Moves a window that is out of the available area back within it, first
// shrinking it to the area where it is larger; again while its window
// manager frames it (after a restore from maximised, for example).
void KeepOnScreen(QWidget& window);

}  // namespace tlrx
