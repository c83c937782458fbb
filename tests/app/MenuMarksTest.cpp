// The main window's drop-down menus as Qt draws them: a checked item shows
// its mark, an unchecked one nothing in front of its text.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <vector>

#include "AppTestSupport.h"
#include "app/Tellurax.h"
#include "support/MenuPicture.h"

namespace tlrx {
namespace {

using test::AppTest;

class MenuMarksTest : public AppTest {};

TEST_F(MenuMarksTest, OnlyTheCheckedItemsShowAMark) {
    Tellurax window;
    window.show();
    // Marks as the menus' handlers leave them; the projection's is the
    // start-up one ("&Equirectangular").
    window.mnuInput[7]->setChecked(true);    // "Save as &DXF"
    window.mnuDesign[5]->setChecked(true);   // "&Labels"
    window.mnuDesign[10]->setChecked(true);  // "Show Window &Pixel Size"
    window.mnuAbout[4]->setChecked(true);    // "Plot &Time"
    window.mnuProjMollweide[1]->setChecked(true);

    std::vector<QMenu*> menus = {window.mnuBar[0]->menu(), window.mnuBar[1]->menu(), window.mnuBar[2]->menu(),
                                 window.mnuBar[4]->menu()};
    for (const QAction* item : window.mnuProj)
        if (item->menu()) menus.push_back(item->menu());
    ASSERT_EQ(menus.size(), 5u);
    for (QMenu* menu : menus) {
        SCOPED_TRACE(menu->title().toStdString());
        const std::vector<test::MarkColumn> columns = test::MenuMarkColumns(*menu);
        ASSERT_FALSE(columns.empty());
        int marked = 0;
        for (const test::MarkColumn& c : columns) {
            EXPECT_EQ(c.marked, c.item->isChecked()) << c.item->text().toStdString();
            marked += c.marked;
        }
        EXPECT_GE(marked, 1) << "every menu has a checked item here";
    }
}

}  // namespace
}  // namespace tlrx
