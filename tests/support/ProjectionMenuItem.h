#pragma once
// The Projection menu's items found as a user finds them, by the texts of
// the projection's row in the projection table (its item and its submenu),
// not by their places in the menu, which move as rows are added.

#include <QAction>
#include <QMenu>
#include <cstdint>
#include <vector>

#include "core/ProjectionTable.h"

namespace tlrx::test {

// The item that opens the submenu the projection's row names, among the
// items of the Projection menu (mnuProj); nullptr for a row of the menu
// itself, a code that is no projection, or a submenu the menu lacks.
inline QAction* ProjectionSubmenuItem(const std::vector<QAction*>& menu, int16_t code) {
    const ProjectionInfo* p = FindProjection(code);
    if (!p || p->submenu.empty()) return nullptr;
    for (QAction* item : menu)
        if (item->menu() && item->text().toStdString() == p->submenu) return item;
    return nullptr;
}

// The projection's item, among the items of the Projection menu (mnuProj)
// or of the submenu its row names; nullptr for a code that is no projection
// or an item the menu lacks.
inline QAction* ProjectionMenuItem(const std::vector<QAction*>& menu, int16_t code) {
    const ProjectionInfo* p = FindProjection(code);
    if (!p) return nullptr;
    QList<QAction*> items;
    if (p->submenu.empty()) {
        for (QAction* item : menu)
            if (!item->menu() && !item->isSeparator()) items.push_back(item);
    } else if (const QAction* opener = ProjectionSubmenuItem(menu, code)) {
        items = opener->menu()->actions();
    }
    for (QAction* item : items)
        if (item->text().toStdString() == p->menuItem) return item;
    return nullptr;
}

}  // namespace tlrx::test
