/*
 * Checks and applies the longitudes where an interrupted projection is split into lobes, with up
 * to three interruptions per hemisphere between the map's western and eastern boundaries. On OK,
 * BuildEdges lines up the enabled fields and the boundaries in one edge array. LonInterruptErrors
 * walks each hemisphere's span of that array and returns a numbered code, which
 * InterruptErrorMessage turns into a title, a text and a field to focus. Only when no code comes
 * back does LonInterruptOffset project each lobe's middle to an x offset. The edges, offsets and
 * texts are then written to the shared design state.
 */
#include "dialogs/geo/LatLonInterrupt.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/AngleText.h"
#include "core/DesignState.h"
#include "core/Errors.h"
#include "core/ProjParams.h"
#include "core/Projection.h"
#include "dialogs/common/AngleField.h"
#include "dialogs/geo/AngleRows.h"
#include "platform/MessageBox.h"

namespace tlrx {

namespace {

// Colour for labels of rows that hold no field in use; the boundary and spacing rows are drawn in
// it from the start.
const QColor kGrey(128, 128, 128);

// The first edge and the last (the eastern boundary) of a hemisphere.
struct Span {
    int a, b;
};
// With north interruptions, the northern ones sit at 1..north and the eastern boundary at north+1,
// after the western boundary at 0; when north is 0, a equals b and the hemisphere has nothing to
// check.
Span Northern(int north) { return {1, north + 1}; }
// The southern span starts after the northern eastern boundary and a second western boundary at
// north+2; for north 2 and south 2 it is 5..7, with that western boundary at 4.
Span Southern(int north, int south) { return {north + 3, north + 3 + south}; }

// Walks one hemisphere west to east as arc-second offsets from its western boundary and returns
// the first failing test as a code. The codes are k (beyond the frame's east), 4+k (west of the
// previous edge), 8+k (equal to it) or 12+k (a step that is not a multiple of the grid spacing),
// with southern added. Example: a second northern interruption equal to the first gives 10.
int CheckHemisphere(const LobeEdges& e, Span s, int southern) {
    const DesignState& d = Design();
    if (s.a == s.b) return 0;
    // The western boundary sits just before the span, at a-1, and every offset is measured from
    // it.
    const int32_t base = e.seconds[static_cast<size_t>(s.a - 1)];
    // The western boundary itself is offset 0, so the first interruption is compared with the
    // boundary.
    int32_t previous = 0;
    for (int j = s.a; j <= s.b; ++j) {
        const int32_t sec = e.seconds[static_cast<size_t>(j)];
        // An edge numerically west of the boundary has crossed the 180th meridian, so a full
        // circle is added: boundary 170°E and edge 170°W give 20° in seconds rather than -340°.
        int32_t offset = sec - base + (base > sec ? d.ArcSec360 : 0);
        // Coinciding boundaries mean the map spans the whole circle, so the eastern boundary is
        // taken a full circle away instead of at 0.
        if (j == s.b && d.LonWestSec == d.LonEastSec) offset = d.ArcSec360;
        // Interruptions are numbered 1..3 from the span's start; the eastern boundary is always 4.
        const int k = j == s.b ? 4 : j - s.a + 1;
        int code = 0;
        // The tests run in this order, so an edge beyond the frame is reported as outside even if
        // it also lies west of the previous one.
        if (offset > d.FrameEastSec) code = k;
        else if (offset < previous) code = 4 + k;
        else if (offset == previous) code = 8 + k;
        else if (d.LonSpacingSec != 0 && (offset - previous) % d.LonSpacingSec != 0) code = 12 + k;
        if (code != 0) return code + southern;
        previous = offset;
    }
    return 0;
}

// Fills offsets[a..b] with the projected x of each lobe's middle on the equator, relative to the
// hemisphere's western boundary. It feeds points through the shared design projection, so it
// overwrites ProjInLat and ProjInLon in the design state.
void OffsetsOfHemisphere(const LobeEdges& e, Span s, std::array<double, 10>& offsets) {
    DesignState& d = Design();
    if (s.a == s.b) {
        // With no interruptions only the eastern boundary's slot is set, to 0.
        offsets[static_cast<size_t>(s.a)] = 0;
        return;
    }
    // The edges unwrapped eastwards from the western boundary.
    const double west = e.degrees[0];
    double previous = west;
    bool wrapped = false;
    for (int j = s.a; j <= s.b; ++j) {
        const auto i = static_cast<size_t>(j);
        // Once an edge lies numerically west of the one before, this edge and every later one are
        // shifted by 360 so the run keeps rising; west 170 and edge -170 give 190.
        if (e.degrees[i - 1] > e.degrees[i]) wrapped = true;
        const double edge = e.degrees[i] + (wrapped ? 360 : 0);
        d.ProjInLat = 0;
        // Middle of the lobe ending at this edge, taken relative to the western boundary: west 170
        // and edge 190 give a midpoint of 180 and an input of 10.
        d.ProjInLon = (edge + previous) / 2 - west;
        ProjectDesignPoint();
        offsets[i] = d.ProjOutX;
        previous = edge;
    }
}

// The two paragraphs differ only in where the last line breaks: A goes with messages about the
// first interruption or the frame, B with those about a previous interruption or the eastern
// boundary.
constexpr std::string_view kParagraphA =
    "As you view the interrupted projection, the longitude of each interruption\n"
    "should lie east (to the right) of the previous interruption; or, in the case\n"
    "of the first interruption, east (to the right) of the left (western)\n"
    "map boundary.";
constexpr std::string_view kParagraphB =
    "As you view the interrupted projection, the longitude of each interruption\n"
    "should lie east (to the right) of the previous interruption; or, in the case\n"
    "of the first interruption, east (to the right) of the left (western) map\n"
    "boundary.";

std::string Numbered(int k) { return "#" + std::to_string(k); }

}  // namespace

// The northern span is checked first, so a northern error is reported before any southern one; 0
// means every enabled edge passed.
int LonInterruptErrors(const LobeEdges& edges, int north, int south) {
    if (const int code = CheckHemisphere(edges, Northern(north), 0)) return code;
    return CheckHemisphere(edges, Southern(north, south), 20);
}

// The spans write disjoint slots, up to index north+3+south, which is at most 9 with three per
// hemisphere.
void LonInterruptOffset(const LobeEdges& edges, int north, int south, std::array<double, 10>& offsets) {
    OffsetsOfHemisphere(edges, Northern(north), offsets);
    OffsetsOfHemisphere(edges, Southern(north, south), offsets);
}

// Splits a code back into hemisphere, test and edge number. Code 27 is southern; 27%20 is 7,
// giving test (7-1)/4 = 1 (west of the previous edge) and k = 6%4+1 = 3, so interruption #3 in the
// southern hemisphere.
InterruptError InterruptErrorMessage(int code, int north, int south) {
    const bool southern = code > 20;
    const std::string h = southern ? "Southern" : "Northern";
    const int test = (code % 20 - 1) / 4;  // 0 outside, 1 west, 2 equal, 3 spacing
    const int k = (code % 20 - 1) % 4 + 1;
    const std::string lon = "Interrupted longitude " + Numbered(k) + " in the " + h + " hemisphere";
    const std::string previous = "interrupted longitude " + Numbered(k - 1) + ".";
    std::string text;
    int focus = k - 1;
    // The eastern boundary has no field of its own, so focus goes to the hemisphere's last
    // interruption.
    if (k == 4) {
        // Only equality can fault the eastern boundary.
        text = "The last interrupted longitude in the " + h +
               " hemisphere equals the\n"
               "right (eastern) map boundary.\n\n" +
               std::string(kParagraphB);
        focus = (southern ? south : north) - 1;
    } else if (test == 0) {
        text = lon + " lies outside the\nmap boundaries.\n\n" + std::string(kParagraphA);
    } else if (test == 1) {
        text = k == 1
                   ? lon + " is west (to the left)\nof the left (western) map boundary.\n\n" + std::string(kParagraphA)
                   : lon + " is west (to the left)\nof " + previous + "\n\n" + std::string(kParagraphB);
    } else if (test == 2) {
        text = k == 1 ? lon + " equals the left\n(western) map boundary.\n\n" + std::string(kParagraphA)
                      : lon + " equals\n" + previous + "\n\n" + std::string(kParagraphB);
    } else {
        const std::string first = "In the " + h + " hemisphere, the longitude difference between interrupted\n";
        text = k == 1 ? first +
                            "longitude #1 and the left (western) map boundary does not yield an integral\n"
                            "number of divisions when divided by the GRID SPACING."
                      : first + "longitude " + Numbered(k) + " and interrupted longitude " + Numbered(k - 1) +
                            " does not yield an integral number\nof divisions when divided by the GRID SPACING.";
    }
    // The focus index is shifted by 3 for the southern column; southern #2 becomes LonInt[4].
    return {"Interrupted Longitude Error " + std::to_string(code), text, focus + (southern ? 3 : 0)};
}

// Signals are connected before Form_Load, which fills the spin boxes with their signals blocked
// and then syncs the enabled fields itself.
LatLonInterrupt::LatLonInterrupt(QWidget& opener)
    : DialogBase(&opener, "LatLonInterrupt", HelpContextID), opener_(opener) {
    setWindowTitle(QStringLiteral("Longitudes of Projection Interruptions"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* grid = new QGridLayout;
    const auto label = [&](const char* text, int row, int column, bool grey = false) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        if (grey) {
            QPalette p = l->palette();
            p.setColor(QPalette::WindowText, kGrey);
            l->setPalette(p);
        }
        grid->addWidget(l, row, column);
        return l;
    };
    // Display-only fields take no focus, so Tab moves only among the spin boxes and the
    // interruption fields.
    const auto display = [&](AngleKind kind, int row, int column) {
        auto* field = new AngleField(kind, this);
        MakeDisplayOnly(*field);
        field->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(field, row, column);
        return field;
    };
    label("Northern Hemisphere Interruptions", 0, 1);
    label("Southern Hemisphere Interruptions", 0, 2);
    label("Number of interruptions", 1, 0);
    for (size_t h = 0; h < 2; ++h) {
        NumInterrupt[h] = new QSpinBox(this);
        // The range matches the three interruption fields each hemisphere has.
        NumInterrupt[h]->setRange(0, 3);
        NumInterrupt[h]->setSingleStep(1);
        SetFieldHelp(NumInterrupt[h], 3510);
        grid->addWidget(NumInterrupt[h], 1, static_cast<int>(h) + 1, Qt::AlignLeft);
    }
    for (int column = 1; column <= 2; ++column) {
        // Spaced in a fixed font to line up over the DDD MM SS H layout of the angle texts.
        auto* headings = new QLabel(QStringLiteral("DDD    MM    SS    H"), this);
        headings->setFont(fixed);
        headings->setIndent(4);
        grid->addWidget(headings, 2, column);
    }
    label("Left boundary", 3, 0, true);
    LonW1 = display(AngleKind::Longitude, 3, 1);
    LonW2 = display(AngleKind::Longitude, 3, 2);
    for (size_t k = 0; k < 3; ++k) {
        InterruptLabel[k] = label(("Interruption #" + std::to_string(k + 1)).c_str(), 4 + static_cast<int>(k), 0);
    }
    // Created northern first, so that Tab and OK's checks take them in that order.
    for (size_t i = 0; i < 6; ++i) {
        // LonInt 0..2 are northern #1..#3 in column 1, and 3..5 are southern #1..#3 in column 2,
        // on rows 4..6.
        AngleField* field = LonInt[i] = new AngleField(AngleKind::Longitude, this);
        grid->addWidget(field, 4 + static_cast<int>(i % 3), i < 3 ? 1 : 2);
        const bool south = i >= 3;
        const std::string title = "Error: Interrupted longitude #" + std::to_string(south ? i - 2 : i + 1) + " in " +
                                  (south ? "Southern" : "Northern") + " hemisphere";
        // Field i pairs with InterruptText[i+3], the stored text its check is given.
        field->SetCheck(title, [i] { return Design().InterruptText[i + 3]; });
        SetFieldHelp(field, 3520);
        NameField("LonInt" + std::to_string(i), field);
        // A disabled field takes no part in the map.
        AddFieldCheck(field, [field] { return !field->isEnabled() || field->Check(); });
    }
    label("Right boundary", 7, 0, true);
    LonE1 = display(AngleKind::Longitude, 7, 1);
    LonE2 = display(AngleKind::Longitude, 7, 2);
    label("Grid Spacing", 8, 0, true);
    LonGrid1 = display(AngleKind::LonSpacing, 8, 1);
    LonGrid2 = display(AngleKind::LonSpacing, 8, 2);

    auto* hint = new QLabel(
        QStringLiteral("Move within a line using cursor keys or mouse.  Move between lines with TAB key or mouse."),
        this);
    hint->setWordWrap(true);
    QBoxLayout* buttons = AddButtonRow(OK, Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    for (size_t h = 0; h < 2; ++h)
        connect(NumInterrupt[h], &QSpinBox::valueChanged, this,
                [this, h] { NumInterrupt_Change(static_cast<int>(h)); });
    connect(OK, &QPushButton::clicked, this, &LatLonInterrupt::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &LatLonInterrupt::Cancel_Click);
    FinishControls();
    Form_Load();
}

// InterruptText slots: 0 and 1 hold the counts, 2 the western boundary, 3..8 the six interruptions
// and 9 the eastern boundary. The boundaries are refreshed from BoundsText on each load so they
// follow the current frame.
void LatLonInterrupt::Form_Load() {
    DesignState& d = Design();
    d.CloseDialogChain = false;
    BeginEdit();
    adjustSize();
    PlaceFrom(opener_, 390, 390);

    std::array<std::string, 10>& t = d.InterruptText;
    t[2] = d.BoundsText[3];
    t[9] = d.BoundsText[4];
    // A projection not yet defined starts with two interruptions per hemisphere at sample
    // longitudes.
    if (!Item(d.ProjDefined, d.ProjCode)) {
        t[0] = t[1] = "2";
        t[3] = "100    00    00    E";
        t[4] = "100    00    00    W";
        t[5] = "000    00    00    W";
        t[6] = "140    00    00    E";
        t[7] = "070    00    00    W";
        t[8] = "000    00    00    W";
    }
    LonW1->SetText(d.BoundsText[3]);
    LonW2->SetText(d.BoundsText[3]);
    LonE1->SetText(d.BoundsText[4]);
    LonE2->SetText(d.BoundsText[4]);
    LonGrid1->SetText(d.BoundsText[5]);
    LonGrid2->SetText(d.BoundsText[5]);
    for (size_t h = 0; h < 2; ++h) {
        // The count is read as a number from the whole stored text and clamped to the spin range,
        // so a stored 5 shows 3.
        const auto count = static_cast<int>(DmsFieldValue(t[h], 1, static_cast<int>(t[h].size())));
        // setValue emits nothing when the value is unchanged, so the explicit calls below, not the
        // signal, sync the fields once their texts are set.
        const QSignalBlocker quiet(NumInterrupt[h]);
        NumInterrupt[h]->setValue(std::clamp(count, 0, 3));
    }
    for (size_t i = 0; i < 6; ++i) LonInt[i]->SetText(t[i + 3]);
    NumInterrupt_Change(0);
    NumInterrupt_Change(1);
}

// Enables the first value() fields of the hemisphere and greys each row label unless that row is
// in use in either hemisphere; counts 1 and 2 leave label #3 grey.
void LatLonInterrupt::NumInterrupt_Change(int index) {
    const auto h = static_cast<size_t>(index);
    for (int k = 1; k <= 3; ++k) LonInt[h * 3 + static_cast<size_t>(k) - 1]->setEnabled(NumInterrupt[h]->value() >= k);
    for (size_t k = 0; k < 3; ++k) {
        const bool used = LonInt[k]->isEnabled() || LonInt[k + 3]->isEnabled();
        QPalette p = InterruptLabel[k]->palette();
        p.setColor(QPalette::WindowText, used ? QApplication::palette().color(QPalette::WindowText) : kGrey);
        InterruptLabel[k]->setPalette(p);
    }
}

void LatLonInterrupt::SaveCopy() { copy_ = Design().InterruptText; }

// Puts back the texts saved by SaveCopy and clears the cancelled and pending-subdialog flags.
void LatLonInterrupt::RestoreCopy() {
    DesignState& d = Design();
    d.DialogCancelled = false;
    d.SubDialogPending = false;
    d.InterruptText = copy_;
}

// Starts from the design's current edge arrays, so slots past the last one appended keep their old
// values. For counts 2 and 1 the result is: 0 west, 1-2 north, 3 east, 4 west, 5 south, 6 east.
LobeEdges LatLonInterrupt::BuildEdges() const {
    const DesignState& d = Design();
    LobeEdges e;
    e.degrees = d.LobeEdge;
    e.texts = d.LobeEdgeText;
    e.seconds = d.LobeEdgeSec;
    size_t n = 0;
    const auto append = [&](double degrees, const std::string& text) {
        ++n;
        e.degrees[n] = degrees;
        e.texts[n] = text;
    };
    for (size_t i = 0; i < 6; ++i) {
        // The boundaries go in before the first southern field whether or not that field is
        // enabled.
        if (i == 3) {
            append(d.LonEast, d.InterruptText[9]);
            append(d.LonWest, d.InterruptText[2]);
        }
        if (LonInt[i]->isEnabled()) append(LonInt[i]->Value(), LonInt[i]->Text());
    }
    e.degrees[0] = d.LonWest;
    e.texts[0] = d.InterruptText[2];
    append(d.LonEast, d.InterruptText[9]);
    // Seconds are parsed from the texts, for filled slots only, so the checks compare exact
    // arc-seconds.
    for (size_t i = 0; i <= n; ++i) e.seconds[i] = LonTextToSec(e.texts[i]);
    return e;
}

// Field checks run first, then the ordering checks on the assembled edges; the design is untouched
// until both pass.
void LatLonInterrupt::OK_Click() {
    if (!CheckAllFields()) return;
    const int north = NumInterrupt[0]->value();
    const int south = NumInterrupt[1]->value();
    const LobeEdges edges = BuildEdges();
    if (const int code = LonInterruptErrors(edges, north, south)) {
        const InterruptError error = InterruptErrorMessage(code, north, south);
        MsgBox(error.text, error.title, MsgButtons::Ok, MsgIcon::Exclamation);
        LonInt[static_cast<size_t>(std::clamp(error.focus, 0, 5))]->setFocus(Qt::OtherFocusReason);
        return;
    }

    DesignState& d = Design();
    // Offsets are computed from the new edges through the projection before the edges are stored.
    LonInterruptOffset(edges, north, south, d.LobeOffset);
    d.LobeEdge = edges.degrees;
    d.LobeEdgeText = edges.texts;
    d.LobeEdgeSec = edges.seconds;
    d.InterruptText[0] = std::to_string(north);
    d.InterruptText[1] = std::to_string(south);
    // Disabled fields' texts are kept too, so raising a count later brings back the same values.
    for (size_t i = 0; i < 6; ++i) d.InterruptText[i + 3] = LonInt[i]->Text();
    d.StdParProjCode = d.ProjCode;
    // A pending subdialog is consumed here and flags the whole chain of dialogs to close.
    if (d.SubDialogPending) {
        d.SubDialogPending = false;
        d.CloseDialogChain = true;
    }
    ParamSelect();
    Item(d.ProjDefined, d.ProjCode) = true;
    AcceptEdit();
}

void LatLonInterrupt::Cancel_Click() { reject(); }

}  // namespace tlrx
