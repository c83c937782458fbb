/*
 * Tests the UTM set-up, where CalcUtmZone reads the spheroid name and the dialog texts in UtmText
 * from the shared design state and fills in the axis, flattening, eccentricities, arc series
 * constants, centre and meridian distance M0. Meridian distances are checked against a fixture of
 * geodesic values for each spheroid. Errors show one captured message box and leave the fields
 * after the failing step as they were. Each test calls ResetDesignState first because Design() is
 * shared between tests, and ScopedScriptedMessageBox collects the boxes in its log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/AngleText.h"
#include "core/DesignState.h"
#include "core/Utm.h"
#include "core/projections/UtmPlane.h"
#include "platform/MessageBox.h"
#include "support/ScriptedMessageBox.h"

namespace tlrx {
namespace {

// One fixture line: axis in metres, inverse flattening, latitude in degrees, meridian distance in
// metres, then the spheroid name as the rest of the line.
struct GeodesicRow {
    double a, invF, lat, distance;
    std::string name;
};

// The meridian distances of utm_meridian_distance.txt (GeodSolve; the script
// beside it regenerates them).
std::vector<GeodesicRow> MeridianDistanceTable() {
    // If the file cannot be opened, the loop reads nothing and the row count assertion in the test
    // fails.
    std::ifstream in(TLRX_TEST_DATA_DIR "/fixtures/utm_meridian_distance.txt");
    std::vector<GeodesicRow> rows;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and lines starting with # are skipped.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        GeodesicRow r;
        // std::ws drops the blanks before the name, so the name itself may hold spaces, such as
        // "WGS84 1984".
        fields >> r.a >> r.invF >> r.lat >> r.distance >> std::ws;
        std::getline(fields, r.name);
        rows.push_back(r);
    }
    return rows;
}

// The series drops the terms in e^8 and beyond, about a e^8 / 13 at worst:
// 1.02 mm near latitude 70.5 on Clarke 1880 (the most flattened of the nine),
// 0.96 mm on WGS84.
constexpr double kSeriesTolerance = 0.0015;  // metres

TEST(Utm, MeridianDistanceMatchesGeodesicsOnEverySpheroid) {
    const auto rows = MeridianDistanceTable();
    // A count check, so an unreadable or cut fixture fails the test instead of passing with no
    // rows.
    ASSERT_EQ(rows.size(), 90u);
    ScopedScriptedMessageBox boxes;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name + " at " + std::to_string(r.lat));
        ResetDesignState();
        auto& d = Design();
        d.UtmSpheroidName = r.name;
        // The latitude is given as dialog text, so CalcUtmZone must parse it back exactly to the
        // fixture's degrees.
        DegMinSec(r.lat, d.UtmText[1], "LAT", 4);
        CalcUtmZone();
        EXPECT_EQ(d.UtmSemiMajorAxis, r.a);
        EXPECT_EQ(d.UtmFlattening, 1 / r.invF);
        EXPECT_EQ(d.CentLat, r.lat);
        EXPECT_NEAR(d.UtmM0, r.distance, kSeriesTolerance);
        // Odd in the latitude.
        EXPECT_DOUBLE_EQ(UtmMeridianDistance(kUtmKernel.setup(d).utm, -r.lat * d.DegToRad), -d.UtmM0);
    }
    EXPECT_TRUE(boxes.log.empty());
}

TEST(Utm, WgsSpheroidGivesTheKnownEccentricities) {
    ResetDesignState();
    auto& d = Design();
    d.UtmSpheroidName = "WGS84 1984";
    CalcUtmZone();
    // These match e^2 = f(2 - f) and e'^2 = e^2 / (1 - e^2) with f = 1 / 298.257223563.
    EXPECT_NEAR(d.UtmEccSq, 0.00669437999014, 1e-14);
    EXPECT_NEAR(d.UtmEccPrimeSq, 0.00673949674228, 1e-14);
    EXPECT_NEAR(d.UtmArcA0, 0.998324298, 1e-9);
    // At latitude 0 the meridian distance is exactly zero.
    EXPECT_EQ(UtmMeridianDistance(kUtmKernel.setup(d).utm, 0), 0);
}

TEST(Utm, DefaultTextsGiveTheDefaultZone) {
    ResetDesignState();
    ScopedScriptedMessageBox boxes;
    auto& d = Design();
    CalcUtmZone();
    // -32400 seconds is 9 degrees west (9 * 3600); west longitudes are negative.
    EXPECT_EQ(d.CentLonSec, -32400);
    EXPECT_EQ(d.CentralMeridian, -9);
    EXPECT_EQ(d.CentLon, -9);
    EXPECT_EQ(d.CentLonText, "009    00    00    W");
    EXPECT_EQ(d.CentLatSec, 0);
    EXPECT_EQ(d.CentLat, 0);
    EXPECT_EQ(d.CentLatText, "00    00    00    N");
    EXPECT_EQ(d.UtmSemiMajorAxis, 6378206.4);  // Clarke 1866
    EXPECT_EQ(d.UtmFalseEasting, 500000);
    EXPECT_EQ(d.UtmFalseNorthing, 0);
    EXPECT_EQ(d.UtmScaleFactor, 0.9996);
    EXPECT_EQ(d.UtmM0, 0);
    EXPECT_TRUE(boxes.log.empty());
}

struct CentreCase {
    const char* meridianText;
    const char* originText;
    int32_t lonSec, latSec;
    const char* lonText;  // as rewritten, dialog layout
    const char* latText;
};

TEST(Utm, CentreIsReadFromTheDialogTexts) {
    // clang-format off
    const CentreCase cases[] = {
        {"122    26    30    W", "49    00    00    N", -440790, 176400,
         "122    26    30    W", "49    00    00    N"},
        {"015    00    00    E", "33    52    30    S", 54000, -121950,
         "015    00    00    E", "33    52    30    S"},
        {"3", "4", 10800, 14400, "003    00    00    E", "04    00    00    N"},
        {"", "", 0, 0, "000    00    00    E", "00    00    00    N"},
        {"000    00    00    W", "00    00    00    S", 0, 0,  // minus zero is zero
         "000    00    00    E", "00    00    00    N"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // 122 26 30 W is 122 * 3600 + 26 * 60 + 30 = 440790 seconds, negative as it is west.
        SCOPED_TRACE(std::string(c.meridianText) + " / " + c.originText);
        ResetDesignState();
        auto& d = Design();
        d.UtmText[0] = c.meridianText;
        d.UtmText[1] = c.originText;
        CalcUtmZone();
        EXPECT_EQ(d.CentLonSec, c.lonSec);
        EXPECT_DOUBLE_EQ(d.CentralMeridian, c.lonSec / 3600.0);
        EXPECT_EQ(d.CentLon, d.CentralMeridian);
        EXPECT_EQ(d.CentLonText, c.lonText);
        EXPECT_EQ(d.CentLatSec, c.latSec);
        EXPECT_DOUBLE_EQ(d.CentLat, c.latSec / 3600.0);
        EXPECT_EQ(d.CentLatText, c.latText);
        // M0 follows the sign of the latitude of origin.
        EXPECT_EQ(d.UtmM0 < 0, c.latSec < 0);
        EXPECT_EQ(d.UtmM0 == 0, c.latSec == 0);
    }
}

TEST(Utm, UnknownSpheroidKeepsAxisAndFlatteningButRecomputesTheRest) {
    ResetDesignState();
    ScopedScriptedMessageBox boxes;
    auto& d = Design();
    CalcUtmZone();                      // Clarke 1866
    // The lower-case name matches no spheroid in the list, so the axis and flattening set next are
    // kept.
    d.UtmSpheroidName = "clarke 1866";  // names compare case-sensitively
    d.UtmSemiMajorAxis = 1000;
    d.UtmFlattening = 0;
    d.UtmText[1] = "30    00    00    N";
    CalcUtmZone();
    EXPECT_EQ(d.UtmSemiMajorAxis, 1000);
    EXPECT_EQ(d.UtmFlattening, 0);
    // With a flattening of 0 the eccentricities vanish and the series reduce to A0 = 1 with no B
    // terms.
    EXPECT_EQ(d.UtmEccSq, 0);
    EXPECT_EQ(d.UtmEccPrimeSq, 0);
    EXPECT_EQ(d.UtmArcA0, 1);
    EXPECT_EQ(d.UtmArcB1, 0);
    EXPECT_EQ(d.UtmArcB2, 0);
    EXPECT_EQ(d.UtmArcB3, 0);
    // 1000 * 30 degrees in radians is about 523.6 metres.
    EXPECT_DOUBLE_EQ(d.UtmM0, 1000 * 30 * d.DegToRad);  // on a sphere: a times the arc
    EXPECT_TRUE(boxes.log.empty());
}

struct NumberCase {
    const char* text;
    double value;
};

TEST(Utm, FalseOriginAndScaleAreLeadingNumbers) {
    // clang-format off
    const NumberCase cases[] = {
        {"0500000", 500000}, {"00000000", 0}, {"0.9996", 0.9996}, {"1.", 1},
        {".5", 0.5},         {"-200.5m", -200.5}, {"+12", 12},    {"  42", 42},
        {"1.2.3", 1.2},      {"1e5", 1},          {"12 34", 12},  {"", 0},
        {"abc", 0},          {"-", 0},            {".", 0},       {"x12", 0},
    };
    // clang-format on
    ScopedScriptedMessageBox boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ResetDesignState();
        auto& d = Design();
        // Texts 2, 3 and 4 feed the false easting, false northing and scale factor.
        for (int i = 2; i <= 4; ++i) d.UtmText[static_cast<size_t>(i)] = c.text;
        CalcUtmZone();
        EXPECT_EQ(d.UtmFalseEasting, c.value);
        EXPECT_EQ(d.UtmFalseNorthing, c.value);
        EXPECT_EQ(d.UtmScaleFactor, c.value);
    }
    EXPECT_TRUE(boxes.log.empty());
}

// A spheroid kept from a design file under a name not in the list may leave
// no second eccentricity or no meridian distance: the set-up stops with its
// box where the first of them fails and leaves it as it was.
TEST(Utm, ASpheroidWithoutFiniteConstantsShowsItsBox) {
    struct SpheroidCase {
        double a, flattening;
        const char* text;
        bool eccentricityFails;  // else the meridian distance
    };
    const SpheroidCase cases[] = {
        {6378137, 1, "Error: Division by zero", true},           // e^2 = 1
        {6378137, 1e200, "Error: Overflow", true},               // e^2 = -inf: e'^2 is no number
        {1.7e308, 1 / 298.257223563, "Error: Overflow", false},  // M0 beyond the doubles
    };
    ScopedScriptedMessageBox boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.a << " f " << c.flattening);
        ResetDesignState();
        // The box log spans the loop, so it is cleared for each case.
        boxes.log.clear();
        auto& d = Design();
        d.UtmSpheroidName = "Hayford 1909";
        d.UtmSemiMajorAxis = c.a;
        d.UtmFlattening = c.flattening;
        // At 89 degrees M0 is about a * 1.553 radians, which for a = 1.7e308 goes past the largest
        // double.
        d.UtmText[1] = "89    00    00    N";
        // Sentinels that show whether the step that sets each field was reached.
        d.UtmEccPrimeSq = -1;
        d.UtmM0 = -1;
        CalcUtmZone();
        ASSERT_EQ(boxes.log.size(), 1u);
        EXPECT_EQ(boxes.log[0].text, c.text);
        EXPECT_EQ(boxes.log[0].title, "Error in CalcUtmZone");
        EXPECT_EQ(d.UtmEccPrimeSq == -1, c.eccentricityFails);
        EXPECT_EQ(d.UtmM0, -1);
    }
}

TEST(Utm, OverflowShowsItsBoxAndKeepsWhatWasAlreadySet) {
    ResetDesignState();
    ScopedScriptedMessageBox boxes;
    auto& d = Design();
    d.UtmSpheroidName = "Airy 1830";
    d.UtmText[0] = "002    00    00    W";
    // 400 nines is about 1e400, beyond the largest double, about 1.8e308.
    d.UtmText[3] = std::string(400, '9');  // beyond any double
    d.UtmText[4] = "0.9996012717";
    d.UtmFalseNorthing = -1;
    d.UtmScaleFactor = -1;
    d.UtmM0 = -1;
    CalcUtmZone();
    ASSERT_EQ(boxes.log.size(), 1u);
    EXPECT_EQ(boxes.log[0].text, "Error: Overflow");
    EXPECT_EQ(boxes.log[0].title, "Error in CalcUtmZone");
    EXPECT_EQ(boxes.log[0].icon, MsgIcon::Exclamation);
    // Set before the failure:
    EXPECT_EQ(d.CentralMeridian, -2);
    EXPECT_EQ(d.UtmSemiMajorAxis, 6377563.396);
    EXPECT_EQ(d.UtmFalseEasting, 500000);
    // Not reached:
    EXPECT_EQ(d.UtmFalseNorthing, -1);
    EXPECT_EQ(d.UtmScaleFactor, -1);
    EXPECT_EQ(d.UtmM0, -1);

    // A vanishingly small number is zero, not an error.
    d.UtmText[3] = "0." + std::string(400, '0') + "1";
    CalcUtmZone();
    // Still one box: the second call shows none.
    EXPECT_EQ(boxes.log.size(), 1u);
    EXPECT_EQ(d.UtmFalseNorthing, 0);
    EXPECT_EQ(d.UtmScaleFactor, 0.9996012717);
}

}  // namespace
}  // namespace tlrx
