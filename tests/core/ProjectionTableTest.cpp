/*
 * Checks the projection table against a fixed list of menu entries: their order, codes, names,
 * families, counts of standard parallels and azimuthal flag. Codes that fall between or outside
 * the entries get the neutral answer from every lookup. Of the table's entries, only the Azimuthal
 * Equidistant and Azimuthal Equal-Area report showing the whole sphere, and points close to the
 * antipode land on their kernel's wholeSphereRadius. Each entry's kernel is the one KernelOf
 * returns for its code, with all its required function members set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/ProjectionTable.h"

namespace tlrx {
namespace {

TEST(ProjectionTableTest, EveryMenuProjectionHasItsNameFamilyAndStandardParallels) {
    using enum ProjFamily;
    // One expected menu entry; rows are compared by index, so their order must match the order of
    // Projections().
    struct Row {
        int16_t code;
        const char* name;
        ProjFamily family;
        int stdParallels;
    };
    const Row expected[] = {
        {1, "Mercator", Cylindrical, 0},
        {2, "Equirectangular", Cylindrical, 1},
        {40, "Cylindrical Equal-Area", Cylindrical, 1},
        {12, "Hammer Equal-Area", World, 0},
        {41, "Mollweide Equal-Area", World, 0},
        {42, "Interrupted Mollweide Equal-Area", World, 0},
        {16, "Robinson", World, 0},
        {6, "Equidistant Conic", Conic, 2},
        {7, "Conformal Conic", Conic, 2},
        {8, "Albers Equal-Area", Conic, 2},
        {26, "Gnomonic Azimuthal", Azimuthal, 0},
        {27, "Stereographic Azimuthal", Azimuthal, 0},
        {28, "Orthographic Azimuthal", Azimuthal, 0},
        {29, "Vertical Perspective Azimuthal", Azimuthal, 0},
        {30, "Azimuthal Equidistant", Azimuthal, 0},
        {31, "Azimuthal Equal-Area", Azimuthal, 0},
        {17, "UTM", Utm, 0},
    };
    // Asserted first so that a longer list stops the test before Projections()[i] is indexed past
    // its end.
    ASSERT_EQ(Projections().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Row& r = expected[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Projections()[i].code, r.code);
        EXPECT_EQ(Projections()[i].name, r.name);
        EXPECT_EQ(FamilyOf(r.code), r.family);
        EXPECT_EQ(StdParallelCount(r.code), r.stdParallels);
        // Ties the azimuthal flag to the family: true here only for codes 26 to 31.
        EXPECT_EQ(IsAzimuthal(r.code), r.family == Azimuthal);
    }
}

TEST(ProjectionTableTest, CodesBetweenTheProjectionsAreNone) {
    // Values below the lowest code, gaps between entries (3, 25), one past the last azimuthal code
    // (32) and ProjCodeBound itself; none is a code in the first test's list.
    for (int16_t code : {int16_t{-1}, int16_t{0}, int16_t{3}, int16_t{25}, int16_t{32}, int16_t{ProjCodeBound}}) {
        EXPECT_EQ(FindProjection(code), nullptr) << code;
        EXPECT_EQ(FamilyOf(code), ProjFamily::None) << code;
        EXPECT_EQ(StdParallelCount(code), 0) << code;
        EXPECT_FALSE(HasTrait(code, kLobes) || HasTrait(code, kViewpoint) || HasTrait(code, kPolesAtInfinity)) << code;
        EXPECT_EQ(GridDensityOf(code), GridDensity::None) << code;
        EXPECT_EQ(RangeLimitOf(code), RangeLimit::Any) << code;
        EXPECT_TRUE(BoundsDefaultsOf(code).empty()) << code;
        EXPECT_FALSE(ShowsWholeSphere(code)) << code;
    }
}

// The disc of a whole-sphere projection is where its points go as they near
// the antipode; the other projections do not show the whole sphere.
TEST(ProjectionTableTest, WholeSphereDiscIsTheAntipodesRim) {
    std::vector<int16_t> whole;
    for (const ProjectionInfo& p : Projections()) {
        if (!ShowsWholeSphere(p.code)) continue;
        SCOPED_TRACE(p.name);
        whole.push_back(p.code);
        ProjectionSetup s;
        s.code = p.code;
        s.centralMeridian = 180;  // the centre (0, 180); its antipode is frame longitude 0
        // A cosine of 1 puts the centre on the equator.
        s.azimuth.cosCentLat = 1;
        // Sits 1e-13 above -1, below the test points' cosine of distance from the centre, which
        // for 179.999 degrees is about -1 + 1.5e-10.
        s.azimuth.cosLimit = -1 + 1e-13;
        // The two longitudes lie 0.001 degrees east and west of frame longitude 0, so the antipode
        // is approached from both sides.
        for (const double lon : {1e-3, 359.999}) {
            const ProjectedPoint pt = p.kernel->forward(s, 0, lon);
            ASSERT_EQ(pt.status, PointStatus::Projected);
            EXPECT_NEAR(std::hypot(pt.x, pt.y), p.kernel->wholeSphereRadius, 1e-4);
        }
    }
    // Collected in table order, so this also fixes which two projections show the whole sphere and
    // in what order.
    EXPECT_EQ(whole, (std::vector<int16_t>{ProjAzEquidistant, ProjAzEqualArea}));
}

TEST(ProjectionTableTest, EveryProjectionHasItsKernelAndNoOtherCode) {
    for (const ProjectionInfo& p : Projections()) {
        SCOPED_TRACE(p.name);
        const ProjectionKernel* k = KernelOf(p.code);
        ASSERT_EQ(k, p.kernel);
        // The pointer check comes first; this one stops the test before k is dereferenced when
        // both pointers are null.
        ASSERT_TRUE(k);
        EXPECT_TRUE(k->prepare && k->setup && k->forward && k->select);
        // Only the interrupted Mollweide has no scale errors, and so no note.
        EXPECT_EQ(!k->scale, p.code == ProjInterruptedMollweide);
        EXPECT_EQ(k->noteFirst.empty(), p.code == ProjInterruptedMollweide);
    }
    // 32767 is the largest int16_t, far past every code.
    for (int16_t code : {int16_t{0}, int16_t{3}, int16_t{32}, int16_t{ProjCodeBound}, int16_t{-1}, int16_t{32767}})
        EXPECT_EQ(KernelOf(code), nullptr) << code;
}

}  // namespace
}  // namespace tlrx
