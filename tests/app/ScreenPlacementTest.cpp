// Where windows stand on the screen, by their outer frame: centred dialogs
// centre their frame, the text scale dialog has its outer size beside the
// text dialog, a report window's height includes its frame (PlacementTest; check_placement.sh also runs these on a real
// X server with a window manager, where the frame is the window manager's);
// on an 800 x 500 screen every window lies within the available area and
// the text dialog's rotation guide keeps its size (SmallScreenTest, run by
// ctest on such a screen of the offscreen platform).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "AppTestSupport.h"
#include "app/Tellurax.h"
#include "core/DesignState.h"
#include "dialogs/content/TextAdd.h"
#include "dialogs/content/VectorScale.h"
#include "platform/ScreenMetrics.h"
#include "platform/qt/QtPlatform.h"
#include "reports/ReportWindow.h"

namespace tlrx {
namespace {

using test::AppTest;
using test::FilesFolder;
using test::RealScreen;
using test::WhenShown;

using enum Tellurax::DesignItem;

constexpr int kWaitMs = 2000;

QPoint Px(int xTwips, int yTwips) {
    const ScreenInfo& s = GetScreenInfo();
    return {static_cast<int>(xTwips / s.twipsPerPixelX), static_cast<int>(yTwips / s.twipsPerPixelY)};
}

std::string Str(const QRect& r) {
    return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at (" + std::to_string(r.x()) + ", " +
           std::to_string(r.y()) + ")";
}
std::string Str(const QPoint& p) { return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")"; }
std::string Str(const QSize& s) { return std::to_string(s.width()) + " x " + std::to_string(s.height()); }

QRect Screen() { return QGuiApplication::primaryScreen()->geometry(); }
QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Waits until the window is framed (a window manager frames it some time
// after it is shown) and then until want() holds, which may never come.
bool Settles(const QWidget& w, const std::function<bool()>& want) {
    (void)QTest::qWaitFor([&w] { return w.frameGeometry() != w.geometry(); }, kWaitMs);
    return QTest::qWaitFor(want, kWaitMs);
}

class ScreenTest : private RealScreen, public AppTest {
protected:
    ScreenTest() : AppTest(FilesFolder()) {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window, kWaitMs));
    }

    // The frame of the modal dialog the design menu item opens, once want
    // holds for it (or the wait gave up); the dialog is then cancelled.
    QRect DialogFrame(size_t item, const std::function<bool(const QDialog&)>& want,
                      const std::function<void(QDialog&)>& also = {}) {
        QRect frame;
        WhenShown<QDialog>([&](QDialog& d) {
            Settles(d, [&] { return want(d); });
            frame = d.frameGeometry();
            if (also) also(d);
            d.reject();
        });
        window.mnuDesign[item]->trigger();
        return frame;
    }

    Tellurax window;
};

using PlacementTest = ScreenTest;

TEST_F(PlacementTest, CentredDialogsCentreTheirOuterFrameOnTheScreen) {
    struct Case {
        const char* dialog;
        size_t item;
        int downTwips;
    };
    const Case cases[] = {
        {"text item dialog, 120 twips below the centre", AddText, 120},
        {"line width scaling, 105 twips below the centre", LineWidthScaling, 105},
        {"label options, centred", Labels, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        const auto centred = [&c](const QRect& f) {
            const QRect s = Screen();
            return QPoint(s.x() + (s.width() - f.width()) / 2, s.y() + (s.height() - f.height()) / 2) +
                   Px(0, c.downTwips);
        };
        const QRect frame = DialogFrame(
            c.item, [&](const QDialog& d) { return d.frameGeometry().topLeft() == centred(d.frameGeometry()); });
        ASSERT_TRUE(frame.isValid());
        EXPECT_EQ(Str(frame.topLeft()), Str(centred(frame)));
    }
}

TEST_F(PlacementTest, TheTextScaleDialogHasItsOuterSizeBesideTheTextDialog) {
    const QSize outer(Px(7230, 5265).x(), Px(7230, 5265).y());
    QRect scale;
    QPoint beside;
    DialogFrame(
        AddText, [](const QDialog&) { return true; },
        [&](QDialog& textAdd) {
            beside = textAdd.frameGeometry().topLeft() + Px(300, 450);
            WhenShown<VectorScale>([&](VectorScale& d) {
                Settles(d, [&] { return d.frameGeometry() == QRect(beside, outer); });
                scale = d.frameGeometry();
                d.reject();
            });
            static_cast<TextAdd&>(textAdd).mnuFont[1]->trigger();
        });
    EXPECT_EQ(Str(scale), Str(QRect(beside, outer)));
}

TEST_F(PlacementTest, AReportWindowsHeightIncludesItsFrame) {
    const ScreenInfo& screen = GetScreenInfo();
    const int height = Px(0, ReportWindowHeightTwips(screen.widthPx, screen.heightPx)).y();
    ASSERT_LE(height, Available().height());
    const QRect frame = DialogFrame(ParameterReport, [height](const QDialog& d) {
        return d.frameGeometry() != d.geometry() && d.frameGeometry().height() == height;
    });
    EXPECT_EQ(frame.height(), height);
    // The width is the inside's.
    EXPECT_GT(frame.width(), Px(7770, 0).x());
}

// Runs only on the 800 x 500 screen that ctest gives it (small_screen).
class SmallScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        if (Available().size() != QSize(800, 500)) GTEST_SKIP() << "needs the 800 x 500 screen of small_screen";
    }
    static bool Inside(const QWidget& w) { return Available().contains(w.frameGeometry()); }
};

TEST_F(SmallScreenTest, EveryWindowOfTheDesignMenuLiesWithinTheScreen) {
    DesignState& d = Design();  // a great circle of two points, for its report
    d.GcLat = {0, 10, 15.25};
    d.GcLon = {0, 10, -20.5};
    d.GcCourse = {0, 45, 60};
    d.GcDist = {0, 0, 1234.5};
    d.GcFirst = 1;
    d.GcLast = 2;
    d.GcStep = 1;
    d.GcDefined = true;
    const std::pair<const char*, size_t> items[] = {
        // The report first: cancelling the great circle dialog switches the
        // circle off.
        {"great circle report", GreatCircleReport},
        {"map parameter report", ParameterReport},
        {"map boundaries", MapBoundaries},
        {"great circle", GreatCircle},
        {"small circle", SmallCircles},
        {"text item dialog", AddText},
        {"label options", Labels},
        {"background colour", BackgroundColor},
        {"grid type", GridColorWidthType},
        {"line width scaling", LineWidthScaling},
    };
    for (const auto& [name, item] : items) {
        SCOPED_TRACE(name);
        const QRect frame = DialogFrame(item, Inside);
        ASSERT_TRUE(frame.isValid());
        EXPECT_TRUE(Available().contains(frame)) << Str(frame);
    }
}

TEST_F(SmallScreenTest, TheTextDialogKeepsItsRotationGuideAndItsScaleDialogFits) {
    QSize guide, wanted;
    QRect scale;
    DialogFrame(AddText, Inside, [&](QDialog& dialog) {
        auto& textAdd = static_cast<TextAdd&>(dialog);
        guide = textAdd.Guide->size();
        wanted = textAdd.Guide->sizeHint();
        WhenShown<VectorScale>([&](VectorScale& d) {
            Settles(d, [&] { return Inside(d); });
            scale = d.frameGeometry();
            d.reject();
        });
        textAdd.mnuFont[1]->trigger();
    });
    EXPECT_EQ(Str(guide), Str(wanted));
    EXPECT_TRUE(Available().contains(scale));
}

TEST_F(SmallScreenTest, TheRestoredMainWindowLiesWithinTheScreen) {
    ASSERT_TRUE(window.isMaximized());  // no settings file
    window.showNormal();
    QTest::qWait(100);
    EXPECT_TRUE(Settles(window, [this] { return !window.isMaximized() && Inside(window); }))
        << Str(window.frameGeometry());
}

}  // namespace
}  // namespace tlrx
