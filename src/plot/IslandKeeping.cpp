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
    keeping_ = islandKeeping;
    Clear();
}

// Keeps a point when a list is full: the points kept after points drawn
// before the last are looked at, and when those after the last fill the
// list, those too. Nothing is kept before a point drawn.
void IslandKeeping::KeepWhenFull(int32_t lat, int32_t lon) {
    if (drawnCount_ == 0) return;
    LookAtEarlier();
    if (keptCount_ == kKept) {
        LookAt(0, far_);
        keptCount_ = 0;
    }
    Keep(lat, lon);
}

void IslandKeeping::NoteDrawn(int32_t lat, int32_t lon, double x, double y) {
    if (far_.reach > lineFar_.reach) lineFar_ = far_;
    far_ = {};
    if (drawnCount_ == kKept) LookAtEarlier();
    drawn_[drawnCount_++] = {lat, lon, x, y, keptCount_};
}

bool IslandKeeping::EndInstead(int32_t& lat, int32_t& lon) {
    Far far = far_;
    far_ = {};
    if (drawnCount_ == 0 || !p_.LineOnePoint) return false;
    LookAt(drawnCount_ - 1, far);
    keptCount_ = drawn_[drawnCount_ - 1].firstKept;
    if (far.reach == 0) return false;
    lat = far.lat;
    lon = far.lon;
    return true;
}

bool IslandKeeping::Farthest(int32_t& lat, int32_t& lon) {
    Far far = far_.reach > lineFar_.reach ? far_ : lineFar_;
    const bool onePoint = p_.LineOnePoint;
    if (onePoint)
        for (int32_t i = 0; i < drawnCount_; ++i) LookAt(i, far);
    Clear();
    if (far.reach == 0 || !onePoint) return false;
    lat = far.lat;
    lon = far.lon;
    return true;
}

void IslandKeeping::Clear() {
    drawnCount_ = 0;
    keptCount_ = 0;
    far_ = {};
    lineFar_ = {};
}

// Looks at the points kept after each point drawn but the last, which with
// its kept points then comes first in the lists.
void IslandKeeping::LookAtEarlier() {
    if (drawnCount_ == 0) return;
    for (int32_t i = 0; i + 1 < drawnCount_; ++i) LookAt(i, lineFar_);
    Drawing& last = drawn_[drawnCount_ - 1];
    const int32_t first = last.firstKept;
    std::copy(keptLat_ + first, keptLat_ + keptCount_, keptLat_);
    std::copy(keptLon_ + first, keptLon_ + keptCount_, keptLon_);
    keptCount_ -= first;
    last.firstKept = 0;
    drawn_[0] = last;
    drawnCount_ = 1;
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
void IslandKeeping::TakeSlope(const Drawing& from, const DeviceTwips& at) {
    constexpr int32_t kSlopeStep = 60;  // seconds of arc
    slope_.taken = true;
    double xn = 0, yn = 0, xe = 0, ye = 0;
    slope_.known = stepLat_ <= kSlopeStep && stepLon_ <= kSlopeStep && Project(from.lat + 1, from.lon, xn, yn) &&
                   Project(from.lat, from.lon + 1, xe, ye);
    if (!slope_.known) return;
    const DeviceTwips north = MapPointTwips(d_, p_, xn, yn), east = MapPointTwips(d_, p_, xe, ye);
    slope_.xLat = north.x - at.x;
    slope_.yLat = north.y - at.y;
    slope_.xLon = east.x - at.x;
    slope_.yLon = east.y - at.y;
}

// The box of the points kept from first to end, in seconds of arc from the
// point drawn before them, which it holds.
IslandKeeping::Box IslandKeeping::BoxOfKept(const Drawing& from, int32_t first, int32_t end) const {
    Box box;
    for (int32_t i = first; i < end; ++i) {
        const int32_t dLat = keptLat_[i] - from.lat, dLon = keptLon_[i] - from.lon;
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
bool IslandKeeping::OnDrawnPixel(const Drawing& from, const Box& box, const DeviceTwips& at, bool bySlope) {
    const float tx = p_.DevTwipsPerPixelX, ty = p_.DevTwipsPerPixelY;
    const double x = at.x / tx, y = at.y / ty;  // in device pixels
    const double reach = stepPixels_ * (double(std::max(box.north, -box.south)) / stepLat_ +
                                        double(std::max(box.east, -box.west)) / stepLon_);
    if (OnOnePixel(x, x - reach, x + reach, 1e-6) && OnOnePixel(y, y - reach, y + reach, 1e-6)) return true;
    if (!bySlope) return false;
    if (!slope_.taken) TakeSlope(from, at);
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

// Notes in far, of the points kept after the point drawn given, the one
// whose device point lies farthest from the line's first, when it lies
// farther than far. One or two points are projected, more are placed by the
// map's slope, but across the equator. A point that does not project is
// passed over: drawn, it would break the line.
void IslandKeeping::LookAt(int32_t drawing, Far& far) {
    const Drawing& from = drawn_[drawing];
    const int32_t first = from.firstKept, end = drawing + 1 < drawnCount_ ? drawn_[drawing + 1].firstKept : keptCount_;
    const int32_t count = end - first;
    if (count == 0 || forward_ == nullptr || !p_.GeographicInput) return;
    slope_.taken = false;
    const Box box = BoxOfKept(from, first, end);
    const bool smooth = !(from.lat + box.south < 0 && from.lat + box.north > 0);
    const DeviceTwips at = MapPointTwips(d_, p_, from.x, from.y);
    if (OnDrawnPixel(from, box, at, smooth && count > 2)) return;
    const bool bySlope = smooth && slope_.taken && slope_.known;
    DeviceRounding rounding;
    rounding.Follow(p_);
    for (int32_t i = first; i < end; ++i) {
        DeviceTwips t;
        if (bySlope) {
            const double dLat = keptLat_[i] - from.lat, dLon = keptLon_[i] - from.lon;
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
        if (dx * dx + dy * dy > far.reach) {
            far.reach = dx * dx + dy * dy;
            far.lat = keptLat_[i];
            far.lon = keptLon_[i];
        }
    }
}

}  // namespace tlrx
