/*
 * Fits the projected map extent into three spaces: the main window, the printed map box and the
 * file space of the vector exports. ScaleScreen reads the window size, derives the file extent
 * with FileExtentOfArea and stores it with the drawing area in PlotState. It then writes the file
 * fit through FitFileSpace and the device transform through FitDevice. ScalePrinter writes only
 * the device transform. FilePositionOfTwips and OnFilePicture read the extents and drawing area
 * that ScaleScreen stores.
 */
#include "plot/Scaling.h"

#include <cmath>

#include "core/DesignState.h"
#include "core/Errors.h"
#include "platform/Host.h"
#include "plot/PlotState.h"

namespace tlrx {

namespace {

// The device transform for an area of w x h twips whose aspect is aArea.
void FitDevice(PlotState& p, double w, double h, double aArea, double aMap, double dx, double dy) {
    const double f = p.MapFillFraction;
    // Worked example for the width-limited case: w=1000, h=750, f=0.9, aMap=0.5. The map is then
    // 450 twips high with a 150-twip gap on each side, so DevOffsetY = 750 - 150 = 600.
    if (aMap <= aArea) {  // width-limited
        p.DevOffsetX = (1 - f) / 2 * w;
        p.DevScaleX = w * f / dx;
        p.DevOffsetY = h - (h - w * f * aMap) / 2;
        p.DevScaleY = w * f / dx;
    } else {  // height-limited
        // Height-limited: the map is h*f high and h*f/aMap wide, centred across the area.
        p.DevOffsetX = (w - CheckedDiv(h * f, aMap)) / 2;
        p.DevScaleX = CheckedDiv(h * f, dy);
        p.DevOffsetY = (f + 1) / 2 * h;
        p.DevScaleY = CheckedDiv(h * f, dy);
    }
}

}  // namespace

OutFileExtent FileExtentOfArea(double ws, double hs) {
    const DesignState& d = Design();
    // A window as large as the whole screen has 32000 x 23100 file units.
    OutFileExtent e{ToInt32(CheckedDiv(ws * 32000, double(d.TwipsPerPixelX) * d.FullScreenWidthPx)),
                    ToInt32(CheckedDiv(hs * 23100, double(d.TwipsPerPixelY) * d.FullScreenHeightPx))};
    // The drawing area is one pixel smaller each way, matching DrawWidthTwips and DrawHeightTwips
    // in ScaleScreen, so the file space gets the same aspect.
    const double aArea = CheckedDiv(ToInt32(hs - d.TwipsPerPixelY), ToInt32(ws - d.TwipsPerPixelX));
    const double aOut = CheckedDiv(e.y, e.x);
    // The file space takes the drawing area's aspect.
    if (aArea <= aOut) e.y = ToInt32(aArea * e.x);
    else e.x = ToInt32(CheckedDiv(e.y, aArea));
    return e;
}

void FitFileSpace(const OutFileExtent& e, int32_t drawW, int32_t drawH, const OutFileFit& fit) {
    const DesignState& d = Design();
    const double f = Plot().MapFillFraction;
    const double dx = d.MapXMax - d.MapXMin;
    const double dy = d.MapYMax - d.MapYMin;
    const double aMap = CheckedDiv(dy, dx);
    const double aArea = CheckedDiv(drawH, drawW);
    const double ex = e.x, ey = e.y;
    // Mirrors FitDevice, but offsetY is measured upwards from the bottom of the file space.
    if (aMap <= aArea) {
        fit.scale = ex * f / dx;
        fit.offsetX = ToInt16((1 - f) * ex / 2);
        fit.offsetY = ToInt16((ey - aMap * f * ex) / 2);
    } else {
        fit.scale = CheckedDiv(ey * f, dy);
        fit.offsetX = ToInt16((ex - CheckedDiv(ey * f, aMap)) / 2);
        fit.offsetY = ToInt16((1 - f) * ey / 2);
    }
}

FilePosition FilePositionOfTwips(double x, double y) {
    const PlotState& p = Plot();
    return {CheckedDiv(x, p.DrawWidthTwips) * p.OutExtentX,
            p.OutExtentY - CheckedDiv(y, p.DrawHeightTwips) * p.OutExtentY};
}

bool OnFilePicture(const FilePosition& f) {
    const PlotState& p = Plot();
    // nearbyint uses the current rounding mode, which is halves to even by default.
    const double rx = std::nearbyint(f.x), ry = std::nearbyint(f.y);
    return rx >= -double(p.OutMarginX) && rx <= double(p.OutExtentX) + p.OutMarginX && ry >= -double(p.OutMarginY) &&
           ry <= double(p.OutExtentY) + p.OutMarginY;
}

void ScaleScreen() {
    const DesignState& d = Design();
    PlotState& p = Plot();
    try {
        const Host& window = MainWindow();
        const double ws = window.ScaleWidth();
        const double hs = window.ScaleHeight();
        const double dx = d.MapXMax - d.MapXMin;
        const double dy = d.MapYMax - d.MapYMin;

        const OutFileExtent extent = FileExtentOfArea(ws, hs);
        p.OutExtentX = extent.x;
        p.OutExtentY = extent.y;
        p.DrawWidthTwips = ToInt32(ws - d.TwipsPerPixelX);
        p.DrawHeightTwips = ToInt32(hs - d.TwipsPerPixelY);

        // The fit's fields bind to PlotState's OutScale and offsets, so a failure after scale
        // leaves the offsets as they were.
        FitFileSpace(extent, p.DrawWidthTwips, p.DrawHeightTwips, {p.OutScale, p.OutOffsetX, p.OutOffsetY});

        const double aMap = CheckedDiv(dy, dx);
        const double aArea = CheckedDiv(p.DrawHeightTwips, p.DrawWidthTwips);
        FitDevice(p, p.DrawWidthTwips, p.DrawHeightTwips, aArea, aMap, dx, dy);
    } catch (const RuntimeError& e) {
        ShowProcError("ScaleScreen", e.what());
    }
}

void ScalePrinter() {
    const DesignState& d = Design();
    PlotState& p = Plot();
    try {
        const Host& window = MainWindow();
        const double ws = window.ScaleWidth();
        const double hs = window.ScaleHeight();
        const double dx = d.MapXMax - d.MapXMin;
        const double dy = d.MapYMax - d.MapYMin;

        // The printed width comes from the print settings; the height takes the window's ws:hs
        // aspect.
        p.DrawWidthTwips = ToInt32(double(p.PrinterUnits) * p.PrnMapWidth);
        p.DrawHeightTwips = ToInt32(CheckedDiv(hs * p.DrawWidthTwips, ws));
        const double aArea = CheckedDiv(p.DrawHeightTwips, p.DrawWidthTwips);
        const double aMap = CheckedDiv(dy, dx);
        FitDevice(p, p.DrawWidthTwips, p.DrawHeightTwips, aArea, aMap, dx, dy);
    } catch (const RuntimeError& e) {
        ShowProcError("ScalePrinter", e.what());
    }
}

}  // namespace tlrx
