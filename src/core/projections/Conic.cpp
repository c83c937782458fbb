/*
 * Sets up and runs three conic projections on the unit sphere: equidistant, conformal and Albers
 * equal-area. Each prepare step derives the cone constants (n, then G, F or C, then rho0) from the
 * two standard parallels and the centre latitude into DesignState, checks n and rho0, and then
 * computes the extent. Setup copies those constants into a ProjectionSetup. Each Point formula
 * turns a latitude into a cone radius rho and hands it to ConePoint, which unrolls the cone round
 * its apex; the pure forward functions and ProjectSelect's step share these formulas. The scale
 * functions work from the standard parallels directly rather than from the set-up.
 */
#include "core/projections/Conic.h"

#include <cmath>

#include "core/DesignState.h"
#include "core/Errors.h"
#include "core/projections/Extent.h"
#include "core/projections/KernelMath.h"
#include "core/projections/ScaleMath.h"

namespace tlrx {

using namespace kernel;

namespace {

// The constants go in as n, G, F, C, rho0, and the formulas read them back as cone.n, g, f, c and
// rho0. A family that has no use for one of them leaves it as DesignState holds it.
ProjectionSetup Setup(const DesignState& d) {
    ProjectionSetup s = CentredSetup(d);
    s.cone = {d.ConicN, d.ConicG, d.ConicF, d.ConicC, d.ConicRho0};
    return s;
}

// ---- Set-up: the cone constants, then the extent ----

void CheckCone(const DesignState& d) {
    // Only n and rho0 are checked. A NaN from std::sqrt or std::log, or an infinity, is reported
    // as an overflow before ConicExtent runs.
    if (!std::isfinite(d.ConicN) || !std::isfinite(d.ConicRho0)) Raise(kOverflow);
}

// n = (cos S - cos N) / (N - S) in radians, and G is the apex latitude in degrees. For N = 60 and
// S = 30: n = 0.3660 / 0.5236 = 0.699 and G = (51.96 - 15) / 0.366 = 100.98. Equal parallels give
// 0 / 0, which is an overflow. Parallels at plus and minus 30 give n = 0, and the division for G
// then fails with division by zero.
void PrepareEquidistant(DesignState& d) {
    const double n = d.StdParNorth * d.DegToRad;
    const double s = d.StdParSouth * d.DegToRad;
    d.ConicN = CheckedDiv(std::cos(s) - std::cos(n), n - s);
    d.ConicG = CheckedDiv(d.StdParNorth * std::cos(s) - d.StdParSouth * std::cos(n), std::cos(s) - std::cos(n));
    d.ConicRho0 = (d.ConicG - d.CentLat) * d.DegToRad;
    CheckCone(d);
    ConicExtent(d);
}

void PrepareConformal(DesignState& d) {
    const double n = d.StdParNorth * d.DegToRad;
    const double s = d.StdParSouth * d.DegToRad;
    const double tanN = std::tan(d.PiOver4 + d.StdParNorth * d.HalfDegToRad);
    const double tanS = std::tan(d.PiOver4 + d.StdParSouth * d.HalfDegToRad);
    d.ConicN = CheckedDiv(std::log(std::cos(s) / std::cos(n)), std::log(tanN / tanS));
    d.ConicF = CheckedDiv(std::cos(s) * std::pow(tanS, d.ConicN), d.ConicN);
    d.ConicRho0 = d.ConicF / std::pow(std::tan(d.PiOver4 + d.CentLat * d.HalfDegToRad), d.ConicN);
    CheckCone(d);
    ConicExtent(d);
}

// n is the mean of the sines, so parallels symmetric about the equator give n = 0 and the division
// for rho0 fails. A negative value under the root makes std::sqrt return NaN, which CheckCone
// turns into an overflow.
void PrepareAlbers(DesignState& d) {
    const double n = d.StdParNorth * d.DegToRad;
    const double s = d.StdParSouth * d.DegToRad;
    d.ConicN = (std::sin(n) + std::sin(s)) / 2;
    d.ConicC = std::cos(s) * std::cos(s) + 2 * d.ConicN * std::sin(s);
    d.ConicRho0 = CheckedDiv(std::sqrt(d.ConicC - 2 * d.ConicN * std::sin(d.CentLat * d.DegToRad)), d.ConicN);
    CheckCone(d);
    ConicExtent(d);
}

// The point at radius rho on the cone unrolled round its apex.
template <typename Out>
PointStatus ConePoint(const ProjectionSetup& s, double lon, double rho, Out& out) {
    // theta is the longitude difference shrunk by n. At the centre latitude rho equals rho0, so
    // the centre point on the central meridian lands at (0, 0). Finite ends the point with an
    // overflow if x or y is not finite.
    const double theta = (lon - s.centralMeridian) * s.cone.n * kDegToRad;
    out.x = Finite(rho * std::sin(theta));
    out.y = Finite(s.cone.rho0 - rho * std::cos(theta));
    return PointStatus::Projected;
}

struct EquidistantPoint {
    template <typename Out>
    static PointStatus At(const ProjectionSetup& s, double lat, double lon, Out& out) {
        // The radius falls linearly with latitude, which is what keeps the meridians true. With G
        // = 100.98, latitude 30 gives rho = 70.98 degrees, or 1.2388 radians.
        return ConePoint(s, lon, (s.cone.g - lat) * kDegToRad, out);
    }
};

// The pole on the apex side is the apex; the other pole is not projectable.
struct ConformalPoint {
    template <typename Out>
    static PointStatus At(const ProjectionSetup& s, double lat, double lon, Out& out) {
        // Only an exact pole takes this branch. With n > 0 the apex is the north pole, so latitude
        // 90 gives rho = 0 and latitude -90 is refused. With n = 0, Sign gives 0 and both poles
        // are refused.
        if (std::fabs(lat) == 90) {
            if (Sign(lat) != Sign(s.cone.n)) return PointStatus::Refused;
            return ConePoint(s, lon, 0, out);
        }
        // PowOfPositive fails on a base of zero or less or on NaN, which means a latitude beyond a
        // pole. Div fails if the power comes out as zero.
        return ConePoint(s, lon, Div(s.cone.f, PowOfPositive(std::tan(kPiOver4 + lat * kHalfDegToRad), s.cone.n)), out);
    }
};

struct AlbersPoint {
    template <typename Out>
    static PointStatus At(const ProjectionSetup& s, double lat, double lon, Out& out) {
        // Sqrt fails with an invalid call where C - 2n sin(lat) is negative, and Div fails where n
        // is 0.
        return ConePoint(s, lon, Div(Sqrt(s.cone.c - 2 * s.cone.n * std::sin(lat * kDegToRad)), s.cone.n), out);
    }
};

// ---- Scale factors ----

ScaleFactors EquidistantScale(const DesignState& d, double lat, double) {
    using scale::Div;
    // h is 1 along every meridian. k = (G - lat) cos N / ((G - N) cos lat), which is 1 on both
    // parallels. With N = 60, S = 30 and G = 100.98, latitude 30 gives 35.49 / 35.49. G is
    // recomputed here, so the scale does not depend on ConicG.
    const double phi = lat * d.DegToRad;
    const double G = EquidistantConeApexLat(d);
    if (std::fabs(lat) == 90) return scale::Singular(kScaleOne, kScaleInfinite, kScaleInfinite);
    const double cosRatio = Div(std::cos(phi), std::cos(d.StdParNorth * d.DegToRad));
    const double k = Div(G - lat, (G - d.StdParNorth) * cosRatio);
    return scale::Numbers(1, k, k);
}

ScaleFactors ConformalScale(const DesignState& d, double lat, double) {
    using scale::Div;
    using scale::RealPow;
    // h comes from the latitude derivative of rho = F tan(45 + lat/2)^-n, which is proportional to
    // T^(-n-1) / cos^2(45 + lat/2). Both h and k are normalised to 1 on the northern standard
    // parallel.
    const double phi = lat * d.DegToRad;
    if (std::fabs(lat) == 90) return scale::Singular(kScaleInfinite, kScaleInfinite, kScaleInfinite);
    const double n = d.ConicN;
    const auto angle = [&](double at) { return d.PiOver4 + at * d.HalfDegToRad; };
    const auto T = [&](double at) { return std::tan(angle(at)); };
    const auto M = [&](double at) {
        const double c = std::cos(angle(at));
        return Div(RealPow(T(at), -n - 1), c * c);
    };
    const double h = Div(M(lat), M(d.StdParNorth));
    const double cosRatio = Div(std::cos(phi), std::cos(d.StdParNorth * d.DegToRad));
    const double k = Div(RealPow(T(lat), -n), RealPow(T(d.StdParNorth), -n) * cosRatio);
    return scale::Numbers(h, k, h * k);
}

ScaleFactors AlbersScale(const DesignState& d, double lat, double) {
    using scale::Div;
    // h and k are reciprocals by construction, so their product, the area, stays 1 up to rounding.
    // At a pole, fixed texts replace the numbers.
    const double phi = lat * d.DegToRad;
    if (std::fabs(lat) == 90) return scale::Singular(kScaleZero, kScaleInfinite, kScaleInfinite);
    const auto r = [&](double x) { return scale::Sqrt(d.ConicC - 2 * d.ConicN * std::sin(x)); };
    const double phi1 = d.StdParNorth * d.DegToRad;
    const double h = Div(Div(std::cos(phi), r(phi)), Div(std::cos(phi1), r(phi1)));
    const double k = Div(r(phi), r(phi1) * Div(std::cos(phi), std::cos(phi1)));
    return scale::Numbers(h, k, h * k);
}

}  // namespace

// This uses the same formula as ConicG in PrepareEquidistant, so the scale and prepareScale can
// have G without the full prepare. Equal parallels give 0 / 0, which CheckedDiv raises as an
// overflow.
double EquidistantConeApexLat(const DesignState& d) {
    const double c1 = std::cos(d.StdParNorth * d.DegToRad);
    const double c2 = std::cos(d.StdParSouth * d.DegToRad);
    return CheckedDiv(d.StdParNorth * c2 - d.StdParSouth * c1, c2 - c1);
}

// ForwardOf turns a Failure into a Failed point that carries its description. Only the conformal
// pole case can yield Refused.
ProjectedPoint EquidistantConicForward(const ProjectionSetup& s, double lat, double lon) {
    return ForwardOf<EquidistantPoint>(s, lat, lon);
}

ProjectedPoint ConformalConicForward(const ProjectionSetup& s, double lat, double lon) {
    return ForwardOf<ConformalPoint>(s, lat, lon);
}

ProjectedPoint AlbersForward(const ProjectionSetup& s, double lat, double lon) {
    return ForwardOf<AlbersPoint>(s, lat, lon);
}

// The select step writes straight into ProjOutX and ProjOutY and sets CalcError on Refused.
// prepareScale stores only the apex latitude.
const ProjectionKernel kEquidistantConicKernel = {
    .prepare = PrepareEquidistant,
    .setup = Setup,
    .forward = EquidistantConicForward,
    .select = SelectPoint<Setup, EquidistantPoint>,
    .scale = EquidistantScale,
    .noteFirst = "The scale is true along all meridians and along the two standard parallels.",
    .noteSecond = {},
    .prepareScale = [](DesignState& d) { d.ConicG = EquidistantConeApexLat(d); },
    .wholeSphereRadius = 0,
};

const ProjectionKernel kConformalConicKernel = {
    .prepare = PrepareConformal,
    .setup = Setup,
    .forward = ConformalConicForward,
    .select = SelectPoint<Setup, ConformalPoint>,
    .scale = ConformalScale,
    .noteFirst = "The scale is only true along the two standard parallels.  The scale is equal",
    .noteSecond = "in all directions at any point on the projection.",
    .prepareScale = nullptr,
    .wholeSphereRadius = 0,
};

const ProjectionKernel kAlbersKernel = {
    .prepare = PrepareAlbers,
    .setup = Setup,
    .forward = AlbersForward,
    .select = SelectPoint<Setup, AlbersPoint>,
    .scale = AlbersScale,
    .noteFirst = "The scale is true along standard parallels.  At any point, the scale along a",
    .noteSecond = "meridian is the reciprocal of the scale on the parallel through that point.",
    .prepareScale = nullptr,
    .wholeSphereRadius = 0,
};

}  // namespace tlrx
