// The main window's menu bar: every menu with its captions, the handlers
// connected in one place, and the lock of a drawing run.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <functional>

#include "app/DrawingArea.h"
#include "app/Tellurax.h"
#include "core/DesignState.h"
#include "dialogs/common/MenuMarks.h"

namespace tlrx {

// Each menu is filled in index order, and a null caption becomes a separator, so an item's index
// in its array, in the DesignItem values and in the click handlers is its place in the menu,
// separators counted.
void Tellurax::BuildMenus() {
    QMenuBar* bar = menuBar();
    // Every item is made checkable, so the handlers can set marks on any of them.
    const auto add = [](QMenu* menu, const char* caption) {
        QAction* item = menu->addAction(QString::fromUtf8(caption));
        item->setCheckable(true);
        return item;
    };
    const auto separator = [](QMenu* menu) { return menu->addSeparator(); };

    fileMenu_ = bar->addMenu(QStringLiteral("&File"));
    mnuBar[0] = fileMenu_->menuAction();
    // The 18 entries match mnuInput's size; for example index 5 is "Save as &BMP" and 17 is
    // "E&xit", with separators at 1, 4, 10, 13 and 16.
    const char* fileItems[] = {"&Open Digital Map File", nullptr,        "&Print Map",
                               "Print Set&up",           nullptr,        "Save as &BMP",
                               "Save as &CGM",           "Save as &DXF", "Save as &WMF",
                               "Save as &ASCII",         nullptr,        "Save &Great Circle",
                               "Save &Small Circle",     nullptr,        "Save &Map Design",
                               "&Recall Map Design",     nullptr,        "E&xit"};
    for (size_t i = 0; i < mnuInput.size(); ++i)
        mnuInput[i] = fileItems[i] ? add(fileMenu_, fileItems[i]) : separator(fileMenu_);

    projMenu_ = bar->addMenu(QStringLiteral("&Projection"));
    mnuBar[1] = projMenu_->menuAction();
    BuildProjectionMenu();
    // Enabling needs the projection items that BuildProjectionMenu has just made.
    EnableProjectionItems();

    designMenu_ = bar->addMenu(QStringLiteral("Design &Map"));
    mnuBar[2] = designMenu_->menuAction();
    // The 14 entries match mnuDesign's size: index 10 is kPixelSizeItem, and 12 and 13 are the two
    // reports.
    const char* designItems[] = {"Map &Boundaries",
                                 "Great &Circle",
                                 "&Small Circle",
                                 nullptr,
                                 "Add &Text to Map",
                                 "&Labels",
                                 nullptr,
                                 "B&ackground Color",
                                 "&Grid Color, Width, Type",
                                 "Line &Width Scaling",
                                 "Show Window &Pixel Size",
                                 nullptr,
                                 "&Map Parameter Report",
                                 "G&reat Circle Report"};
    for (size_t i = 0; i < mnuDesign.size(); ++i)
        mnuDesign[i] = designItems[i] ? add(designMenu_, designItems[i]) : separator(designMenu_);

    // Draw Map and Stop act as soon as they are clicked.
    mnuBar[3] = bar->addAction(QStringLiteral("&Draw Map"));

    helpMenu_ = bar->addMenu(QStringLiteral("&Help"));
    mnuBar[4] = helpMenu_->menuAction();
    const char* helpItems[] = {"&Contents", "&Search for Help on ...", nullptr, "&About Tellurax", "Plot &Time"};
    for (size_t i = 0; i < mnuAbout.size(); ++i)
        mnuAbout[i] = helpItems[i] ? add(helpMenu_, helpItems[i]) : separator(helpMenu_);

    // Stop stays disabled until LockMenus starts a run.
    mnuBar[5] = bar->addAction(QStringLiteral("&Stop"));
    mnuBar[5]->setEnabled(false);

    for (QMenu* menu : {fileMenu_, projMenu_, designMenu_, helpMenu_}) ShowOnlyCheckedMarks(menu);
}

// Menus that open a list report their bar index when they are about to show; Draw Map and Stop are
// plain bar actions and report when triggered.
void Tellurax::ConnectHandlers() {
    // A checkable item toggles itself when chosen; the handlers set the
    // marks themselves, so the toggle is undone first.
    const auto connectItem = [this](QAction* item, std::function<void()> handler) {
        // The handler is moved into the slot, so each connection owns its own copy of it.
        connect(item, &QAction::triggered, this, [item, handler = std::move(handler)] {
            if (item->isCheckable()) item->setChecked(!item->isChecked());
            handler();
        });
    };
    // Opening a menu calls mnuBar_Click before any item in it is chosen, with the same index that
    // the item has in mnuBar.
    connect(fileMenu_, &QMenu::aboutToShow, this, [this] { mnuBar_Click(0); });
    connect(projMenu_, &QMenu::aboutToShow, this, [this] { mnuBar_Click(1); });
    connect(designMenu_, &QMenu::aboutToShow, this, [this] { mnuBar_Click(2); });
    connectItem(mnuBar[3], [this] { mnuBar_Click(3); });
    connect(helpMenu_, &QMenu::aboutToShow, this, [this] { mnuBar_Click(4); });
    connectItem(mnuBar[5], [this] { mnuBar_Click(5); });
    for (size_t i = 0; i < mnuInput.size(); ++i)
        connectItem(mnuInput[i], [this, i] { mnuInput_Click(static_cast<int16_t>(i)); });
    for (size_t i = 0; i < mnuProj.size(); ++i)
        if (!mnuProj[i]->menu()) connectItem(mnuProj[i], [this, i] { mnuProj_Click(static_cast<int16_t>(i)); });
    for (size_t i = 0; i < mnuProjMollweide.size(); ++i)
        connectItem(mnuProjMollweide[i], [this, i] { mnuProjMollweide_Click(static_cast<int16_t>(i)); });
    for (size_t i = 0; i < mnuDesign.size(); ++i)
        connectItem(mnuDesign[i], [this, i] { mnuDesign_Click(static_cast<int16_t>(i)); });
    for (size_t i = 0; i < mnuAbout.size(); ++i)
        connectItem(mnuAbout[i], [this, i] { mnuAbout_Click(static_cast<int16_t>(i)); });
    // A resize of the drawing area, not of the whole window, drives Form_Resize.
    connect(area_, &DrawingArea::Resized, this, &Tellurax::Form_Resize);
    // Mouse positions reach the handlers in twips.
    connect(area_, &DrawingArea::MouseDown, this, [this](Qt::MouseButton button, QPoint at) {
        // The pixel position is scaled by the design's twips per pixel; for example x = 10 pixels
        // at 15 twips per pixel reaches Form_MouseDown as 150 twips.
        const DesignState& d = Design();
        Form_MouseDown(button, static_cast<float>(at.x()) * d.TwipsPerPixelX,
                       static_cast<float>(at.y()) * d.TwipsPerPixelY);
    });
    connect(area_, &DrawingArea::MouseMoved, this, [this](QPoint at) {
        const DesignState& d = Design();
        Form_MouseMove(static_cast<float>(at.x()) * d.TwipsPerPixelX, static_cast<float>(at.y()) * d.TwipsPerPixelY);
    });
}

// Indices 0 to 4 are File, Projection, Design Map, Draw Map and Help, and 5 is Stop. Stop's state
// is always the opposite of the rest: during a run only Stop can be chosen, and otherwise only
// Stop cannot.
void Tellurax::LockMenus(bool running) {
    for (int i = 0; i <= 4; ++i) mnuBar[static_cast<size_t>(i)]->setEnabled(!running);
    mnuBar[5]->setEnabled(running);
}

}  // namespace tlrx
