// The fields that only show a value (the miles of a distance or a radius,
// the boundaries and spacing beside the interruptions) look read-only: they
// take no typing and are drawn on the dialog's own background, not on the
// white of an entry field.

#include <QLineEdit>
#include <QMap>
#include <QPalette>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GeoDialogTest.h"
#include "core/DesignState.h"
#include "dialogs/common/DigitField.h"
#include "dialogs/geo/LatLonBoundsVp.h"
#include "dialogs/geo/LatLonInterrupt.h"
#include "dialogs/geo/SmallCircle.h"

namespace tlrx {
namespace {

// The colour most of a field is drawn in: its background.
std::string Background(QWidget& field) {
    const QImage shot = field.grab().toImage();
    QMap<QRgb, int> counts;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) ++counts[shot.pixel(x, y)];
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(most)) most = it.key();
    return QColor(most).name().toStdString();
}

class DisplayFieldsTest : public test::GeoDialogTest {};

TEST_F(DisplayFieldsTest, DisplayOnlyFieldsLookReadOnlyAndEntryFieldsWhite) {
    Design().ProjCode = ProjInterruptedMollweide;
    QWidget opener;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> open;
        std::function<std::vector<QLineEdit*>(QWidget&)> shows;  // display only
        std::function<QLineEdit*(QWidget&)> entry;               // a field to type into
    };
    const Case cases[] = {
        {"vertical perspective", [] { return std::make_unique<LatLonBoundsVp>(); },
         [](QWidget& w) {
             auto& d = static_cast<LatLonBoundsVp&>(w);
             return std::vector<QLineEdit*>{d.VpDistanceSM, d.VpDistanceNM};
         },
         [](QWidget& w) -> QLineEdit* { return static_cast<LatLonBoundsVp&>(w).VpDistanceKM; }},
        {"small circle", [] { return std::make_unique<SmallCircle>(); },
         [](QWidget& w) {
             auto& d = static_cast<SmallCircle&>(w);
             return std::vector<QLineEdit*>{d.RadiusNM, d.RadiusSM, d.RadiusKM};
         },
         [](QWidget& w) -> QLineEdit* { return static_cast<SmallCircle&>(w).RadiusDeg; }},
        {"interruptions", [&opener] { return std::make_unique<LatLonInterrupt>(opener); },
         [](QWidget& w) {
             auto& d = static_cast<LatLonInterrupt&>(w);
             return std::vector<QLineEdit*>{d.LonW1, d.LonW2, d.LonE1, d.LonE2, d.LonGrid1, d.LonGrid2};
         },
         [](QWidget& w) -> QLineEdit* { return static_cast<LatLonInterrupt&>(w).LonInt[0]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QWidget> dialog = c.open();
        ShowActive(*dialog);
        const std::string face = dialog->palette().color(QPalette::Window).name().toStdString();
        ASSERT_NE(face, "#ffffff");
        EXPECT_EQ(Background(*c.entry(*dialog)), "#ffffff");
        for (QLineEdit* field : c.shows(*dialog)) {
            SCOPED_TRACE(field->text().toStdString());
            EXPECT_TRUE(field->isReadOnly());
            EXPECT_EQ(Background(*field), face);
        }
    }
}

}  // namespace
}  // namespace tlrx
