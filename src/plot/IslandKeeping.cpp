#include "plot/IslandKeeping.h"

#include <algorithm>

#include "core/DesignState.h"
#include "core/Errors.h"
#include "core/projections/Azimuthal.h"
#include "plot/PlotState.h"

namespace tlrx {

namespace {

bool islandKeeping = true;

// Whether device pixels from lo to hi, before rounding, round to the pixel
// that at rounds to, with a margin.
bool OnOnePixel(double at, double lo, double hi, double margin) {
    const double pixel = std::nearbyint(at);
    return lo - margin > pixel - 0.5 && hi + margin < pixel + 0.5;
}

}  // namespace

void SetIslandKeeping(bool on) { islandKeeping = on; }

void IslandKeeping::Plan(const ProjectionSetup& setup, ForwardFn forward, PlaceFn place, bool azimuthal,
                         int32_t stepLat, int32_t stepLon, double stepPixels) {
    setup_ = &setup;
    forward_ = forward;
    place_ = place;
    azimuthal_ = azimuthal;
    stepLat_ = stepLat;
    stepLon_ = stepLon;
    stepPixels_ = stepPixels;
    Clear();
}

// A line of one pixel's pen keeps its dot however short it is: only a wider
// pen (every printer's) needs the farthest point of a tiny island.
bool IslandKeeping::Wanted() const { return p_.LineOnePoint && islandKeeping && (p_.Printing || p_.PenWidth > 1); }

void IslandKeeping::Keep(int32_t lat, int32_t lon) {
    if (keptCount_ == kKept) LookAtKept();
    keptLat_[keptCount_] = lat;
    keptLon_[keptCount_] = lon;
    ++keptCount_;
}

void IslandKeeping::Drawn(int32_t lat, int32_t lon, double x, double y) {
    if (p_.LineOnePoint) {
        // Still on the line's one device point: what lies farther is kept
        // for the line's end.
        LookAtKept();
        if (far_.reach > lineFar_.reach) lineFar_ = far_;
    } else {
        keptCount_ = 0;
        lineFar_ = {};
    }
    far_ = {};
    slope_.taken = false;
    drawnLat_ = lat;
    drawnLon_ = lon;
    drawnX_ = x;
    drawnY_ = y;
}

bool IslandKeeping::EndInstead(int32_t& lat, int32_t& lon) {
    if (p_.LineOnePoint) LookAtKept();
    const Far far = far_;
    keptCount_ = 0;
    far_ = {};
    slope_.taken = false;
    if (far.reach == 0 || !p_.LineOnePoint) return false;
    lat = far.lat;
    lon = far.lon;
    return true;
}

bool IslandKeeping::Farthest(int32_t& lat, int32_t& lon) {
    if (p_.LineOnePoint) LookAtKept();
    const Far far = far_.reach > lineFar_.reach ? far_ : lineFar_;
    Clear();
    if (far.reach == 0 || !p_.LineOnePoint) return false;
    lat = far.lat;
    lon = far.lon;
    return true;
}

void IslandKeeping::Clear() {
    keptCount_ = 0;
    far_ = {};
    lineFar_ = {};
    slope_.taken = false;
}

// The map point of a kept point, as the drawing projects it: false where it
// does not project.
bool IslandKeeping::Project(int32_t lat, int32_t lon, double& x, double& y) const {
    ProjectedPoint r;
    if (azimuthal_) {
        const AzimuthalPoint place = AzimuthalPlace(*setup_, lat / 3600.0, lon / 3600.0);
        if (!AzimuthalVisible(*setup_, place)) return false;
        r = place_(*setup_, place);
    } else {
        r = forward_(*setup_, lat / 3600.0, lon / 3600.0);
    }
    x = r.x;
    y = r.y;
    return r.status == PointStatus::Projected;
}

// The map's slope on the device at the point drawn last (at, in device
// twips), in twips per second of arc of latitude and of longitude. The
// points kept lie within a quarter pixel of that point; where the
// thinning's steps are at most a minute of arc, the map departs from its
// slope there by 1e-5 of a pixel or so (a few in 1e-4 where it bends
// sharpest), far below the rounding to pixels, so two projections place an
// island of any number of points.
// Not taken on maps so small that a step is longer, or where one of the two
// does not project: the points are projected then.
void IslandKeeping::TakeSlope(const DeviceTwips& at) {
    constexpr int32_t kSlopeStep = 60;  // seconds of arc
    slope_.taken = true;
    double xn = 0, yn = 0, xe = 0, ye = 0;
    slope_.known = stepLat_ <= kSlopeStep && stepLon_ <= kSlopeStep && Project(drawnLat_ + 1, drawnLon_, xn, yn) &&
                   Project(drawnLat_, drawnLon_ + 1, xe, ye);
    if (!slope_.known) return;
    const DeviceTwips north = MapPointTwips(d_, p_, xn, yn), east = MapPointTwips(d_, p_, xe, ye);
    slope_.xLat = north.x - at.x;
    slope_.yLat = north.y - at.y;
    slope_.xLon = east.x - at.x;
    slope_.yLon = east.y - at.y;
}

// The box of the first count points kept, in seconds of arc from the point
// drawn last, which it holds.
IslandKeeping::Box IslandKeeping::BoxOfKept(int32_t count) const {
    Box box;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t dLat = keptLat_[i] - drawnLat_, dLon = keptLon_[i] - drawnLon_;
        box.south = std::min(box.south, dLat);
        box.north = std::max(box.north, dLat);
        box.west = std::min(box.west, dLon);
        box.east = std::max(box.east, dLon);
    }
    return box;
}

// Whether the points kept in box land on the pixel of the point drawn last,
// whose device twips are at, known without placing each: the box bounds
// their device points. The thinning's own bound needs no projection and
// settles most lines that end on one pixel (islets far smaller than one).
// Else, bySlope, the map's slope places the box's corners, with a margin of
// 1e-3 pixel. Where the points leave that pixel or may, false.
bool IslandKeeping::OnDrawnPixel(const Box& box, const DeviceTwips& at, bool bySlope) {
    const float tx = p_.DevTwipsPerPixelX, ty = p_.DevTwipsPerPixelY;
    const double x = at.x / tx, y = at.y / ty;  // in device pixels
    const double reach = stepPixels_ * (double(std::max(box.north, -box.south)) / stepLat_ +
                                        double(std::max(box.east, -box.west)) / stepLon_);
    if (OnOnePixel(x, x - reach, x + reach, 1e-6) && OnOnePixel(y, y - reach, y + reach, 1e-6)) return true;
    if (!bySlope) return false;
    if (!slope_.taken) TakeSlope(at);
    if (!slope_.known) return false;
    const auto low = [](double slope, int32_t from, int32_t to) { return std::min(slope * from, slope * to); };
    const auto high = [](double slope, int32_t from, int32_t to) { return std::max(slope * from, slope * to); };
    constexpr double kMargin = 1e-3;
    const Slope& s = slope_;
    const Box& b = box;
    return OnOnePixel(x, x + (low(s.xLat, b.south, b.north) + low(s.xLon, b.west, b.east)) / tx,
                      x + (high(s.xLat, b.south, b.north) + high(s.xLon, b.west, b.east)) / tx, kMargin) &&
           OnOnePixel(y, y + (low(s.yLat, b.south, b.north) + low(s.yLon, b.west, b.east)) / ty,
                      y + (high(s.yLat, b.south, b.north) + high(s.yLon, b.west, b.east)) / ty, kMargin);
}

// Notes, of the points kept, the one whose device point lies farthest from
// the line's first; the list is then empty. One or two points are
// projected, more are placed by the map's slope, but across the equator. A
// point that does not project is passed over: drawn, it would break the
// line.
void IslandKeeping::LookAtKept() {
    const int32_t count = forward_ != nullptr && p_.GeographicInput ? keptCount_ : 0;
    keptCount_ = 0;
    if (count == 0) return;
    const Box box = BoxOfKept(count);
    const bool smooth = !(drawnLat_ + box.south < 0 && drawnLat_ + box.north > 0);
    const DeviceTwips at = MapPointTwips(d_, p_, drawnX_, drawnY_);
    if (OnDrawnPixel(box, at, smooth && count > 2)) return;
    const bool bySlope = smooth && slope_.taken && slope_.known;
    DeviceRounding rounding;
    rounding.Follow(p_);
    for (int32_t i = 0; i < count; ++i) {
        DeviceTwips t;
        if (bySlope) {
            const double dLat = keptLat_[i] - drawnLat_, dLon = keptLon_[i] - drawnLon_;
            t.x = at.x + dLat * slope_.xLat + dLon * slope_.xLon;
            t.y = at.y + dLat * slope_.yLat + dLon * slope_.yLon;
        } else {
            double x = 0, y = 0;
            if (!Project(keptLat_[i], keptLon_[i], x, y)) continue;
            t = MapPointTwips(d_, p_, x, y);
        }
        int32_t px = 0, py = 0;
        try {
            rounding.Pixel(t, px, py);
        } catch (const RuntimeError&) {
            continue;
        }
        const int64_t dx = int64_t{px} - p_.LineStartX, dy = int64_t{py} - p_.LineStartY;
        if (dx * dx + dy * dy > far_.reach) {
            far_.reach = dx * dx + dy * dy;
            far_.lat = keptLat_[i];
            far_.lon = keptLon_[i];
        }
    }
}

}  // namespace tlrx
