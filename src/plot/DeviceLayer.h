#pragma once
// The device layer: the projected point on the window or the printer page.

#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/Surface.h"
#include "plot/Scaling.h"

namespace tlrx {

struct DesignState;
struct PlotState;

// The device of a drawing pass: DrawDC becomes the main window's drawing
// area, or PrinterDC while Printing, and DevTwipsPerPixelX/Y that device's
// twips per pixel. Raises "Invalid procedure call or argument" when printing
// without a printer surface.
void ChooseDrawDevice();

// Creates DrawPen of PenWidth screen pixels in CurColor and selects it,
// keeping the object it replaces in OldPen. A printed line keeps its share
// of the map width when LineWidthScaling is on. A failed creation shows
// "CreatePen(<site>) error in <procedure>" and selects nothing.
void CreateDrawPen(PenStyle style, std::string_view procedure, int site);

// Selects OldPen back and deletes DrawPen; both become 0. A failed deletion
// shows "DeleteObject(<site>) error in <procedure>".
void ReleaseDrawPen(std::string_view procedure, int site);

// Draws the point (ProjOutX, ProjOutY) on DrawDC as PlotMode asks: the next
// vertex of a polyline (1), a pixel (2) or a point symbol (3 to 12) of
// SymbolHalfW x SymbolHalfH twips in CurColor. A vertex with PlotStatus 1 or
// SegmentState 3 starts a new line (SegmentState becomes 0). While Printing
// the printed map's place on the page is added. Failing drawing calls show
// their box and drawing goes on.
void PrintToScreen();

// PrintToScreen with the design and run state given, for the per-point paths.
void PrintToScreen(const DesignState& d, PlotState& p);

// The device pixel PrintToScreen draws the projected point (ProjOutX,
// ProjOutY) at, on the printer from the corner of its printable area.
// Raises Overflow beyond 16 bits.
void DevicePixel(const DesignState& d, const PlotState& p, int32_t& px, int32_t& py);

// DevicePixel in two steps: the map point's place on the device in twips,
// which is linear in the map point, and the pixel those twips round to.
struct DeviceTwips {
    double x = 0, y = 0;
};

DeviceTwips MapPointTwips(const DesignState& d, const PlotState& p, double x, double y);

// The rounding of device twips to DevicePixel's pixels: to whole pixels,
// and on the printer from the corner of its printable area (the map's
// offset there is a float, added to the pixel as such). Follow takes the
// device's pixel size and the layout, anew only when they change.
class DeviceRounding {
public:
    void Follow(const PlotState& p);

    // Raises Overflow beyond 16 bits.
    void Pixel(DeviceTwips t, int32_t& px, int32_t& py) const {
        px = toPixelX_(t.x);
        py = toPixelY_(t.y);
        if (printing_) {
            px = ToInt32(px + offsetX_);
            py = ToInt32(py + offsetY_);
        }
    }

private:
    PixelScale toPixelX_, toPixelY_;
    bool printing_ = false;
    float offsetX_ = 0, offsetY_ = 0;
    struct OffsetInputs {
        float mapLeft = NAN, minLeft = NAN, mapTop = NAN, minTop = NAN, twipsX = NAN, twipsY = NAN;
        int16_t units = 0;
        bool operator==(const OffsetInputs&) const = default;
    } offsetInputs_;
};

}  // namespace tlrx
