// The Projection menu and the Design Map menu's boundaries: each item's
// projection, caption and check mark, the dialogs they open, the previous
// projection put back after an edit that is not completed, and the map each
// projection draws with its default boundaries, checked against PROJ.

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "AppTestSupport.h"
#include "app/DrawingArea.h"
#include "app/MapReduce.h"
#include "app/Tellurax.h"
#include "core/GraticuleInterrupt.h"
#include "core/Projection.h"
#include "core/ProjectionTable.h"
#include "core/projections/UtmPlane.h"
#include "dialogs/common/AngleField.h"
#include "dialogs/common/DigitField.h"
#include "dialogs/geo/LatLonBounds.h"
#include "dialogs/geo/LatLonBoundsAz.h"
#include "dialogs/geo/LatLonBoundsVp.h"
#include "dialogs/geo/LatLonInterrupt.h"
#include "dialogs/geo/LatLonStdPar.h"
#include "dialogs/geo/UtmChain.h"
#include "plot/PlotState.h"
#include "plot/PointPipeline.h"
#include "support/ProjectionMenuItem.h"
#include "support/ReferenceTable.h"

namespace tlrx {
namespace {

namespace fs = std::filesystem;
using test::AppTest;
using test::WhenShown;

// The dialogs an item opens, accepted as they open.
enum class Dialogs { Bounds, BoundsStdPar, BoundsInterrupt, Azimuthal, Perspective, Utm };

// One row per projection the tests choose: the code the item must commit, the name expected in
// ProjName, the window caption expected afterwards, and the chain of dialogs the item opens, which
// ChooseAndAccept answers.
struct MenuItem {
    int16_t code;
    const char* name;
    const char* caption;
    Dialogs dialogs;
};

// Seventeen rows, one per projection item; EachItemCommitsItsProjectionCaptionAndOneMark chooses
// them in this order, and ItemOf looks codes up here.
const MenuItem kItems[] = {
    {ProjMercator, "Mercator", "Tellurax: Mercator projection", Dialogs::Bounds},
    {ProjEquirectangular, "Equirectangular", "Tellurax: Equirectangular projection", Dialogs::BoundsStdPar},
    {ProjCylEqualArea, "Cylindrical Equal-Area", "Tellurax: Cylindrical Equal-Area projection", Dialogs::BoundsStdPar},
    {ProjHammer, "Hammer Equal-Area", "Tellurax: Hammer Equal-Area projection", Dialogs::Bounds},
    {ProjMollweide, "Mollweide Equal-Area", "Tellurax: Mollweide Equal-Area projection", Dialogs::Bounds},
    {ProjInterruptedMollweide, "Interrupted Mollweide Equal-Area",
     "Tellurax: Interrupted Mollweide Equal-Area projection", Dialogs::BoundsInterrupt},
    {ProjRobinson, "Robinson", "Tellurax: Robinson projection", Dialogs::Bounds},
    {ProjEquidistantConic, "Equidistant Conic", "Tellurax: Equidistant Conic projection", Dialogs::BoundsStdPar},
    {ProjConformalConic, "Conformal Conic", "Tellurax: Conformal Conic projection", Dialogs::BoundsStdPar},
    {ProjAlbers, "Albers Equal-Area", "Tellurax: Albers Equal-Area conic projection", Dialogs::BoundsStdPar},
    {ProjGnomonic, "Gnomonic Azimuthal", "Tellurax: Gnomonic Azimuthal projection", Dialogs::Azimuthal},
    {ProjStereographic, "Stereographic Azimuthal", "Tellurax: Stereographic Azimuthal projection", Dialogs::Azimuthal},
    {ProjOrthographic, "Orthographic Azimuthal", "Tellurax: Orthographic Azimuthal projection", Dialogs::Azimuthal},
    {ProjVerticalPerspective, "Vertical Perspective Azimuthal", "Tellurax: Vertical Perspective Azimuthal projection",
     Dialogs::Perspective},
    {ProjAzEquidistant, "Azimuthal Equidistant", "Tellurax: Azimuthal Equidistant projection", Dialogs::Azimuthal},
    {ProjAzEqualArea, "Azimuthal Equal-Area", "Tellurax: Azimuthal Equal-Area projection", Dialogs::Azimuthal},
    {ProjUtm, "UTM", "Tellurax: UTM projection", Dialogs::Utm},
};

// A linear search by code; a code with no row throws, so a projection table row the tests do not
// know fails where it is met, not later with a wrong caption.
const MenuItem& ItemOf(int16_t code) {
    for (const MenuItem& m : kItems)
        if (m.code == code) return m;
    throw std::runtime_error("no menu item for code " + std::to_string(code));
}

// Once a dialog of this type is shown, fills it and presses OK; a refusal
// fails the test and cancels the dialog.
template <class Dialog>
void Accept(std::function<void(Dialog&)> fill = {}) {
    // The fill function is moved into the handler, which runs once the dialog of this type is
    // shown; without fill the dialog is accepted as it opened.
    WhenShown<Dialog>([fill = std::move(fill)](Dialog& dialog) {
        if (fill) fill(dialog);
        dialog.OK->click();
        // An OK that leaves the dialog shown was refused by its checks; rejecting it ends its
        // modal loop so the trigger that opened it can return instead of waiting.
        if (dialog.isVisible()) {
            ADD_FAILURE() << "refused: " << dialog.windowTitle().toStdString();
            dialog.reject();
        }
    });
}

class ProjectionMenuTest : public AppTest {
protected:
    // The item for m's code as the test support finds it in mnuProj;
    // TheMenuIsTheProjectionTableRowByRow checks that it is the very action the menu holds,
    // submenu rows included.
    static QAction* Action(Tellurax& w, const MenuItem& m) { return test::ProjectionMenuItem(w.mnuProj, m.code); }
    // The items of the Projection menu that carry a mark.
    static std::vector<QAction*> Marked(Tellurax& w) {
        std::vector<QAction*> out;
        for (QAction* a : w.mnuProj)
            if (a->isChecked()) out.push_back(a);
        for (QAction* a : w.mnuProjMollweide)
            if (a->isChecked()) out.push_back(a);
        return out;
    }
    // Chooses the item and accepts its dialogs as they open.
    static void ChooseAndAccept(Tellurax& w, const MenuItem& m) {
        switch (m.dialogs) {
        case Dialogs::Bounds: Accept<LatLonBounds>(); break;
        case Dialogs::BoundsStdPar:
            Accept<LatLonBounds>();
            Accept<LatLonStdPar>();
            break;
        case Dialogs::BoundsInterrupt:
            Accept<LatLonBounds>();
            Accept<LatLonInterrupt>();
            break;
        case Dialogs::Azimuthal: Accept<LatLonBoundsAz>(); break;
        case Dialogs::Perspective: Accept<LatLonBoundsVp>(); break;
        // The UTM item opens three dialogs in turn, each accepted as it is shown.
        case Dialogs::Utm:
            Accept<UtmSpheroid>();
            Accept<UtmParameters>();
            Accept<UtmCoords>();
            break;
        }
        Action(w, m)->trigger();
    }
    // mnuBar[3] opens the MapReduce dialog, and its DrawMap button runs the drawing into the
    // window's area.
    static void DrawMap(Tellurax& window) {
        WhenShown<MapReduce>([](MapReduce& dlg) { dlg.DrawMap->click(); });
        window.mnuBar[3]->trigger();
    }
    // Draws the world and saves the picture; then draws the graticule alone
    // and checks that a grid line passes through each point (x, y in
    // projection units).
    static void DrawAndCheckGrid(Tellurax& window, const fs::path& png,
                                 const std::vector<std::pair<double, double>>& points) {
        const DesignState& d = Design();
        Design().InputFileName(1) = std::string(TLRX_TEST_DATA_DIR) + "/../../data/Tlrx4.map";
        // An empty pass keeps the normal map plotting, so the saved picture holds the whole world
        // map.
        SetMapPlotPass({});
        DrawMap(window);
        window.Area().Picture().save(QString::fromStdString(png.string()));

        // A pass that does nothing replaces the map plotting, leaving only the graticule in the
        // picture, so any black pixel near a point is a grid line.
        SetMapPlotPass([] {});
        DrawMap(window);
        const QImage& picture = window.Area().Picture();
        const PlotState& plot = Plot();
        for (const auto& [x, y] : points) {
            // The projection's x goes to twips through DevScaleX and DevOffsetX, then to pixels;
            // e.g. x = MapXMin with DevOffsetX 1500 and 15 twips per pixel gives px = 100.
            const int px = static_cast<int>(
                std::nearbyint(((x - d.MapXMin) * plot.DevScaleX + plot.DevOffsetX) / plot.DevTwipsPerPixelX));
            // The device's y runs down the page, so the projected y, scaled, is taken away from
            // DevOffsetY.
            const int py = static_cast<int>(
                std::nearbyint((plot.DevOffsetY - (y - d.MapYMin) * plot.DevScaleY) / plot.DevTwipsPerPixelY));
            int grid = 0;
            // The 3 x 3 block around the rounded pixel must hold at least two black pixels; this
            // allows a line one pixel off after rounding. valid() keeps points at the picture's
            // edge from reading outside it, and the 0xFFFFFF mask drops alpha so only pure black
            // counts.
            for (int j = py - 1; j <= py + 1; ++j)
                for (int i = px - 1; i <= px + 1; ++i)
                    grid += picture.valid(i, j) && (picture.pixel(i, j) & 0xFFFFFF) == 0;
            EXPECT_GE(grid, 2) << "no grid line at " << x << " " << y << " (" << px << ", " << py << ")";
        }
    }
    // What a projection change must leave as it found when it is undone.
    static auto DesignValues() {
        // Compared as a whole with ==, so any one of these fields left changed by an undone
        // projection fails the check; the UTM fields are not here and are compared apart.
        const DesignState& d = Design();
        return std::make_tuple(d.ProjCode, d.ProjName, d.BoundsText, d.LatNorthSec, d.LatSouthSec, d.FrameEastSec,
                               d.NumLatDivisions, d.CentLat, d.MapXMin, d.MapXMax, d.MapYMin, d.MapYMax, d.StdParText,
                               d.StdParNorth, d.StdParSouth, d.StdParNorthText, d.StdParSouthText, d.CosStdParNorth,
                               d.ProjDefined);
    }
};

// The menu is the projection table read in order: each row's item carries
// its code and caption, a separator stands between families, the rows of a
// submenu sit under the one item that opens it; the arrays follow the menus.
TEST_F(ProjectionMenuTest, TheMenuIsTheProjectionTableRowByRow) {
    Tellurax window;
    const QList<QAction*> top = window.mnuBar[1]->menu()->actions();
    // mnuProj has one entry per top-level action, separators and the item that opens the submenu
    // included.
    ASSERT_EQ(static_cast<size_t>(top.size()), window.mnuProj.size());
    std::vector<QAction*> items;  // the projections' items, submenus opened
    for (qsizetype i = 0; i < top.size(); ++i) {
        EXPECT_EQ(top[i], window.mnuProj[static_cast<size_t>(i)]);
        // The rows of a submenu are taken in its own order, at the place where its opening item
        // stands.
        if (QMenu* sub = top[i]->menu()) {
            for (QAction* a : sub->actions()) items.push_back(a);
        } else if (!top[i]->isSeparator()) {
            items.push_back(top[i]);
        }
    }
    // After separators are dropped and submenus opened, one item per projection table row must
    // remain, so items[i] pairs with row i.
    ASSERT_EQ(items.size(), Projections().size());
    std::vector<QAction*> submenuItems;
    for (size_t i = 0; i < items.size(); ++i) {
        const ProjectionInfo& p = Projections()[i];
        SCOPED_TRACE(std::string(p.name));
        EXPECT_EQ(items[i]->text().toStdString(), p.menuItem);
        EXPECT_EQ(items[i]->data().toInt(), p.code);
        EXPECT_TRUE(items[i]->isCheckable());
        QMenu* parent = qobject_cast<QMenu*>(items[i]->parent());
        ASSERT_TRUE(parent);
        // A top-level row's submenu name is empty; a submenu row must carry its menu's title.
        EXPECT_EQ(parent == window.mnuBar[1]->menu() ? std::string() : parent->title().toStdString(), p.submenu);
        if (!p.submenu.empty()) submenuItems.push_back(items[i]);
        // A separator right before the item exactly where the family changes.
        const qsizetype at = parent->actions().indexOf(items[i]);
        // A submenu row is judged by the entry that stands before the item opening its submenu in
        // the top menu.
        const qsizetype topAt = p.submenu.empty() ? at : top.indexOf(parent->menuAction());
        const bool separated = topAt > 0 && top[topAt - 1]->isSeparator();
        EXPECT_EQ(separated, i > 0 && Projections()[i - 1].family != p.family && (at == 0 || p.submenu.empty()));
        const MenuItem& m = ItemOf(p.code);
        EXPECT_EQ(Action(window, m), items[i]);
        EXPECT_EQ(p.caption, m.caption);
    }
    EXPECT_EQ(submenuItems, window.mnuProjMollweide);
    // ProjMenuMax is the last index of mnuProj, counted over separators and the submenu's opener
    // as well.
    EXPECT_EQ(Design().ProjMenuMax, static_cast<int16_t>(window.mnuProj.size() - 1));
}

// Each item is chosen in turn from the previous one's state, so every switch must clear the
// previous mark.
TEST_F(ProjectionMenuTest, EachItemCommitsItsProjectionCaptionAndOneMark) {
    Tellurax window;
    for (const MenuItem& m : kItems) {
        SCOPED_TRACE(m.name);
        ChooseAndAccept(window, m);
        const DesignState& d = Design();
        EXPECT_EQ(d.ProjCode, m.code);
        EXPECT_EQ(d.ProjName, m.name);
        EXPECT_EQ(window.windowTitle().toStdString(), m.caption);
        EXPECT_EQ(Marked(window), std::vector<QAction*>{Action(window, m)});
        // The UTM chain does not mark its projection.
        EXPECT_EQ(d.ProjDefined[static_cast<size_t>(m.code)], m.code != ProjUtm);
        EXPECT_FALSE(d.DialogCancelled);
        EXPECT_FALSE(d.CloseDialogChain);
        EXPECT_FALSE(d.SubDialogPending);
        EXPECT_TRUE(boxes.log.empty()) << boxes.log.front().text;
    }
    // The mark leaves the submenu for a conic, and the submenu's parent never has one.
    ChooseAndAccept(window, ItemOf(ProjMollweide));
    // From a submenu row to a top-level conic: the mark must leave the Mollweide submenu.
    ChooseAndAccept(window, ItemOf(ProjEquidistantConic));
    EXPECT_EQ(Marked(window), std::vector<QAction*>{Action(window, ItemOf(ProjEquidistantConic))});
}

TEST_F(ProjectionMenuTest, EveryItemIsEnabledAndTheSeparatorsAndTheSubmenusParentChooseNothing) {
    Tellurax window;
    for (const MenuItem& m : kItems) EXPECT_TRUE(Action(window, m)->isEnabled()) << m.name;
    QAction* submenu = test::ProjectionSubmenuItem(window.mnuProj, ProjMollweide);
    ASSERT_TRUE(submenu);
    EXPECT_TRUE(submenu->isEnabled());
    // Separators and the submenu's opener are clicked through the handler by index; none of them
    // may change the start-up projection checked below.
    for (size_t i = 0; i < window.mnuProj.size(); ++i)
        if (window.mnuProj[i]->isSeparator() || window.mnuProj[i] == submenu)
            window.mnuProj_Click(static_cast<int16_t>(i));
    EXPECT_EQ(Design().ProjCode, ProjEquirectangular);
    EXPECT_EQ(window.windowTitle(), "Tellurax: Equirectangular projection");
    EXPECT_EQ(Marked(window), std::vector<QAction*>{Action(window, ItemOf(ProjEquirectangular))});
}

TEST_F(ProjectionMenuTest, CancellingTheBoundaryDialogPutsThePreviousProjectionBack) {
    Tellurax window;
    // Taken before the item is chosen, to be compared after the cancel.
    const auto before = DesignValues();
    WhenShown<LatLonBounds>([](LatLonBounds& b) {
        EXPECT_EQ(Design().ProjCode, ProjMercator);  // committed while the dialog is open
        // The boundary fields show degrees, minutes, seconds and hemisphere; the text the dialog
        // opens with is checked here.
        EXPECT_EQ(b.LatN->Text(), "80    00    00    N");
        b.Cancel->click();
    });
    Action(window, ItemOf(ProjMercator))->trigger();
    EXPECT_EQ(DesignValues(), before);
    EXPECT_EQ(window.windowTitle(), "Tellurax: Equirectangular projection");
    EXPECT_EQ(Marked(window), std::vector<QAction*>{Action(window, ItemOf(ProjEquirectangular))});
    EXPECT_FALSE(Design().DialogCancelled);
}

TEST_F(ProjectionMenuTest, AChainLeftUnfinishedPutsTheProjectionAndItsParametersBack) {
    Tellurax window;
    ChooseAndAccept(window, ItemOf(ProjMollweide));
    const auto before = DesignValues();
    // Albers with new boundaries accepted, the parallels cancelled, then the
    // boundaries cancelled.
    WhenShown<LatLonBounds>([](LatLonBounds& b) {
        // A new south boundary, so a value that was taken and must then be undone can be seen.
        b.LatS->SetText("00    00    00    N");
        // Set up before OK, because OK opens the parallels dialog, and the click returns with the
        // boundary dialog still shown once that dialog is cancelled.
        WhenShown<LatLonStdPar>([](LatLonStdPar& s) { s.Cancel->click(); });
        b.OK->click();
        // The boundary was taken by OK; the cancel that follows must put it back.
        EXPECT_EQ(Design().LatSouth, 0);
        b.Cancel->click();
    });
    Action(window, ItemOf(ProjAlbers))->trigger();
    EXPECT_EQ(DesignValues(), before);
    EXPECT_EQ(window.windowTitle(), "Tellurax: Mollweide Equal-Area projection");
    EXPECT_EQ(Marked(window), std::vector<QAction*>{Action(window, ItemOf(ProjMollweide))});
    EXPECT_TRUE(boxes.log.empty());
}

TEST_F(ProjectionMenuTest, TheOtherDialogsLeftUnfinishedPutTheProjectionBackToo) {
    Tellurax window;
    ChooseAndAccept(window, ItemOf(ProjRobinson));
    const auto before = DesignValues();
    // The UTM fields are kept apart from DesignValues, since only the UTM chain writes them.
    const auto utm = std::make_tuple(Design().UtmSpheroidName, Design().UtmText, Design().UtmSemiMajorAxis);
    struct Case {
        int16_t code;
        std::function<void()> answer;
    };
    const Case cases[] = {
        {ProjGnomonic, [] { WhenShown<LatLonBoundsAz>([](LatLonBoundsAz& b) { b.Cancel->click(); }); }},
        {ProjVerticalPerspective, [] { WhenShown<LatLonBoundsVp>([](LatLonBoundsVp& b) { b.Cancel->click(); }); }},
        // The boundaries accepted, the interruptions cancelled, then the boundaries.
        {ProjInterruptedMollweide,
         [] {
             WhenShown<LatLonBounds>([](LatLonBounds& b) {
                 WhenShown<LatLonInterrupt>([](LatLonInterrupt& i) { i.Cancel->click(); });
                 b.OK->click();
                 b.Cancel->click();
             });
         }},
        // A spheroid and a zone accepted, the boundaries cancelled, then the rest.
        {ProjUtm,
         [] {
             // Row 0 is chosen so the spheroid dialog has a selection to accept.
             WhenShown<UtmSpheroid>([](UtmSpheroid& s) {
                 s.Ellipsoid->setCurrentRow(0);
                 WhenShown<UtmParameters>([](UtmParameters& p) {
                     WhenShown<UtmCoords>([](UtmCoords& c) { c.Cancel->click(); });
                     p.OK->click();
                     // After the coordinates dialog is cancelled, the parameters dialog is still
                     // shown, and it is cancelled as well; the spheroid dialog then follows the
                     // same way.
                     p.Cancel->click();
                 });
                 s.OK->click();
                 s.Cancel->click();
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ItemOf(c.code).name);
        // The handlers for this case are set up before its item is triggered.
        c.answer();
        Action(window, ItemOf(c.code))->trigger();
        EXPECT_EQ(DesignValues(), before);
        EXPECT_EQ(std::make_tuple(Design().UtmSpheroidName, Design().UtmText, Design().UtmSemiMajorAxis), utm);
        EXPECT_EQ(window.windowTitle(), "Tellurax: Robinson projection");
        EXPECT_EQ(Marked(window), std::vector<QAction*>{Action(window, ItemOf(ProjRobinson))});
        EXPECT_FALSE(Design().DialogCancelled);
        EXPECT_FALSE(Design().SubDialogPending);
        EXPECT_TRUE(boxes.log.empty());
    }
}

TEST_F(ProjectionMenuTest, AnAbandonedChainLeavesThePreviousMapAsDrawnBefore) {
    Tellurax window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Design().InputFileName(1) = std::string(TLRX_TEST_DATA_DIR) + "/../../data/Tlrx4.map";
    SetMapPlotPass({});
    // A clock that stands still: repaints during a run, which end the
    // surface's collected lines at moments of their own, come at the same
    // places in every drawing, so two drawings of one map match to the pixel.
    window.Area().SetClock([] { return std::chrono::steady_clock::time_point{}; });
    const auto draw = [&window] {
        DrawMap(window);
        // A copy, because Picture() refers to the area's own image, which the next drawing
        // overwrites.
        return window.Area().Picture().copy();
    };
    // One projection of each family, then each kind of chain: the first
    // dialogs accepted, the last one cancelled, then the ones beneath it.
    for (const int16_t previous : {ProjMercator, ProjEquirectangular, ProjAlbers, ProjGnomonic,
                                   ProjInterruptedMollweide, ProjUtm, ProjVerticalPerspective}) {
        for (const int16_t chain : {ProjConformalConic, ProjInterruptedMollweide, ProjUtm}) {
            // A chain on the projection already chosen would not be an abandoned change, so that
            // pair is skipped.
            if (chain == previous) continue;
            SCOPED_TRACE(std::string(ItemOf(previous).name) + " then " + ItemOf(chain).name);
            ChooseAndAccept(window, ItemOf(previous));
            const QImage before = draw();
            // Chosen again: a drawing run leaves the last lobe's graticule.
            ChooseAndAccept(window, ItemOf(previous));
            // Taken after the second choice, whose state is what the abandoned chain must leave.
            const auto values = DesignValues();
            if (chain == ProjUtm) {
                WhenShown<UtmSpheroid>([](UtmSpheroid& s) {
                    s.Ellipsoid->setCurrentRow(0);
                    WhenShown<UtmParameters>([](UtmParameters& p) {
                        WhenShown<UtmCoords>([](UtmCoords& c) { c.Cancel->click(); });
                        p.OK->click();
                        p.Cancel->click();
                    });
                    s.OK->click();
                    s.Cancel->click();
                });
            } else {
                WhenShown<LatLonBounds>([chain](LatLonBounds& b) {
                    if (chain == ProjInterruptedMollweide) {
                        WhenShown<LatLonInterrupt>([](LatLonInterrupt& i) { i.Cancel->click(); });
                    } else {
                        WhenShown<LatLonStdPar>([](LatLonStdPar& s) { s.Cancel->click(); });
                    }
                    b.OK->click();
                    b.Cancel->click();
                });
            }
            Action(window, ItemOf(chain))->trigger();
            EXPECT_EQ(DesignValues(), values);
            EXPECT_TRUE(draw() == before);
            EXPECT_TRUE(boxes.log.empty()) << boxes.log.front().text;
        }
    }
}

TEST_F(ProjectionMenuTest, MapBoundariesOpensTheDialogOfTheCurrentProjection) {
    Tellurax window;
    ChooseAndAccept(window, ItemOf(ProjRobinson));
    bool opened = false;
    WhenShown<LatLonBounds>([&](LatLonBounds& b) {
        opened = true;
        b.LatN->SetText("60    00    00    N");
        b.OK->click();
    });
    // mnuDesign[0] opens the boundary dialog of the projection that is current, Robinson here.
    window.mnuDesign[0]->trigger();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(window.mnuDesign[0]->isChecked());
    EXPECT_EQ(Design().LatNorth, 60);
    EXPECT_EQ(Design().ProjCode, ProjRobinson);

    // The azimuthal, perspective and UTM designs open their own dialogs.
    int shown = 0;
    WhenShown<LatLonBoundsAz>([&](LatLonBoundsAz& b) {
        ++shown;
        b.Cancel->click();
    });
    // The code is set directly without choosing its item, so the dialog that opens is picked from
    // ProjCode alone.
    Design().ProjCode = ProjGnomonic;
    window.mnuDesign[0]->trigger();
    WhenShown<LatLonBoundsVp>([&](LatLonBoundsVp& b) {
        ++shown;
        b.Cancel->click();
    });
    Design().ProjCode = ProjVerticalPerspective;
    window.mnuDesign[0]->trigger();
    WhenShown<UtmSpheroid>([&](UtmSpheroid& b) {
        ++shown;
        b.Cancel->click();
    });
    Design().ProjCode = ProjUtm;
    window.mnuDesign[0]->trigger();
    EXPECT_EQ(shown, 3);
}

// ---- The maps drawn ----

struct ProjMap {
    // The fields hold one fixture group: the default boundaries and parallels the design must
    // show, the PROJ command for the trace, and the points to project.
    int16_t code = 0;
    double north = 0, south = 0, stdParNorth = 0, stdParSouth = 0, centLat = 0;
    bool parallels = false, centre = false;
    std::string header, cmd;
    // A geographic point and the x, y that PROJ gives for it.
    struct Point {
        double lat, lon, x, y;
    };
    std::vector<Point> points;
};

std::vector<ProjMap> LoadMaps() {
    std::vector<ProjMap> maps;
    for (const test::TableGroup& g :
         test::ReadTableGroups(TLRX_TEST_DATA_DIR "/fixtures/menu_projections.txt", "map")) {
        ProjMap m;
        m.header = g.header;
        m.cmd = "cmd " + g.cmd;
        m.code = static_cast<int16_t>(g.code);
        // Param falls back to the field's own starting value when the group does not name the
        // parameter.
        m.north = g.Param("north", m.north);
        m.south = g.Param("south", m.south);
        // centre and parallels record whether the group named them, so the test checks those
        // values only where the fixture gives them.
        m.centre = g.Has("centlat");
        m.centLat = g.Param("centlat", m.centLat);
        m.parallels = g.Has("stdpar");
        if (m.parallels) std::tie(m.stdParNorth, m.stdParSouth) = g.ParamPair("stdpar");
        // Each row holds latitude, longitude, x and y, in that order.
        for (const test::TableRow& r : g.rows)
            m.points.push_back(
                {test::Number(r.at(0)), test::Number(r.at(1)), test::Number(r.at(2)), test::Number(r.at(3))});
        maps.push_back(m);
    }
    return maps;
}

// Robinson's polynomials approximate the table PROJ interpolates: at 60
// degrees its parallel is 0.2 % longer than the table's (x 0.0032 more).
double Tolerance(int16_t code) { return code == ProjRobinson ? 4e-3 : 1e-9; }

TEST_F(ProjectionMenuTest, EachProjectionDrawsItsDefaultMapAsProjDoes) {
    const std::vector<ProjMap> maps = LoadMaps();
    // The fixture must hold exactly nine groups, so a group lost or added there is noticed.
    ASSERT_EQ(maps.size(), 9u);
    const fs::path out = fs::path(TLRX_TEST_OUT_DIR) / "projections";
    fs::create_directories(out);
    Tellurax window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DesignState& d = Design();
    for (const ProjMap& m : maps) {
        SCOPED_TRACE(m.header + "\n" + m.cmd);
        const MenuItem& item = ItemOf(m.code);
        ChooseAndAccept(window, item);
        ASSERT_EQ(d.ProjCode, m.code);
        // The design the fixture was made for.
        EXPECT_EQ(d.LatNorth, m.north);
        EXPECT_EQ(d.LatSouth, m.south);
        // Every default design the fixture was made for spans the whole 360 degrees of longitude.
        EXPECT_EQ(d.FrameEast, 360);
        if (m.parallels) {
            EXPECT_EQ(d.StdParNorth, m.stdParNorth);
            EXPECT_EQ(d.StdParSouth, m.stdParSouth);
        }
        if (m.centre) {
            EXPECT_EQ(d.CentLat, m.centLat);
        }

        for (const ProjMap::Point& p : m.points) {
            d.ProjInLat = p.lat;
            d.ProjInLon = p.lon;
            // ProjectSelect projects ProjInLat and ProjInLon with the current projection into
            // ProjOutX and ProjOutY.
            ProjectSelect();
            EXPECT_NEAR(d.ProjOutX, p.x, Tolerance(m.code)) << p.lat << " " << p.lon;
            EXPECT_NEAR(d.ProjOutY, p.y, Tolerance(m.code)) << p.lat << " " << p.lon;
        }

        // The fixture's own projected points serve as the places where grid lines must pass in the
        // drawn graticule.
        std::vector<std::pair<double, double>> grid;
        for (const ProjMap::Point& p : m.points) grid.emplace_back(p.x, p.y);
        DrawAndCheckGrid(window, out / (std::string(item.name) + ".png"), grid);
        EXPECT_TRUE(boxes.log.empty()) << boxes.log.front().text;
    }
}

// ---- The maps drawn after the azimuthal, interrupted Mollweide and UTM dialogs ----

struct DialogMap {
    // Like ProjMap, but each point also names the lobe it lies on, and the name says how the
    // case's dialogs are answered.
    int16_t code = 0;
    std::string name, cmds;
    struct Point {
        double lat, lon;
        int lobe;
        double x, y;
    };
    std::vector<Point> points;
};

std::vector<DialogMap> LoadDialogMaps() {
    std::vector<DialogMap> maps;
    for (const test::TableGroup& g :
         test::ReadTableGroups(TLRX_TEST_DATA_DIR "/fixtures/dialog_projections.txt", "case")) {
        DialogMap m;
        m.code = static_cast<int16_t>(g.code);
        m.name = g.rest;
        m.cmds = g.cmd;
        for (const test::TableRow& r : g.rows)
            m.points.push_back({test::Number(r.at(0)), test::Number(r.at(1)), std::stoi(r.at(2)), test::Number(r.at(3)),
                                test::Number(r.at(4))});
        maps.push_back(m);
    }
    return maps;
}

// How each case of the fixture is set up: the dialogs filled as a user
// would, or accepted as they open.
bool AnswerDialogs(const std::string& name) {
    // Each branch sets up the handlers for one case's dialogs; a name with no branch returns
    // false, and the caller's assertion then stops the run.
    if (name == "Gnomonic Azimuthal polar") {
        Accept<LatLonBoundsAz>([](LatLonBoundsAz& b) {
            b.LatCentral->SetText("90    00    00    N");
            b.LatGr->SetText("015    00    00");
            b.LonGr->SetText("030    00    00");
            b.AzRangeDist->SetText("050    00    00");
        });
    } else if (name == "Vertical Perspective Azimuthal low") {
        Accept<LatLonBoundsVp>([](LatLonBoundsVp& b) {
            b.LatCentral->SetText("35    00    00    S");
            b.LonCentral->SetText("150    00    00    E");
            b.LatGr->SetText("010    00    00");
            b.LonGr->SetText("020    00    00");
            // The distance is typed over the selected field, key by key as a user types it, rather
            // than set directly.
            b.VpDistanceKM->setFocus();
            b.VpDistanceKM->selectAll();
            QTest::keyClicks(b.VpDistanceKM, "00010000");
        });
    } else if (name == "Azimuthal Equidistant San Francisco") {
        Accept<LatLonBoundsAz>([](LatLonBoundsAz& b) {
            b.LatCentral->SetText("37    47    00    N");
            b.LonCentral->SetText("122    26    00    W");
            b.LonGr->SetText("030    00    00");
            b.AzRangeDist->SetText("120    00    00");
        });
    } else if (name == "Interrupted Mollweide Equal-Area three lobes") {
        Accept<LatLonBounds>([](LatLonBounds& b) {
            b.LatGr->SetText("015    00    00");
            b.LonW->SetText("180    00    00    W");
            b.LonE->SetText("180    00    00    E");
            b.LonGr->SetText("030    00    00");
        });
        // Set up together with the boundary handler: the interruptions dialog opens after the
        // boundaries are accepted.
        Accept<LatLonInterrupt>([](LatLonInterrupt& i) {
            i.NumInterrupt[0]->setValue(3);
            i.NumInterrupt[1]->setValue(1);
            i.LonInt[0]->SetText("120    00    00    W");
            i.LonInt[1]->SetText("030    00    00    W");
            i.LonInt[2]->SetText("060    00    00    E");
            i.LonInt[3]->SetText("000    00    00    E");
        });
    } else if (name == "UTM WGS84") {
        Accept<UtmSpheroid>([](UtmSpheroid& s) { s.Ellipsoid->setCurrentRow(8); });
        Accept<UtmParameters>([](UtmParameters& p) { p.UtmLonCentral->SetText("003    00    00    E"); });
        Accept<UtmCoords>([](UtmCoords& c) {
            c.UtmLatN->SetDigits("5700000");
            c.UtmLatS->SetDigits("5400000");
            c.UtmLatGrid->SetDigits("50000");
            c.UtmLonW->SetDigits("400000");
            c.UtmLonE->SetDigits("700000");
            c.UtmLonGrid->SetDigits("50000");
        });
    } else {
        return false;
    }
    return true;
}

TEST_F(ProjectionMenuTest, TheCentredInterruptedAndUtmProjectionsDrawTheirMapsAsProjDoes) {
    const std::vector<DialogMap> maps = LoadDialogMaps();
    ASSERT_EQ(maps.size(), 13u);
    const fs::path out = fs::path(TLRX_TEST_OUT_DIR) / "projections";
    fs::create_directories(out);
    Tellurax window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    DesignState& d = Design();
    for (const DialogMap& m : maps) {
        SCOPED_TRACE(m.name + "\n" + m.cmds);
        const MenuItem& item = ItemOf(m.code);
        // A case named exactly as its menu item uses the defaults; any other name needs its
        // dialogs filled by AnswerDialogs.
        const bool userSet = m.name != item.name;
        if (userSet) {
            ASSERT_TRUE(AnswerDialogs(m.name));
            Action(window, item)->trigger();
        } else {
            ChooseAndAccept(window, item);
        }
        ASSERT_EQ(d.ProjCode, m.code);
        ASSERT_TRUE(boxes.log.empty()) << boxes.log.front().text;

        std::vector<std::pair<double, double>> grid;
        if (m.code == ProjUtm) {
            // Points of the map through the transverse Mercator of the design;
            // the grid lies on whole spacings of metres.
            for (const DialogMap::Point& p : m.points) {
                double easting = 0, northing = 0;
                // Each point is taken through the design's UTM set-up and must land within a
                // millimetre of the fixture's easting and northing.
                UtmGridPoint(kUtmKernel.setup(d), p.lat, p.lon, easting, northing);
                EXPECT_NEAR(easting, p.x, 1e-3) << p.lat << " " << p.lon;
                EXPECT_NEAR(northing, p.y, 1e-3) << p.lat << " " << p.lon;
            }
            // Every other inner crossing of the grid, from the first spacing on; e.g. with LonWest
            // 400000, spacing 50000 and 6 divisions, i is 1, 3 and 5, giving eastings 450000,
            // 550000 and 650000.
            for (int i = 1; i < d.NumLonDivisions; i += 2)
                for (int j = 1; j < d.NumLatDivisions; j += 2)
                    grid.emplace_back(d.LonWest + i * d.LonSpacing, d.LatSouth + j * d.LatSpacing);
        } else {
            for (const DialogMap::Point& p : m.points) grid.emplace_back(p.x, p.y);
        }
        DrawAndCheckGrid(window, out / (m.name + ".png"), grid);

        // The UTM points were already checked through the set-up above.
        if (m.code == ProjUtm) continue;
        // The projection of each point, with the lobe's graticule and offset
        // as a drawing run sets them.
        for (const DialogMap::Point& p : m.points) {
            // A point on a lobe needs that lobe's graticule and offset, as a drawing run sets
            // them; lobe 0 leaves them as they are.
            if (p.lobe > 0) {
                CalcGraticuleInterrupt(static_cast<int16_t>(p.lobe));
                d.CurLobeOffset = d.LobeOffset[static_cast<size_t>(p.lobe)];
            }
            d.ProjInLat = p.lat;
            // The longitude is made relative to the map's west edge and brought into 0 to 360;
            // e.g. lon -170 with LonWest -180 gives fmod(730, 360) = 10.
            d.ProjInLon = std::fmod(p.lon - d.LonWest + 720, 360);
            ProjectSelect();
            EXPECT_FALSE(d.CalcError) << p.lat << " " << p.lon;
            EXPECT_NEAR(d.ProjOutX, p.x, 1e-9) << p.lat << " " << p.lon;
            EXPECT_NEAR(d.ProjOutY, p.y, 1e-9) << p.lat << " " << p.lon;
        }
        // The offset is cleared so the next case's points and drawing are not shifted by this
        // case's last lobe.
        d.CurLobeOffset = 0;
    }
}

}  // namespace
}  // namespace tlrx
