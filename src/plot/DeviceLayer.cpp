/*
 * Draws the projected point on the window or the printer page. ChooseDrawDevice sets DrawDC and
 * its twips per pixel, and every later call reads them. CreateDrawPen and ReleaseDrawPen bracket a
 * pass with a selected pen. PrintToScreen turns (ProjOutX, ProjOutY) into a device pixel through
 * DevicePixel, then draws a line vertex, a pixel or a symbol. DevicePixel maps the point linearly
 * to device twips and rounds them with one shared DeviceRounding, which keeps its pixel scales and
 * printer offset between points.
 */
#include "plot/DeviceLayer.h"

#include <array>
#include <cmath>
#include <string>

#include "core/DesignState.h"
#include "core/Errors.h"
#include "platform/Host.h"
#include "plot/PlotState.h"
#include "plot/Scaling.h"

namespace tlrx {

namespace {

// Filled modes get a solid brush in CurColor. Every other mode gets the stock null brush, so its
// closed shapes draw as outlines only.
bool IsFilledSymbol(int16_t mode) {
    return mode == SymSquareFilled || mode == SymDiamondFilled || mode == SymTriangleFilled || mode == SymCircleFilled;
}

// The symbol's brush and fill mode, selected for one shape and put back after it.
class SymbolBrushScope {
public:
    SymbolBrushScope(Surface& dc, PlotState& p) : dc_(dc), p_(p), filled_(IsFilledSymbol(p.PlotMode)) {
        GdiObject brush = 0;
        if (filled_) {
            p_.SymbolBrush = dc_.CreateSolidBrush(static_cast<Rgb>(p_.CurColor));
            if (p_.SymbolBrush == 0) ShowApiError("CreateSolidBrush(1) error in PrintToScreen");
            brush = p_.SymbolBrush;
        } else {
            brush = dc_.GetStockObject(StockObject::NullBrush);
        }
        // Only a brush actually obtained is selected, so the destructor puts one back only when
        // previousBrush_ is nonzero.
        if (brush != 0) previousBrush_ = dc_.SelectObject(brush);
        previousMode_ = dc_.SetPolyFillMode(FillMode::Alternate);
        // FillMode{} marks a failed call, and the destructor then leaves the fill mode alone.
        if (previousMode_ == FillMode{}) ShowApiError("SetPolyFillMode(1) error in PrintToScreen");
    }

    ~SymbolBrushScope() {
        if (previousMode_ != FillMode{} && dc_.SetPolyFillMode(previousMode_) == FillMode{})
            ShowApiError("SetPolyFillMode(2) error in PrintToScreen");
        // The previous brush is selected back before SymbolBrush is deleted, so the device no
        // longer holds the brush being deleted.
        if (previousBrush_ != 0) dc_.SelectObject(previousBrush_);
        if (filled_ && p_.SymbolBrush != 0) {
            if (!dc_.DeleteObject(p_.SymbolBrush)) ShowApiError("DeleteObject(1) error in PrintToScreen");
            p_.SymbolBrush = 0;
        }
    }

    SymbolBrushScope(const SymbolBrushScope&) = delete;
    SymbolBrushScope& operator=(const SymbolBrushScope&) = delete;

private:
    Surface& dc_;
    PlotState& p_;
    bool filled_;
    GdiObject previousBrush_ = 0;
    FillMode previousMode_{};
};

void DrawSymbol(Surface& dc, PlotState& p, int32_t px, int32_t py) {
    SymbolBrushScope scope(dc, p);

    // A printed symbol keeps its size relative to the map.
    const float k = p.Printing ? p.PrnMapWidth * p.PrinterUnits / MainWindow().ScaleWidth() : 1.0f;
    // Half sizes in device pixels. Example: SymbolHalfW 60 twips, DevTwipsPerPixelX 15 and k 1
    // give hx 4, so px 100 spans 96 to 104.
    const double hx = CheckedDiv(double(k) * p.SymbolHalfW, p.DevTwipsPerPixelX);
    const double hy = CheckedDiv(double(k) * p.SymbolHalfH, p.DevTwipsPerPixelY);
    const int32_t x1 = ToInt32(px - hx), x2 = ToInt32(px + hx);
    const int32_t y1 = ToInt32(py - hy), y2 = ToInt32(py + hy);
    // An equilateral triangle centred on its centroid: base below, apex above.
    const int32_t yb = ToInt16(py + 0.577 * p.SymbolHalfH * k / p.DevTwipsPerPixelY);
    const int32_t ya = ToInt16(py - 1.155 * p.SymbolHalfH * k / p.DevTwipsPerPixelY);

    switch (p.PlotMode) {
    case SymPlus: {
        // One polyline draws both bars: across, back to the centre, up, down and back to the
        // centre.
        const std::array<DevPoint, 6> pts{{{x1, py}, {x2, py}, {px, py}, {px, y1}, {px, y2}, {px, py}}};
        if (!dc.Polyline(pts.data(), 6)) ShowApiError("Polyline(1) error in PrintToScreen");
        break;
    }
    case SymCross: {
        const std::array<DevPoint, 6> pts{{{x1, y2}, {x2, y1}, {px, py}, {x1, y1}, {x2, y2}, {px, py}}};
        if (!dc.Polyline(pts.data(), 6)) ShowApiError("Polyline(2) error in PrintToScreen");
        break;
    }
    case SymSquare:
    case SymSquareFilled:
        if (!dc.Rectangle(x1, y1, x2, y2)) ShowApiError("Rectangle(1) error in PrintToScreen");
        break;
    case SymDiamond:
    case SymDiamondFilled: {
        const std::array<DevPoint, 4> pts{{{x1, py}, {px, y2}, {x2, py}, {px, y1}}};
        if (!dc.Polygon(pts.data(), 4)) ShowApiError("Polygon(2) error in PrintToScreen");
        break;
    }
    case SymTriangle:
    case SymTriangleFilled: {
        const std::array<DevPoint, 3> pts{{{x1, yb}, {px, ya}, {x2, yb}}};
        if (!dc.Polygon(pts.data(), 3)) ShowApiError("Polygon(3) error in PrintToScreen");
        break;
    }
    case SymCircle:
    case SymCircleFilled:
        // One pixel right and down of the square's box.
        if (!dc.Ellipse(x1 + 1, y1 + 1, x2 + 1, y2 + 1)) ShowApiError("Ellipse(1) error in PrintToScreen");
        break;
    default: break;
    }
}

void DrawPenError(const char* call, std::string_view procedure, int site) {
    ShowApiError(std::string(call) + "(" + std::to_string(site) + ") error in " + std::string(procedure));
}

}  // namespace

void ChooseDrawDevice() {
    const DesignState& d = Design();
    PlotState& p = Plot();
    if (p.Printing) {
        p.DrawDC = p.PrinterDC;
        p.DevTwipsPerPixelX = p.PrnTwipsPerPixelX;
        p.DevTwipsPerPixelY = p.PrnTwipsPerPixelY;
    } else {
        p.DrawDC = &MainWindow().DC();
        p.DevTwipsPerPixelX = d.TwipsPerPixelX;
        p.DevTwipsPerPixelY = d.TwipsPerPixelY;
    }
    if (p.DrawDC == nullptr) Raise(kInvalidCall);
}

void CreateDrawPen(PenStyle style, std::string_view procedure, int site) {
    const DesignState& d = Design();
    PlotState& p = Plot();
    int32_t width = p.PenWidth;
    // Example: PenWidth 2, map scale s 1, screen 15 and printer 2.4 twips per pixel give 2·15/2.4
    // = 12.5, which ToInt32 rounds to a whole width.
    if (p.Printing && d.LineWidthScaling) {
        const auto s = static_cast<float>(CheckedDiv(p.PrnMapWidth * float(p.PrinterUnits), MainWindow().ScaleWidth()));
        width = ToInt32(static_cast<float>(CheckedDiv(float(p.PenWidth) * s * d.TwipsPerPixelY, p.PrnTwipsPerPixelY)));
    }
    if (p.DrawDC == nullptr) Raise(kInvalidCall);
    Surface& dc = *p.DrawDC;
    p.DrawPen = dc.CreatePen(style, width, static_cast<Rgb>(p.CurColor));
    // On failure OldPen keeps its earlier value, and ReleaseDrawPen selects it back only if it is
    // nonzero.
    if (p.DrawPen == 0) DrawPenError("CreatePen", procedure, site);
    else p.OldPen = dc.SelectObject(p.DrawPen);
}

void ReleaseDrawPen(std::string_view procedure, int site) {
    PlotState& p = Plot();
    if (p.DrawDC != nullptr) {
        Surface& dc = *p.DrawDC;
        if (p.OldPen != 0) dc.SelectObject(p.OldPen);
        if (p.DrawPen != 0 && !dc.DeleteObject(p.DrawPen)) DrawPenError("DeleteObject", procedure, site);
    }
    // Both are zeroed even without a device, so the next CreateDrawPen starts with nothing to
    // restore.
    p.OldPen = 0;
    p.DrawPen = 0;
}

void PrintToScreen() { PrintToScreen(Design(), Plot()); }

void DeviceRounding::Follow(const PlotState& p) {
    // Each PixelScale is rebuilt only when that axis's twips per pixel change.
    if (toPixelX_.TwipsPerPixel() != p.DevTwipsPerPixelX) toPixelX_ = PixelScale(p.DevTwipsPerPixelX);
    if (toPixelY_.TwipsPerPixel() != p.DevTwipsPerPixelY) toPixelY_ = PixelScale(p.DevTwipsPerPixelY);
    printing_ = p.Printing;
    if (!printing_) return;
    const OffsetInputs now{p.PrnMapLeft,        p.PrnMinLeft,        p.PrnMapTop,   p.PrnMinTop,
                           p.DevTwipsPerPixelX, p.DevTwipsPerPixelY, p.PrinterUnits};
    // The stored inputs start as NaN, which never compares equal, so the first printing call
    // always computes the offsets.
    if (now == offsetInputs_) return;
    offsetInputs_ = now;
    // Example: PrnMapLeft 1.0, PrnMinLeft 0.25, PrinterUnits 1440 and 2.4 twips per pixel give
    // 0.75·1440/2.4 = 450 pixels.
    offsetX_ = (p.PrnMapLeft - p.PrnMinLeft) * p.PrinterUnits / p.DevTwipsPerPixelX;
    offsetY_ = (p.PrnMapTop - p.PrnMinTop) * p.PrinterUnits / p.DevTwipsPerPixelY;
}

DeviceTwips MapPointTwips(const DesignState& d, const PlotState& p, double x, double y) {
    // Map y grows upward and device y downward, so y is subtracted from DevOffsetY.
    return {(x - d.MapXMin) * p.DevScaleX + p.DevOffsetX, p.DevOffsetY - (y - d.MapYMin) * p.DevScaleY};
}

namespace {

// The drawing's rounding, kept while the device and the layout stay.
DeviceRounding deviceRounding;

}  // namespace

void DevicePixel(const DesignState& d, const PlotState& p, int32_t& px, int32_t& py) {
    // The shared rounding recomputes only what has changed since the last point drawn.
    deviceRounding.Follow(p);
    deviceRounding.Pixel(MapPointTwips(d, p, d.ProjOutX, d.ProjOutY), px, py);
}

void PrintToScreen(const DesignState& d, PlotState& p) {
    try {
        // DrawDC must already be set by ChooseDrawDevice, because it is dereferenced here without
        // a check.
        Surface& dc = *p.DrawDC;
        int32_t px = 0, py = 0;
        DevicePixel(d, p, px, py);
        switch (p.PlotMode) {
        case SymLine:
            // LineOnePoint stays true while every later vertex rounds to the line's first pixel,
            // and IslandKeeping reads it.
            if (d.PlotStatus == 1 || p.SegmentState == 3) {
                p.SegmentState = 0;
                dc.MoveToEx(px, py);
                p.LineStartX = px;
                p.LineStartY = py;
                p.LineOnePoint = true;
            } else if (px != p.LineStartX || py != p.LineStartY) {
                p.LineOnePoint = false;
            }
            // LineTo also runs for a line's first vertex, so a one-point line draws a segment from
            // that pixel to itself.
            dc.LineTo(px, py);
            break;
        case SymDot: dc.SetPixel(px, py, static_cast<Rgb>(p.CurColor)); break;
        default: DrawSymbol(dc, p, px, py); break;
        }
    } catch (const RuntimeError& e) {
        // An error such as an overflow in DevicePixel shows its box, and only this point is
        // skipped.
        ShowProcError("PrintToScreen", e.what());
    }
}

}  // namespace tlrx
