/*
 * Tests how the plot's export routines send points and line ends to ASCII, CGM and WMF output, and
 * whether a DXF export fits its file's 16-bit space. Before each test the fixture resets the
 * shared design and plot state and points the plot's metafile device at a scripted surface that
 * records each call and can be made to fail. After each test it closes any output file. Each test
 * sets export flags and state fields by hand and calls ScaleXY, PrintLineBrkDisk, PrintFileHeader
 * or ExportFitsFileSpace. It then checks the bytes written, the recorded surface calls, the
 * message boxes shown and the state left behind.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "GridTestSupport.h"
#include "core/DesignState.h"
#include "core/Errors.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtSurface.h"
#include "plot/PlotState.h"
#include "plot/RunFiles.h"
#include "plot/export/ExportRouting.h"
#include "support/FakeHost.h"
#include "support/ScriptedMessageBox.h"
#include "support/ScriptedSurface.h"

namespace tlrx {
namespace {

// FormatAsciiLine writes X with seven decimals, two spaces, then Y with seven decimals and at
// least two integer digits, with the sign placed before that zero padding, as in -00.5000000.
TEST(AsciiLineTest, PicturesOfXAndY) {
    struct Case {
        double x, y;
        const char* line;
    };
    const Case cases[] = {
        {0.5, 0.25, "0.5000000  00.2500000"},
        {0, 0, "0.0000000  00.0000000"},
        {1, 0, "1.0000000  00.0000000"},
        {5, 5, "5.0000000  05.0000000"},
        {0.123456789, 0.98765432149, "0.1234568  00.9876543"},
        {12.5, 10.25, "12.5000000  10.2500000"},
        {123.45678912, 1234.5, "123.4567891  1234.5000000"},
        {-0.25, -0.5, "-0.2500000  -00.5000000"},
        {-0.00000001, -0.00000004, "0.0000000  00.0000000"},  // rounds to zero: no sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FormatAsciiLine(c.x, c.y).View(), c.line);
    }
    // The width is not capped: X is 301 integer digits plus ".0000000", then two spaces, then
    // "00.0000000" for Y.
    EXPECT_EQ(FormatAsciiLine(1e300, 0).View().size(), 301 + 8 + 2 + 10);
    // Neither NaN nor infinity can be printed; either coordinate throws RuntimeError.
    EXPECT_THROW(FormatAsciiLine(std::nan(""), 0), RuntimeError);
    EXPECT_THROW(FormatAsciiLine(0, HUGE_VAL), RuntimeError);
}

class ExportRoutingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetDesignState();
        ResetPlotState();
        image.fill(Qt::white);
        Plot().MetafileDC = &metafile;
    }
    // Closes any output a test left open without showing errors, so a failing test cannot leave a
    // file open for the next one.
    void TearDown() override { Files().CloseOutputQuietly(); }

    // A point whose ASCII line is "0.5000000  00.2500000".
    void SetPoint() {
        // These numbers fit (ProjOut - MapMin) * AsciiScale: (0 + 2) * 0.25 = 0.5 and (0 + 1) *
        // 0.25 = 0.25.
        DesignState& d = Design();
        d.MapXMin = -2;
        d.MapYMin = -1;
        Plot().AsciiScale = 0.25;
        d.ProjOutX = 0;
        d.ProjOutY = 0;
    }

    std::string dir = test::TestFolder();
    QImage image{50, 50, QImage::Format_RGB32};
    QtSurface real{image};
    // Forwards each call to the real surface and records it, so tests can compare call lists;
    // failAt or failNames make chosen calls fail.
    ScriptedSurface metafile{real};
    // Captures message boxes into log instead of showing them.
    ScopedScriptedMessageBox boxes;
};

TEST_F(ExportRoutingTest, AsciiPointsAndPenUpMarker) {
    PlotState& p = Plot();
    const std::string path = dir + "/a.txt";
    Files().CreateOutputText(path);
    p.OutAscii = true;
    p.NewPolyline = false;
    SetPoint();
    // Each ScaleXY writes one ASCII line for the current point and adds one to PolyPointCount.
    ScaleXY();
    ScaleXY();
    EXPECT_EQ(p.PolyPointCount, 2);
    // Ends the line by writing a pen-up marker from the projected point, then zeroes the count.
    PrintLineBrkDisk();
    EXPECT_EQ(p.PolyPointCount, 0);
    EXPECT_FALSE(p.NewPolyline);  // the ASCII branch leaves it
    // The projected point keeps the marker's values.
    EXPECT_DOUBLE_EQ(Design().ProjOutX, 18);
    EXPECT_DOUBLE_EQ(Design().ProjOutY, 19);
    Files().CloseOutput();
    // Lines end in CR LF; the marker's 5 and 5 fit (18 + 2) * 0.25 and (19 + 1) * 0.25 with
    // SetPoint's map minima.
    EXPECT_EQ(test::FileBytes(path), "0.5000000  00.2500000\r\n0.5000000  00.2500000\r\n5.0000000  05.0000000\r\n");
    EXPECT_TRUE(boxes.log.empty());
}

TEST_F(ExportRoutingTest, NothingWithoutAnExportAndTheFirstFlagServes) {
    PlotState& p = Plot();
    SetPoint();
    p.PolyPointCount = 3;
    p.NewPolyline = false;
    // With no export flag set, neither call changes the count, the polyline flag or the message
    // boxes.
    ScaleXY();
    PrintLineBrkDisk();
    EXPECT_EQ(p.PolyPointCount, 3);
    EXPECT_FALSE(p.NewPolyline);
    EXPECT_TRUE(boxes.log.empty());

    // ScaleXY serves ASCII before WMF; PrintLineBrkDisk serves WMF before ASCII.
    const std::string path = dir + "/both.txt";
    Files().CreateOutputText(path);
    p.OutAscii = p.OutWmf = true;
    p.PolyPointCount = 0;
    // Only the ASCII branch runs, so one line is written and the count becomes 1.
    ScaleXY();
    EXPECT_EQ(p.PolyPointCount, 1);
    p.WmfPoints.assign(2, DevPoint{4, 5});
    // Only the WMF branch runs: the polyline is drawn and the flag and count reset, but no ASCII
    // marker is added to the file.
    PrintLineBrkDisk();
    EXPECT_TRUE(p.NewPolyline);
    EXPECT_EQ(p.PolyPointCount, 0);
    Files().CloseOutput();
    EXPECT_EQ(test::FileBytes(path), "0.5000000  00.2500000\r\n");
    // calls[0] and calls[1] are CreatePen and SelectObject; with a count of 1 the point at index 1
    // is drawn to itself.
    EXPECT_EQ(metafile.calls[2], "Polyline(4,5 4,5)");
}

TEST_F(ExportRoutingTest, CgmPolylineLengthIsPatchedAtItsPosition) {
    PlotState& p = Plot();
    const std::string path = dir + "/a.cgm";
    Files().OpenOutputBinary(path);
    // Ten known bytes give the length patch a visible place to land.
    Files().WriteBytes("0123456789", 10);
    p.OutCgm = true;
    p.PlotMode = SymLine;

    p.CgmLenPos = 0;  // no element open: nothing written
    p.PolyPointCount = 7;
    p.NewPolyline = false;
    // With no length to patch, the line end still resets the count and sets NewPolyline.
    PrintLineBrkDisk();
    EXPECT_TRUE(p.NewPolyline);
    EXPECT_EQ(p.PolyPointCount, 0);

    // As the expected bytes show, position 3 overwrites the third and fourth bytes, and writing
    // then resumes at position 11, just past the ten bytes.
    p.CgmLenPos = 3;
    p.CgmPos = 11;
    p.PolyPointCount = 100;
    PrintLineBrkDisk();
    EXPECT_EQ(p.CgmLenPos, 0);
    EXPECT_EQ(p.PolyPointCount, 0);
    Files().WriteBytes("E", 1);  // back at CgmPos
    Files().CloseOutput();
    // The bytes 0x01 0x90 read big-endian are 400, four for each of the 100 points.
    EXPECT_EQ(test::FileBytes(path), std::string("01\x01\x90"
                                                 "456789E",
                                                 11));
}

TEST_F(ExportRoutingTest, WmfLineIsOnePolylineWithItsOwnPen) {
    PlotState& p = Plot();
    p.OutWmf = true;
    p.PlotMode = SymLine;
    // Width 3 and colour 0x0000FF reach CreatePen as 3 and 255, with style 0.
    p.WmfPolyWidth = 3;
    p.WmfPolyColor = 0x0000FF;
    p.WmfPoints = {DevPoint{}, DevPoint{10, 20}};
    p.PolyPointCount = 1;  // one point: drawn from itself to itself
    PrintLineBrkDisk();
    // The line's own pen is created, selected around the polyline, selected out and deleted.
    ASSERT_EQ(metafile.CallNames(),
              (std::vector<std::string>{"CreatePen", "SelectObject", "Polyline", "SelectObject", "DeleteObject"}));
    EXPECT_EQ(metafile.calls[0], "CreatePen(0,3,255)");
    EXPECT_EQ(metafile.calls[2], "Polyline(10,20 10,20)");
    // The pen handle is cleared and no surface object survives, while WmfPoints keeps its size.
    EXPECT_EQ(p.MetafilePen, 0u);
    EXPECT_EQ(p.WmfPoints.size(), 2u);
    EXPECT_EQ(p.PolyPointCount, 0);
    EXPECT_TRUE(p.NewPolyline);
    EXPECT_EQ(real.LiveObjects(), 0u);

    // Symbols were drawn at once: nothing to do at their line end.
    metafile.calls.clear();
    p.PlotMode = SymCircle;
    PrintLineBrkDisk();
    EXPECT_TRUE(metafile.calls.empty());

    // A line of no points: no polyline asked for.
    p.PlotMode = SymLine;
    // With the count already zero, the pen is still made, selected and deleted, but Polyline is
    // skipped.
    PrintLineBrkDisk();
    EXPECT_EQ(metafile.CallNames(),
              (std::vector<std::string>{"CreatePen", "SelectObject", "SelectObject", "DeleteObject"}));
    EXPECT_TRUE(boxes.log.empty());
}

TEST_F(ExportRoutingTest, WmfFailuresShowTheirBoxesAndTheStepsGoOn) {
    // A clean line end with an earlier pen still held makes the calls
    // DeleteObject, CreatePen, SelectObject, Polyline, SelectObject, DeleteObject.
    struct Case {
        // failAt is the 1-based index of the recorded call to fail; case 1 hits the first
        // DeleteObject.
        int64_t failAt;
        const char* text;
        size_t calls;
    };
    const Case cases[] = {
        {1, "DeleteObject(1) error in PrintLineBrkDisk", 6},
        {2, "CreatePen(1) error in PrintLineBrkDisk", 3},  // no pen to select or delete
        {4, "Polyline(1) error in PrintLineBrkDisk", 6},
        {6, "DeleteObject(2) error in PrintLineBrkDisk", 6},
    };
    // Each failure shows one exclamation box naming its call and the remaining steps still run.
    // The polyline is drawn exactly once, and the line state and pen handle end cleared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PlotState& p = Plot();
        p.OutWmf = true;
        p.PlotMode = SymLine;
        // A pen made directly on the real surface is still held when the line ends, so the first
        // recorded call deletes it.
        p.MetafilePen = real.CreatePen(PenStyle::Solid, 1, 0);
        p.WmfPoints = {DevPoint{}, DevPoint{1, 2}, DevPoint{3, 4}};
        // A count of 2 draws the points at indexes 1 and 2; index 0 is not drawn.
        p.PolyPointCount = 2;
        p.NewPolyline = false;
        metafile.calls.clear();
        metafile.failAt = c.failAt;
        boxes.log.clear();
        PrintLineBrkDisk();
        ASSERT_EQ(boxes.log.size(), 1u);
        EXPECT_EQ(boxes.log[0].text, c.text);
        EXPECT_EQ(boxes.log[0].title, "Windows API Error");
        EXPECT_EQ(boxes.log[0].icon, MsgIcon::Exclamation);
        EXPECT_EQ(metafile.calls.size(), c.calls);
        EXPECT_EQ(std::count(metafile.calls.begin(), metafile.calls.end(), "Polyline(1,2 3,4)"), 1);
        EXPECT_TRUE(p.NewPolyline);
        EXPECT_EQ(p.PolyPointCount, 0);
        EXPECT_EQ(p.MetafilePen, 0u);
    }
}

TEST_F(ExportRoutingTest, OtherWmfFailureEndsWithoutResettingTheLine) {
    PlotState& p = Plot();
    p.OutWmf = true;
    p.PlotMode = SymLine;
    p.WmfPoints.assign(2, DevPoint{});
    p.PolyPointCount = 5;  // more points than collected
    p.NewPolyline = false;
    // Every DeleteObject is made to fail; the log shows that only the error path's delete runs,
    // reported as DeleteObject(3).
    metafile.failNames = {"DeleteObject"};
    PrintLineBrkDisk();
    ASSERT_EQ(boxes.log.size(), 2u);
    EXPECT_EQ(boxes.log[0].title, "Error in PrintLineBrkDisk");
    EXPECT_EQ(boxes.log[0].text, "Error: Subscript out of range");
    EXPECT_EQ(boxes.log[1].text, "DeleteObject(3) error in PrintLineBrkDisk");
    // Reading past the collected points raises a subscript error, shown first. The error path
    // leaves the count and NewPolyline as they were but still deletes the pen and clears its
    // handle.
    EXPECT_EQ(p.PolyPointCount, 5);
    EXPECT_FALSE(p.NewPolyline);
    EXPECT_EQ(p.MetafilePen, 0u);
}

TEST_F(ExportRoutingTest, FileHeaderOnTheFirstPassOnly) {
    PlotState& p = Plot();
    DesignState& d = Design();
    p.OutWmf = true;
    p.WmfFileName = "map.wmf";
    // Off the first pass the header does nothing: there is no current file and no output symbol
    // radius.
    d.FirstPass = false;
    PrintFileHeader();
    EXPECT_EQ(p.CurOutFile, "");
    EXPECT_EQ(p.SymbolRadiusOut, 0);
    d.FirstPass = true;
    // On the first pass with WMF on, the current file becomes WmfFileName and the output symbol
    // radius becomes 2.
    PrintFileHeader();
    EXPECT_EQ(p.CurOutFile, "map.wmf");
    EXPECT_EQ(p.SymbolRadiusOut, 2);
    EXPECT_EQ(d.PlotStopText, "");
    EXPECT_TRUE(boxes.log.empty());
}

TEST_F(ExportRoutingTest, AFailedAsciiWriteIsReportedOnce) {
    PlotState& p = Plot();
    // /dev/full opens normally, but every write that reaches it fails with no space left on the
    // device.
    Files().CreateOutputText("/dev/full");
    p.OutAscii = true;
    SetPoint();
    for (int i = 0; i < 2000; ++i) ScaleXY();  // far more than the file's buffer holds
    // Points are still counted after the write has failed.
    EXPECT_EQ(p.PolyPointCount, 2000);
    // The failure is kept in OutputFailed and shown as a single box, titled with the routine where
    // it surfaced.
    ASSERT_EQ(boxes.log.size(), 1u);
    EXPECT_EQ(boxes.log[0].title, "Error in ScaleXY");
    EXPECT_EQ(boxes.log[0].text, "Error: No space left on device");
    EXPECT_TRUE(Files().OutputFailed());
}

// DXF holds its extents as text, so only the map's points (and the point
// symbols on them) must fit 16 bits. With the maximised area at 1600 x 962
// pixels the file space has 20 units per pixel; the default world map
// (height over width 0.707) fills the width of a tall enough window and is
// centred, narrower, in a wide one. The largest symbol radius counts only
// for files drawn with symbols, and only for rows that are drawn.
TEST(DxfFileSpaceTest, RefusedOnlyWhereTheMapsPointsWouldPass32767) {
    FakeHost host(1, 1);
    test::DrawingSetUp setUp(host);
    ScopedScriptedMessageBox boxes;
    DesignState& d = Design();
    // Matching the host's twips per pixel lets the pixel sizes below convert to twips exactly.
    d.TwipsPerPixelX = d.TwipsPerPixelY = FakeHost::kTwipsPerPixel;
    d.FullScreenWidthPx = 1600;
    d.FullScreenHeightPx = 962;
    d.NumInputFiles = 2;
    // Two input files let feature row 1 of file 2 carry the symbol under test.
    ResizeInputFiles(2);
    const struct {
        const char* name;
        int width, height;    // pixels of the drawing area
        int16_t symbol;       // of input file 2
        bool selected;        // its row 1
        int16_t radius;       // twips
        const char* refusal;  // "" when it fits
    } cases[] = {
        {"map 32760 wide, grid dots of 2", 1638, 1300, SymLine, true, 600, ""},
        {"map 32780 wide", 1639, 1300, SymLine, true, 600, "wider"},
        {"symbols of 400 units on a map 32000 wide", 1600, 1300, SymCircle, true, 300, ""},
        {"symbols of 800 units on a map 32000 wide", 1600, 1300, SymCircle, true, 600, "wider"},
        {"symbols of a row not drawn", 1600, 1300, SymCircle, false, 600, ""},
        {"dots have 2 units whatever their radius", 1600, 1300, SymDot, true, 600, ""},
        {"narrower map in a window 2200 wide", 2200, 700, SymLine, true, 600, ""},
        {"narrower map in a window 2400 wide", 2400, 700, SymLine, true, 600, "wider"},
        {"map offset beyond 16 bits in a window 5000 wide", 5000, 700, SymLine, true, 600, "wider"},
        {"map in a window 2000 tall", 1200, 2000, SymLine, true, 600, ""},
        {"map in a window 2600 tall", 1200, 2600, SymLine, true, 600, "taller"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The host's scale sizes are in twips: pixels times kTwipsPerPixel.
        host.scaleWidth = static_cast<float>(c.width) * FakeHost::kTwipsPerPixel;
        host.scaleHeight = static_cast<float>(c.height) * FakeHost::kTwipsPerPixel;
        // At 20 units per pixel, 1638 px gives 32760 and 1639 gives 32780, past 32767. At 1600 px
        // the map is 32000 wide: with 400 symbol units it stays under the limit, with 800 it goes
        // over.
        d.InputFileSymbolType(2) = c.symbol;
        d.FeatureSelected(1, 2) = c.selected;
        d.FeatureSymbolRadius(1, 2) = c.radius;
        boxes.log.clear();
        const std::string refusal = c.refusal;
        // Returns true exactly when the map fits; a refusal shows one box whose wording says wider
        // or taller.
        EXPECT_EQ(ExportFitsFileSpace(VectorExport::Dxf), refusal.empty());
        // A map that fits must show no box.
        if (refusal.empty()) {
            EXPECT_TRUE(boxes.log.empty());
            continue;
        }
        ASSERT_EQ(boxes.log.size(), 1u);
        EXPECT_EQ(boxes.log[0].title, "Save as DXF");
        EXPECT_EQ(boxes.log[0].text, "The map cannot be saved as a DXF file from a window " + refusal +
                                         " than the screen: its coordinates would pass 32767, the largest the "
                                         "file can hold.\rNothing was written.\r\rMake the window no " +
                                         refusal + " than the screen, or maximise it, and save again.");
    }
}

}  // namespace
}  // namespace tlrx
