// Tiny islands on the printed page: with points thinned, a line that lies on
// one printer pixel still prints wherever the same line drawn with every
// point does.

#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../PdfTools.h"
#include "GridTestSupport.h"
#include "core/projections/ProjectionKernel.h"
#include "platform/qt/QtPrinterSurface.h"
#include "plot/DeviceLayer.h"
#include "plot/PointPipeline.h"
#include "support/ScriptedMessageBox.h"

namespace tlrx {
namespace {

// Rings of points around, each a closed line: where each starts, its size
// and points, and its centres, random ones between 60S and 60N unless
// given. On a Robinson world printed 7 inches wide at 600 dpi a printer
// pixel is some 260 seconds of arc, and the thinning holds back points
// within 16 seconds of latitude and 30 of longitude of the point drawn
// last: each row shows a way a ring that lies on one pixel, or nearly, is
// settled.
struct Centre {
    double lat = 0, lon = 0;  // seconds of arc
};

struct RingRow {
    const char* shows;
    double start;   // degrees anticlockwise from east
    double across;  // seconds of arc
    int points;
    std::span<const Centre> centres = {};
};

// Centres just south of the equator, west of the central meridian, of rings
// that reach another pixel by their points north of it: the map's slope at
// their first point, south of it, would place those on the wrong pixel
// (Robinson's parallels bend at the equator). Found among 100,000 random
// rings within 20 seconds of arc of the equator.
const Centre kAcrossTheEquator[] = {
    {-1, -611135}, {-3, -570386}, {-7, -520097}, {-10, -496646}, {-8, -451903}, {-3, -423822}, {-1, -412704},
    {-2, -383699}, {-9, -361790}, {-5, -316749}, {-4, -238670},  {-4, -191150}, {-6, -105377},
};

// clang-format off
const RingRow kRows[] = {
    {"held back whole, it ends at its point that reaches farthest", 0, 26, 8},
    {"started at its top, its far side drawn on its first pixel, it reaches the point held back before that reaches farthest",
     90, 26, 8},
    {"the same, with more points than are kept at once", 90, 26, 48},
    {"across the equator, its points are projected", 0, 26, 8, kAcrossTheEquator},
    {"a pixel across", 0, 260, 8},
    {"two pixels across", 0, 520, 8},
};
// clang-format on
constexpr int kRandomRings = 300;
// And short lines held back whole, whose point that reaches another pixel
// comes last: a point, one a second of arc east and one 22 seconds east;
// their one or two points held back are projected.
const char* const kShortLines = "a short line whose last point reaches another pixel";

struct Place {
    double lat = 0, lon = 0;  // seconds of arc
    int group = 0;            // the row, or the short lines after the rows
};

// Writes the rings and short lines as an ASCII map file: their places.
std::vector<Place> WriteIslands(const std::string& file) {
    std::ofstream out(file);
    std::vector<Place> places;
    char text[64];
    uint32_t seed = 11;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % uint32_t(range));
    };
    const auto write = [&](bool start, double lat, double lon) {
        std::snprintf(text, sizeof text, "%d %.6f %.6f\n", start ? -1 : 0, lat / 3600, lon / 3600);
        out << text;
    };
    const auto anywhere = [&](int group) {
        const Place c{next(120 * 3600) - 60 * 3600 + next(1000) / 1000.0,
                      next(340 * 3600) - 170 * 3600 + next(1000) / 1000.0, group};
        places.push_back(c);
        return c;
    };
    int group = 0;
    for (const RingRow& row : kRows) {
        const int rings = row.centres.empty() ? kRandomRings : int(row.centres.size());
        for (int i = 0; i < rings; ++i) {
            const Place c = row.centres.empty()
                                ? anywhere(group)
                                : places.emplace_back(row.centres[size_t(i)].lat, row.centres[size_t(i)].lon, group);
            for (int k = 0; k <= row.points; ++k) {
                const double a = row.start * kPi / 180 + k % row.points * 2 * kPi / row.points;
                write(k == 0, c.lat + row.across / 2 * std::sin(a), c.lon + row.across / 2 * std::cos(a));
            }
        }
        ++group;
    }
    for (int i = 0; i < kRandomRings; ++i) {
        const Place c = anywhere(group);
        for (const double east : {0, 1, 22}) write(east == 0, c.lat, c.lon + east);
    }
    return places;
}

// The printer pixel of each place, on the page being printed.
void FindPixels(const std::vector<Place>& places, std::vector<QPoint>& pixels) {
    DesignState& d = Design();
    for (const Place& c : places) {
        double lon = c.lon - d.LonWestSec;
        if (lon < 0) lon += d.ArcSec360;
        d.ProjInLat = c.lat / 3600;
        d.ProjInLon = lon / 3600;
        ProjectSelect();
        int32_t x = 0, y = 0;
        DevicePixel(d, Plot(), x, y);
        pixels.emplace_back(x, y);
    }
}

// Inked pixels of a with no ink of b within a pixel, each counted for the
// group of the place nearest to it.
std::vector<long> StraysByGroup(const QImage& a, const QImage& b, const std::vector<Place>& places,
                                const std::vector<QPoint>& pixels, size_t groups) {
    const auto dark = [](const QImage& page, int x, int y) {
        return x >= 0 && y >= 0 && x < page.width() && y < page.height() && qGray(page.pixel(x, y)) < 128;
    };
    std::vector<long> strays(groups);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!dark(a, x, y)) continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) near = dark(b, x + dx, y + dy);
            if (near) continue;
            size_t nearest = 0;
            for (size_t i = 1; i < pixels.size(); ++i)
                if ((pixels[i] - QPoint(x, y)).manhattanLength() < (pixels[nearest] - QPoint(x, y)).manhattanLength())
                    nearest = i;
            ++strays[size_t(places[nearest].group)];
        }
    return strays;
}

TEST(IslandKeepingTest, PrintedTinyIslandsStay) {
    if (!test::HavePopplerTools()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const std::string folder = test::TestFolder();
    const std::string map = folder + "/islands.prn";
    const std::vector<Place> places = WriteIslands(map);
    std::vector<QPoint> pixels;
    const auto print = [&](bool thinning) {
        const QString file = QString::fromStdString(folder + (thinning ? "/thinned.pdf" : "/exact.pdf"));
        test::ScriptedHost host{1024, 768};
        test::DrawingSetUp setUp{host};
        ScopedScriptedMessageBox boxes;
        test::UseDesign(ProjRobinson);
        test::UseMapFile(map);
        Design().GridType = 5;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFileName(file);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setFullPage(true);
        printer->setResolution(600);
        printer->setPageSize(QPageSize(QSizeF(8, 4.5), QPageSize::Inch));
        {
            QtPrinterSurface dc(std::move(printer), {600, 600, 4800, 2700, 0, 0, 4800, 2700});
            EXPECT_TRUE(dc.StartDoc("Islands"));
            EXPECT_TRUE(dc.StartPage());
            test::PrintOn(dc, 2.4f, 0.5f, [&] {
                SetPointThinning(thinning);
                test::DrawSinglePass(true);
                SetPointThinning(true);
                if (!thinning) FindPixels(places, pixels);
            });
            EXPECT_GT(dc.EndPage(), 0);
            EXPECT_TRUE(dc.EndDoc());
        }
        EXPECT_TRUE(boxes.log.empty()) << boxes.log[0].text;
        return test::PdfFirstPage(file, 600);
    };
    const QImage exact = print(false);
    const QImage thinned = print(true);
    ASSERT_EQ(exact.size(), QSize(4800, 2700));
    ASSERT_EQ(thinned.size(), exact.size());
    EXPECT_GT(test::InkMissingNearby(exact, thinned).inked, 10000);

    const size_t groups = std::size(kRows) + 1;
    const std::vector<long> missing = StraysByGroup(exact, thinned, places, pixels, groups);
    const std::vector<long> added = StraysByGroup(thinned, exact, places, pixels, groups);
    for (size_t g = 0; g < groups; ++g) {
        const char* shows = g < std::size(kRows) ? kRows[g].shows : kShortLines;
        EXPECT_EQ(missing[g], 0) << "ink of the exact page missing from the thinned one: " << shows;
        EXPECT_EQ(added[g], 0) << "ink of the thinned page missing from the exact one: " << shows;
    }
}

}  // namespace
}  // namespace tlrx
