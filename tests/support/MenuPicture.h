#pragma once
// A drop-down menu as Qt draws it: which items show something in the mark
// column in front of their text.

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPoint>
#include <vector>

namespace tlrx::test {

// One item of a menu's picture: whether its mark column holds anything but
// the menu's background.
struct MarkColumn {
    const QAction* item = nullptr;
    bool marked = false;
};

// Pops the menu up, takes its picture and reads the mark column of every
// item that is not a separator or a submenu's opener; the menu is closed
// again. The column is the item's left part, as wide as the item is high:
// where a check mark stands, before the text begins.
inline std::vector<MarkColumn> MenuMarkColumns(QMenu& menu) {
    menu.popup(QPoint(100, 100));
    QApplication::processEvents();
    const QImage picture = menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<MarkColumn> out;
    for (QAction* item : menu.actions()) {
        if (item->isSeparator() || item->menu()) continue;
        const QRect r = menu.actionGeometry(item);
        const int dpr = static_cast<int>(picture.devicePixelRatio());
        bool marked = false;
        for (int y = r.top() + 1; y < r.bottom() && !marked; ++y) {
            // Row by row: a highlighted item's background may run in a gradient.
            const QRgb background = picture.pixel((r.left() + 1) * dpr, y * dpr);
            for (int x = r.left() + 1; x < r.left() + r.height() && !marked; ++x)
                marked = picture.pixel(x * dpr, y * dpr) != background;
        }
        out.push_back({item, marked});
    }
    menu.hide();
    QApplication::processEvents();
    return out;
}

}  // namespace tlrx::test
