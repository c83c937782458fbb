#include "plot/export/ExportRouting.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/DesignState.h"
#include "core/Errors.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"
#include "plot/PlotState.h"
#include "plot/RunFiles.h"
#include "plot/Scaling.h"
#include "plot/export/CgmWriter.h"
#include "plot/export/DxfWriter.h"
#include "plot/export/WmfWriter.h"

namespace tlrx {

namespace {

// Appends v with seven decimals and at least minDigits digits before the point.
char* AppendFixed(char* out, char* end, double v, int minDigits) {
    if (!std::isfinite(v)) Raise(kOverflow);
    char digits[340];
    const auto [last, ec] = std::to_chars(digits, digits + sizeof digits, std::fabs(v), std::chars_format::fixed, 7);
    if (ec != std::errc{}) Raise(kOverflow);
    const size_t length = static_cast<size_t>(last - digits);
    const bool zero = std::all_of(digits, last, [](char c) { return c == '0' || c == '.'; });
    const auto point = static_cast<int>(std::find(digits, last, '.') - digits);
    const size_t pad = point < minDigits ? static_cast<size_t>(minDigits - point) : 0;
    if (static_cast<size_t>(end - out) < length + pad + 1) Raise(kOverflow);
    if (v < 0 && !zero) *out++ = '-';
    for (size_t i = 0; i < pad; ++i) *out++ = '0';
    std::memcpy(out, digits, length);
    return out + length;
}

// Selects the WMF polyline's pen back out of the metafile and deletes it;
// site is the call-site number of the message.
void ReleaseMetafilePen(Surface& dc, PlotState& p, GdiObject kept, int site) {
    if (kept != 0) dc.SelectObject(kept);
    if (p.MetafilePen != 0) {
        if (!dc.DeleteObject(p.MetafilePen))
            ShowApiError("DeleteObject(" + std::to_string(site) + ") error in PrintLineBrkDisk");
        p.MetafilePen = 0;
    }
}

Surface& Metafile(const PlotState& p) {
    if (p.MetafileDC == nullptr) Raise(kInvalidCall);
    return *p.MetafileDC;
}

// Draws the collected points as one polyline into the metafile; kept
// receives the object the pen replaced.
void DrawWmfPolyline(PlotState& p, GdiObject& kept) {
    if (p.PlotMode != SymLine) return;  // symbols went into the metafile at once
    Surface& dc = Metafile(p);
    if (p.PolyPointCount == 1) {
        // A one-point line is drawn from the point to itself.
        p.WmfPoints.resize(3);
        p.WmfPoints[2] = p.WmfPoints[1];
        p.PolyPointCount = 2;
    }
    if (p.MetafilePen != 0 && !dc.DeleteObject(p.MetafilePen))
        ShowApiError("DeleteObject(1) error in PrintLineBrkDisk");
    p.MetafilePen = dc.CreatePen(PenStyle::Solid, p.WmfPolyWidth, static_cast<Rgb>(p.WmfPolyColor));
    if (p.MetafilePen == 0) ShowApiError("CreatePen(1) error in PrintLineBrkDisk");
    else kept = dc.SelectObject(p.MetafilePen);
    // A line whose points all lay beyond the visibility limit has nothing to draw.
    if (p.PolyPointCount > 0) {
        if (p.WmfPoints.size() <= static_cast<size_t>(p.PolyPointCount)) Raise(kSubscriptOutOfRange);
        if (!dc.Polyline(p.WmfPoints.data() + 1, p.PolyPointCount))
            ShowApiError("Polyline(1) error in PrintLineBrkDisk");
    }
    ReleaseMetafilePen(dc, p, kept, 2);
    kept = 0;
    p.WmfPoints.assign(2, DevPoint{});
}

// How far the map's points, and the point symbols drawn on them, reach in a
// file space: the map's box in file units widened by the largest symbol
// radius of the files drawn with symbols (2 for dots and the graticule's
// points).
struct FileReach {
    double xLow, xHigh, yLow, yHigh;
};

FileReach MapReach(const OutFileExtent& extent, int32_t drawW, int32_t drawH) {
    const DesignState& d = Design();
    double scale = 0;
    int16_t offsetX = 0, offsetY = 0;
    FitFileSpace(extent, drawW, drawH, {scale, offsetX, offsetY});
    double radius = 2;
    const int files = std::min<int>(d.NumInputFiles, d.MaxInputFile());
    for (int file = 1; file <= files; ++file) {
        const int16_t type = d.InputFileSymbolType(file);
        if (type <= SymDot || type > SymCircleFilled) continue;
        for (int row = 1; row <= d.MaxGeoFeature(); ++row)
            if (d.FeatureSelected(row, file))
                radius = std::max(
                    radius, std::nearbyint(CheckedDiv(double(d.FeatureSymbolRadius(row, file)) * extent.x, drawW)));
    }
    // The writers round a point to whole units, then add the radius.
    return {offsetX - radius, std::nearbyint((d.MapXMax - d.MapXMin) * scale + offsetX) + radius, offsetY - radius,
            std::nearbyint((d.MapYMax - d.MapYMin) * scale + offsetY) + radius};
}

}  // namespace

bool ExportFitsFileSpace(VectorExport kind) {
    const DesignState& d = Design();
    const PlotState& p = Plot();
    bool wide = false, tall = false;
    try {
        const Host& window = MainWindow();
        const OutFileExtent extent = FileExtentOfArea(window.ScaleWidth(), window.ScaleHeight());
        if (kind == VectorExport::Dxf) {
            // A DXF file holds its extents as text; only its points are
            // 16-bit, and they lie on the map. Text is 32-bit.
            try {
                const FileReach reach = MapReach(extent, ToInt32(window.ScaleWidth() - d.TwipsPerPixelX),
                                                 ToInt32(window.ScaleHeight() - d.TwipsPerPixelY));
                wide = reach.xHigh > INT16_MAX || reach.xLow < INT16_MIN;
                tall = reach.yHigh > INT16_MAX || reach.yLow < INT16_MIN;
            } catch (const RuntimeError& e) {
                // The map's offset passes 16 bits, so the map does too.
                if (std::string_view(e.what()) != kOverflow) throw;
                wide = extent.x > INT16_MAX;
                tall = extent.y > INT16_MAX;
            }
        } else {
            // The CGM picture reaches the extent plus one margin; the WMF
            // window extent holds the extent plus both.
            const int margins = kind == VectorExport::Wmf ? 2 : 1;
            wide = int64_t{extent.x} + int64_t{margins} * p.OutMarginX > INT16_MAX;
            tall = int64_t{extent.y} + int64_t{margins} * p.OutMarginY > INT16_MAX;
        }
    } catch (const RuntimeError&) {
        return true;
    }
    if (!wide && !tall) return true;
    const char* format = kind == VectorExport::Cgm ? "CGM" : kind == VectorExport::Dxf ? "DXF" : "WMF";
    const char* larger = wide && tall ? "larger" : wide ? "wider" : "taller";
    MsgBox(std::string("The map cannot be saved as a ") + format + " file from a window " + larger +
               " than the screen: its coordinates would pass 32767, the largest the file can hold.\rNothing was "
               "written.\r\rMake the window no " +
               larger + " than the screen, or maximise it, and save again.",
           std::string("Save as ") + format, MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

AsciiLine FormatAsciiLine(double x, double y) {
    AsciiLine line;
    char* out = line.text.data();
    char* const end = out + line.text.size();
    out = AppendFixed(out, end, x, 1);
    *out++ = ' ';
    *out++ = ' ';
    out = AppendFixed(out, end, y, 2);
    line.size = static_cast<size_t>(out - line.text.data());
    return line;
}

void ScaleXY() {
    const DesignState& d = Design();
    PlotState& p = Plot();
    try {
        if (p.OutAscii) {
            ++p.PolyPointCount;
            RunFiles& files = Files();
            // The failure of this file has been reported once already.
            if (files.OutputFailed()) return;
            const AsciiLine line =
                FormatAsciiLine((d.ProjOutX - d.MapXMin) * p.AsciiScale, (d.ProjOutY - d.MapYMin) * p.AsciiScale);
            files.WriteLine(line.View());
        } else if (p.OutCgm) {
            CgmWrite();
        } else if (p.OutDxf) {
            DxfWrite();
        } else if (p.OutWmf) {
            WmfWrite();
        }
    } catch (const RuntimeError& e) {
        ShowProcError("ScaleXY", e.what());
    }
}

void PrintLineBrkDisk() {
    DesignState& d = Design();
    PlotState& p = Plot();
    GdiObject kept = 0;
    try {
        if (p.OutCgm) {
            CgmPolylineEnd();
        } else if (p.OutDxf) {
            if (p.PlotMode == SymLine && !p.DxfNoPolyline) DxfPolylineTerminate();
        } else if (p.OutWmf) {
            DrawWmfPolyline(p, kept);
        } else if (p.OutAscii) {
            // The projected point whose output is (5, 5): the pen-up marker.
            d.ProjOutX = CheckedDiv(5, p.AsciiScale) + d.MapXMin;
            d.ProjOutY = CheckedDiv(5, p.AsciiScale) + d.MapYMin;
            ScaleXY();
            p.PolyPointCount = 0;
            return;
        } else {
            return;
        }
        p.NewPolyline = true;
        p.PolyPointCount = 0;
    } catch (const RuntimeError& e) {
        ShowProcError("PrintLineBrkDisk", e.what());
        if (p.OutWmf && p.MetafileDC != nullptr) ReleaseMetafilePen(*p.MetafileDC, p, kept, 3);
    }
}

void PrintFileHeader() {
    const DesignState& d = Design();
    PlotState& p = Plot();
    if (!d.FirstPass) return;
    try {
        if (p.OutCgm) {
            CgmHeader();
        } else if (p.OutDxf) {
            DxfHeader();
        } else if (p.OutWmf) {
            p.CurOutFile = p.WmfFileName;
            p.SymbolRadiusOut = 2;
        }
    } catch (const RuntimeError& e) {
        Design().PlotStopText = "GridDiskError";
        ShowProcError("PrintFileHeader", e.what());
    }
}

}  // namespace tlrx
