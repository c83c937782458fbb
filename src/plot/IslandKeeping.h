#pragma once
// Keeping tiny islands when points are thinned. A line whose points all land
// on one device point draws as a line from that point back to itself, which
// a pen wider than a pixel (every printer's) draws as nothing; drawn with
// every point, an island smaller than a pixel still prints wherever its
// points round to two pixels. So, while the line drawn so far lies on one
// device point, the points the thinning holds back are kept here, and of
// them the one whose device point lies farthest from the line's first:
//
// - a line that ends at a point held back ends at that farthest point in
//   place of its last (the two lie within a pixel), so keeping adds no
//   point to the page;
// - a point that is drawn while the line still lies on its one device
//   point does not forget the farther ones kept before it: when the line
//   ends on that device point all the same, it reaches the farthest seen,
//   the only way the page gains a point, and only for a line that would
//   print nothing.
//
// Kept points are placed without projecting each: their box around the
// point drawn last, by the thinning's own bound on how far a step moves a
// point, settles most lines; else the map's slope at that point places the
// box or the points, but not across the equator, where a map may bend
// (Robinson's formulas take the latitude's size). One or two points are
// projected.
//
// Latitudes and frame longitudes in arc-seconds; map points in Earth
// radii; nothing is allocated per point.

#include <cstdint>

#include "core/projections/ProjectionKernel.h"
#include "plot/DeviceLayer.h"
#include "plot/PlotState.h"

namespace tlrx {

// Keeping tiny islands on the printer (and with pens wider than a pixel),
// on unless turned off (timing what it costs).
void SetIslandKeeping(bool on);

class IslandKeeping {
public:
    IslandKeeping(const DesignState& d, const PlotState& p) : d_(d), p_(p) {}

    // The map the points are placed on, for the points to come: the
    // projection's set-up and functions (forward null: nothing is kept), and
    // the thinning's largest steps, stepLat and stepLon seconds of arc, each
    // of which moves a point by at most stepPixels device pixels. Forgets
    // what was kept.
    void Plan(const ProjectionSetup& setup, ForwardFn forward, PlaceFn place, bool azimuthal, int32_t stepLat,
              int32_t stepLon, double stepPixels);

    // Whether a point held back now is to be kept: keeping is on, the pen is
    // a printer's or wider than a pixel (a line of one pixel's pen keeps its
    // dot however short it is), and the line lies on one device point.
    bool Wanted() const { return keeping_ && p_.LineOnePoint && (p_.Printing || p_.PenWidth > 1); }

    // Keeps a point held back since the point drawn last.
    void Keep(int32_t lat, int32_t lon) {
        if (keptCount_ == kKept || drawnCount_ == 0) return KeepWhenFull(lat, lon);
        keptLat_[keptCount_] = lat;
        keptLon_[keptCount_] = lon;
        ++keptCount_;
    }

    // The line's point drawn last, which the device has just drawn: (lat,
    // lon) and its map point (x, y). While the line still lies on one
    // device point, the points kept before it stay for the line's end;
    // else all kept is forgotten. The pipeline calls Farthest or Clear
    // wherever a line ends, so a line starts with nothing kept.
    void Drawn(int32_t lat, int32_t lon, double x, double y) {
        if (Wanted()) NoteDrawn(lat, lon, x, y);
        else if (drawnCount_ != 0) Clear();
    }

    // The line is to end at its last point held back: where it ends
    // instead, the point kept since the point drawn last whose device point
    // lies farthest from the line's first, when one lies apart from it.
    // False when the last point held back stays. What was kept since the
    // point drawn last is forgotten.
    bool EndInstead(int32_t& lat, int32_t& lon);

    // The line ends: the point kept before one of its points drawn whose
    // device point lies farthest from the line's first, when the line still
    // lies on its one device point and one lies apart; the line then
    // reaches it. Forgets all that was kept.
    bool Farthest(int32_t& lat, int32_t& lon);

    // Forgets all that was kept.
    void Clear();

private:
    struct Box {
        int32_t south = 0, north = 0, west = 0, east = 0;
    };
    struct Far {
        int64_t reach = 0;  // squared device pixels from the line's first point; 0: none apart from it
        int32_t lat = 0, lon = 0;
    };
    // A point of the line drawn on its one device point, and the first of
    // the points kept after it.
    struct Drawing {
        int32_t lat = 0, lon = 0;
        double x = 0, y = 0;
        int32_t firstKept = 0;
    };
    void KeepWhenFull(int32_t lat, int32_t lon);
    void NoteDrawn(int32_t lat, int32_t lon, double x, double y);
    void LookAtEarlier();
    void LookAt(int32_t drawing, Far& far);
    Box BoxOfKept(const Drawing& from, int32_t first, int32_t end) const;
    bool OnDrawnPixel(const Drawing& from, const Box& box, const DeviceTwips& at, bool bySlope);
    bool Project(int32_t lat, int32_t lon, double& x, double& y) const;
    void TakeSlope(const Drawing& from, const DeviceTwips& at);

    const DesignState& d_;
    const PlotState& p_;
    bool keeping_ = false;  // island keeping was on when the map was planned
    const ProjectionSetup* setup_ = nullptr;
    ForwardFn forward_ = nullptr;
    PlaceFn place_ = nullptr;
    bool azimuthal_ = false;
    int32_t stepLat_ = 0, stepLon_ = 0;
    double stepPixels_ = 0;

    // While the line lies on one device point: its points drawn, up to
    // kKept of them, and the points held back after each, up to kKept in
    // all. They are looked at only when the line ends there, or when either
    // list is full; most lines leave their first device point, and then
    // nothing kept is looked at.
    static constexpr int kKept = 32;
    int32_t drawnCount_ = 0;
    Drawing drawn_[kKept];
    int32_t keptCount_ = 0;
    int32_t keptLat_[kKept] = {}, keptLon_[kKept] = {};
    Far far_;      // of those looked at, held back after the point drawn last
    Far lineFar_;  // of those looked at, held back before it
    // The map's slope on the device at the point drawn whose kept points
    // are being looked at.
    struct Slope {
        bool taken = false, known = false;
        double xLat = 0, yLat = 0, xLon = 0, yLon = 0;
    } slope_;
};

}  // namespace tlrx
