#include "dialogs/content/InputFileParams.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/DesignState.h"
#include "core/Errors.h"
#include "dialogs/content/InputFileChoices.h"
#include "dialogs/geo/DesignParts.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"

namespace tlrx {

namespace {

// A black foreground on the name cell is the only record that a row is plotted; RowPlotted
// compares against exactly this colour.
const QColor kPlotted(0, 0, 0);
// Light grey name text marks a row that is not plotted; any colour other than kPlotted reads as
// not plotted.
const QColor kNotPlotted(192, 192, 192);
const QColor kHeader(128, 128, 128);
// Data role under which the swatch item keeps the packed integer colour, so RowColor returns
// exactly what SetRowColor stored rather than a value read back from the brush.
constexpr int kColorRole = Qt::UserRole;
// Header texts wider than their column take two lines.
const Qt::Alignment kWrappedCentre = Qt::Alignment(int(Qt::AlignCenter) | int(Qt::TextWordWrap));

// Light cyan while a grid has the focus, and while the colour picker opened
// from the feature grid has it.
constexpr const char* kPickingProperty = "colourPicking";
// The [colourPicking="true"] selector matches the bool property that ShowPicking sets; header
// sections are grey with white text in both grids.
constexpr const char* kFocusStyle =
    "QTableWidget { background-color: rgb(255, 255, 255); }"
    "QTableWidget:focus, QTableWidget[colourPicking=\"true\"] { background-color: rgb(0, 255, 255); }"
    "QHeaderView::section { background-color: rgb(128, 128, 128); color: rgb(255, 255, 255); }";

// Paints a colour cell in its colour alone. The style marks the current cell
// of the focused grid with a translucent fill, which would show another
// colour than the one chosen; where the style would show that mark, the
// current colour cell gets an outline that stands out from its colour.
class ColorCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Reads the brush that SetRowColor put in the background role, so the swatch shows the stored
    // colour and nothing else.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QColor color = index.data(Qt::BackgroundRole).value<QBrush>().color();
        painter->fillRect(option.rect, color);
        // The outline is drawn only when both flags are set, that is, when the current cell of the
        // focused grid was reached from the keyboard.
        const QStyle::State focusShown = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        if ((option.state & focusShown) != focusShown) return;
        painter->save();
        // Picks a pen that contrasts with the swatch: for example, dark blue (0, 0, 128) has a
        // qGray of 20, below 128, so the dotted outline is white.
        painter->setPen(QPen(qGray(color.rgb()) < 128 ? Qt::white : Qt::black, 1, Qt::DotLine));
        // Inset by one pixel on the top and left and two on the bottom and right, so the one-pixel
        // pen stays inside the cell.
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        painter->restore();
    }
};

// Converts twips to whole screen pixels using the design's vertical twips per pixel: at 15, 495
// twips round to 33 pixels. When that factor is not positive, it falls back to integer division by
// 15.
int PixelsOf(int twips) {
    const float perPixel = Design().TwipsPerPixelY;
    return perPixel > 0 ? static_cast<int>(std::lround(twips / perPixel)) : twips / 15;
}

// Zero-pads to four digits, the form the width cells show: 4 becomes "0004" and 12 becomes "0012".
// Longer values are not cut.
QString Pixels4(int pixels) { return QString::asprintf("%04d", pixels); }

// Unpacks a colour whose low byte is red, middle byte green and third byte blue; for example,
// 0xFF0000 is pure blue.
QColor ColorOf(int32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// The picture of a symbol type in the symbol-type list.
QPixmap SymbolPicture(int type) {
    // Sized 24 by 12 to match the icon size set on the symbol-type list.
    QPixmap pixmap(24, 12);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    // Types 2, 6, 8, 10 and 12 are drawn solid; their outlined counterparts share the same drawing
    // case.
    const bool filled = type == 2 || type == 6 || type == 8 || type == 10 || type == 12;
    if (filled) p.setBrush(Qt::black);
    const QPointF c(12, 6);
    switch (type) {
    case 1: p.drawLine(2, 6, 22, 6); break;
    case 2: p.drawEllipse(c, 1.5, 1.5); break;
    case 3:
        p.drawLine(8, 6, 16, 6);
        p.drawLine(12, 2, 12, 10);
        break;
    case 4:
        p.drawLine(8, 2, 16, 10);
        p.drawLine(8, 10, 16, 2);
        break;
    case 5:
    case 6: p.drawRect(8, 2, 8, 8); break;
    case 7:
    case 8: p.drawPolygon(QPolygonF({{12, 1}, {17, 6}, {12, 11}, {7, 6}})); break;
    case 9:
    case 10: p.drawPolygon(QPolygonF({{12, 1}, {17, 10}, {7, 10}})); break;
    // Types 11 and 12, and any other value, fall through to a circle of radius 4.5.
    default: p.drawEllipse(c, 4.5, 4.5); break;
    }
    return pixmap;
}

QTableWidgetItem* FixedItem(const QString& text = {}) {
    auto* item = new QTableWidgetItem(text);
    // No ItemIsEditable flag, so cells change only through the dialog's own handlers.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Returns the last three characters, upper-cased, after trailing whitespace is removed: "map.prn "
// gives "PRN". Strings of three characters or fewer are kept whole, so "ab" gives "AB".
std::string LastThreeUpper(std::string_view path) {
    std::string s(path);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    s = s.size() > 3 ? s.substr(s.size() - 3) : s;
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

}  // namespace

bool SymbolHasBorder(int symbolType) {
    switch (symbolType) {
    case SymPlus:
    case SymCross:
    case SymSquare:
    case SymDiamond:
    case SymTriangle:
    case SymCircle: return true;
    default: return false;
    }
}

// ---- SymbolSizeSpin ----

SymbolSizeSpin::SymbolSizeSpin(QWidget* parent, int symbolType, int column, int value)
    : DialogBase(parent, "SymbolSizeSpin", HelpContextID) {
    const char* caption = "Symbol Radius";
    const char* label = "Symbol Radius:";
    // The line type always asks for a line width, whichever column was clicked; border types ask
    // for a border width only from column 2.
    if (symbolType == SymLine) {
        caption = "Line Width";
        label = "Line Width:";
    } else if (SymbolHasBorder(symbolType) && column == 2) {
        caption = "Border Width of Symbol";
        label = "Border Width:";
    }
    setWindowTitle(QString::fromUtf8(caption));
    FieldLabel = new QLabel(QString::fromUtf8(label), this);
    Spin = new QSpinBox(this);
    // Caps the value at 600 pixels; a value outside 0 to 600 passed in is clamped by the spin box.
    Spin->setRange(0, 600);
    Spin->setValue(value);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setDefault(true);
    SetFieldHelp(Spin, 2950);
    SetFieldHelp(ButtonOK, 2950);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(FieldLabel);
    layout->addWidget(Spin);
    layout->addWidget(ButtonOK);
    connect(ButtonOK, &QPushButton::clicked, this, &SymbolSizeSpin::ButtonOK_Click);
    FinishControls();
    adjustSize();
    if (parent) PlaceFrom(*parent->window(), 6165, 1800);
}

void SymbolSizeSpin::ButtonOK_Click() {
    // result_ is set only here, so closing the dialog any other way leaves Result() empty and the
    // cell unchanged.
    result_ = Pixels4(Spin->value());
    accept();
}

// ---- InputFileParams ----

InputFileParams::InputFileParams(QWidget* parent, InputFileChoices* list)
    : DialogBase(parent, "InputFileParams", HelpContextID), list_(list) {
    setWindowTitle(QStringLiteral("Digital Map File Plot Parameters"));
    MapFileLabel = new QLabel(this);
    // Twelve rows, one per symbol type; row t - 1 holds the picture of type t.
    SymbolType1 = new QTableWidget(12, 1, this);
    // Starts without rows; Form_Load sets the row count once the file's geofeature table is known.
    GeoFeatures = new QTableWidget(0, 4, this);
    QBoxLayout* buttons = AddButtonRow(OK, Cancel);
    SetFieldHelp(GeoFeatures, 2960);
    SetFieldHelp(SymbolType1, 1630);
    setStyleSheet(QString::fromUtf8(kFocusStyle));

    for (QTableWidget* grid : {SymbolType1, GeoFeatures}) {
        grid->verticalHeader()->hide();
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // 495 twips leave room for two-line wrapped headings.
        grid->horizontalHeader()->setFixedHeight(PixelsOf(495));
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->horizontalHeader()->setDefaultAlignment(kWrappedCentre);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Tab and Shift+Tab move between the dialog's controls; the arrow
        // keys move within a grid.
        grid->setTabKeyNavigation(false);
    }
    // The grid marks its current cell only by the focus frame, so that the
    // colour cells always show their colour.
    GeoFeatures->setSelectionMode(QAbstractItemView::NoSelection);
    // Only the swatch column uses the delegate; the other columns keep the style's own painting.
    GeoFeatures->setItemDelegateForColumn(0, new ColorCellDelegate(GeoFeatures));
    SymbolType1->setSelectionBehavior(QAbstractItemView::SelectRows);
    SymbolType1->setHorizontalHeaderItem(0, FixedItem(QStringLiteral("Symbol Type")));
    SymbolType1->horizontalHeaderItem(0)->setTextAlignment(kWrappedCentre);
    SymbolType1->setIconSize(QSize(24, 12));
    for (int t = 1; t <= 12; ++t) {
        auto* item = FixedItem();
        item->setData(Qt::DecorationRole, SymbolPicture(t));
        SymbolType1->setItem(t - 1, 0, item);
        SymbolType1->setRowHeight(t - 1, std::max(PixelsOf(210), 14));
    }

    auto* grids = new QHBoxLayout;
    grids->addWidget(SymbolType1, 0, Qt::AlignTop);
    auto* features = new QVBoxLayout;
    features->addWidget(new QLabel(QStringLiteral("Geofeature Parameters"), this));
    features->addWidget(GeoFeatures);
    features->addStretch();
    grids->addLayout(features);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MapFileLabel);
    layout->addLayout(grids);
    layout->addLayout(buttons);

    connect(OK, &QPushButton::clicked, this, &InputFileParams::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &InputFileParams::Cancel_Click);
    // The lambda drops the signal's cell arguments, since SymbolType1_EnterCell reads the current
    // row itself.
    connect(SymbolType1, &QTableWidget::currentCellChanged, this, [this] { SymbolType1_EnterCell(); });
    connect(GeoFeatures, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // Turns the 0-based grid row into a swatch index counted from the top row in view. For
        // example, with data row 5 at the top (rowAt(0) = 4), a click on 0-based row 6 gives index
        // 6 + 1 - 5 + 1 = 3, which ColorPicBox_Click maps back to 5 + 3 - 1 = 7, the clicked row
        // in 1-based form.
        if (column == 0) ColorPicBox_Click(row + 1 - FirstRowInView() + 1);
        else GeoFeatures_Click(row + 1, column);
    });
    connect(GeoFeatures->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &InputFileParams::GeoFeatures_HeaderPressed);
    FinishControls();
    // Installed after the widgets exist so the space key can act as a click; see eventFilter.
    GeoFeatures->installEventFilter(this);
    // Runs last, because it sizes and fills widgets built above.
    Form_Load();
}

int InputFileParams::DataRows() const { return GeoFeatures->rowCount(); }

// Returns the 1-based data row at the top of the viewport; rowAt gives -1 when no row lies at y =
// 0, as in an empty grid, and then this returns 1.
int InputFileParams::FirstRowInView() const {
    const int row = GeoFeatures->rowAt(0);
    return row < 0 ? 1 : row + 1;
}

void InputFileParams::Form_Load() {
    DesignState& d = Design();
    BeginEdit();
    d.ColorTarget = TargetGeofeature;
    // Kept in the dialog because OK_Click clears AddingInputFile, while SymbolType1_EnterCell
    // still needs to know whether stored values exist.
    adding_ = d.AddingInputFile;

    // The symbol-type list and the columns of the grid.
    const QFontMetrics metrics(font());
    // The extra 24 pixels match the width of the symbol icons.
    const int symbolWidth = metrics.horizontalAdvance(QStringLiteral("Symbol   ")) + 24;
    SymbolType1->setColumnWidth(0, symbolWidth);
    SymbolType1->setFixedWidth(symbolWidth + 2 * SymbolType1->frameWidth());
    // Heading height, twelve fixed rows and a 30-twip margin, so the whole list shows without
    // scrolling.
    SymbolType1->setFixedHeight(PixelsOf(495) + 12 * SymbolType1->rowHeight(0) + PixelsOf(30) +
                                2 * SymbolType1->frameWidth());

    table_ = GeofeatureTableOf(d.CurInputFile);
    struct Size {
        // Rows shown without scrolling, grid height in twips, and extra width in twips added to
        // the grid.
        int visible, heightTwips, spareTwips;
    };
    // AllFeatures keeps this one-row default.
    Size size{1, 780, 45};
    switch (table_) {
    case GeofeatureTable::MwdbFeatures: size = {10, 2940, 45}; break;
    case GeofeatureTable::DlgFeatures: size = {14, 3900, 295}; break;
    case GeofeatureTable::WdbFeatures: size = {14, 3900, 295}; break;
    case GeofeatureTable::AllFeatures: break;
    }
    visibleRows_ = size.visible;
    const auto texts = GeofeatureRowTexts(table_);
    // Index 0 of the texts is not a row; rows are texts 1 to size - 1, so 15 texts give 14 rows.
    const int rows = static_cast<int>(texts.size()) - 1;
    GeoFeatures->setRowCount(rows);
    const int headerHeight = PixelsOf(495);
    const int gridHeight = PixelsOf(size.heightTwips);
    // Rows keep room for their text where the screen's font is larger.
    const int rowHeight =
        std::max({(gridHeight - headerHeight) / visibleRows_, QFontMetrics(GeoFeatures->font()).height() + 2,
                  GeoFeatures->verticalHeader()->minimumSectionSize()});
    for (int r = 0; r < rows; ++r) GeoFeatures->setRowHeight(r, rowHeight);
    // Height is recomputed from the final row height, so exactly visibleRows_ rows show even when
    // the font forced taller rows than the twip height allows.
    GeoFeatures->setFixedHeight(headerHeight + rowHeight * visibleRows_ + 2 * GeoFeatures->frameWidth());

    const int widths[3] = {metrics.horizontalAdvance(QStringLiteral("Color    ")),
                           metrics.horizontalAdvance(QStringLiteral("Symbol    ")),
                           metrics.horizontalAdvance(QStringLiteral("Border    "))};
    int nameWidth = 0;
    for (int r = 1; r <= rows; ++r)
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(
                                            QString::fromUtf8(texts[static_cast<size_t>(r)].data(),
                                                              static_cast<int>(texts[static_cast<size_t>(r)].size()))));
    const char* headers[4] = {"Color", "Line Width", "", "Geographic Feature"};
    for (int c = 0; c < 4; ++c) {
        auto* header = FixedItem(QString::fromUtf8(headers[c]));
        header->setTextAlignment(c == 3 ? Qt::AlignLeft | Qt::AlignVCenter : kWrappedCentre);
        GeoFeatures->setHorizontalHeaderItem(c, header);
    }
    // The feature column holds its longest name and its one-line heading.
    const int nameColumn = std::max(nameWidth + 16, GeoFeatures->horizontalHeader()->sectionSizeHint(3));
    // The sum must cover every column, because the horizontal scroll bar is turned off.
    const int gridWidth = widths[0] + widths[1] + widths[2] + nameColumn + PixelsOf(size.spareTwips);
    GeoFeatures->setFixedWidth(gridWidth);
    for (int c = 0; c < 3; ++c) GeoFeatures->setColumnWidth(c, widths[c]);
    GeoFeatures->setColumnWidth(3, nameColumn);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < 3; ++c) {
            auto* item = FixedItem();
            item->setTextAlignment(Qt::AlignCenter);
            GeoFeatures->setItem(r - 1, c, item);
        }
        const std::string_view text = texts[static_cast<size_t>(r)];
        auto* name = FixedItem(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        GeoFeatures->setItem(r - 1, 3, name);
    }

    // The path, its start dropped until it fits beside the label text.
    const int room = SymbolType1->width() + gridWidth;
    const QString prefix = QStringLiteral("Map File: ");
    QString path = QString::fromStdString(d.CurInputFile);
    bool dropped = false;
    // Width for "..." is always reserved, so a path that would fit alone but not with the ellipsis
    // still loses characters. The loop ends with an empty path at worst.
    while (!path.isEmpty() && room <= metrics.horizontalAdvance(prefix) +
                                          metrics.horizontalAdvance(QStringLiteral("...")) +
                                          metrics.horizontalAdvance(path)) {
        path.remove(0, 1);
        dropped = true;
    }
    MapFileLabel->setText(prefix + (dropped ? QStringLiteral("...") : QString()) + path);

    // The values: a new file's defaults, or the listed file's own.
    const QSignalBlocker block(SymbolType1);
    if (adding_) {
        // A new file starts as the line type, with each row plotted in its table's default colour
        // at width 1; the column headings already match the line type.
        SelectSymbolType(SymLine);
        for (int r = 1; r <= rows; ++r) {
            SetRowColor(r, GeofeatureDefaultColor(table_, r));
            GeoFeatures->item(r - 1, 1)->setText(QStringLiteral("0001"));
            SetRowPlotted(r, true);
        }
    } else {
        // The design counts files from 1, while CurInputFileIndex counts from 0.
        const int f = d.CurInputFileIndex + 1;
        const int type = d.InputFileSymbolType(f);
        SelectSymbolType(type);
        GeoFeatures->horizontalHeaderItem(1)->setText(type >= 2 ? QStringLiteral("Symbol Radius")
                                                                : QStringLiteral("Line Width"));
        GeoFeatures->horizontalHeaderItem(2)->setText(SymbolHasBorder(type) ? QStringLiteral("Border Width")
                                                                            : QString());
        for (int r = 1; r <= rows; ++r) {
            SetRowColor(r, d.FeatureColor(r, f));
            // A line file stores widths; point types store radii in the same column.
            const int16_t width = type == SymLine ? d.FeatureLineWidth(r, f) : d.FeatureSymbolRadius(r, f);
            GeoFeatures->item(r - 1, 1)->setText(Pixels4(PixelsOfTwips(width)));
            GeoFeatures->item(r - 1, 2)->setText(
                SymbolHasBorder(type) ? Pixels4(PixelsOfTwips(d.FeatureBorderWidth(r, f))) : QString());
            SetRowPlotted(r, d.FeatureSelected(r, f));
        }
    }
    // Puts keyboard focus on the first swatch, so the space key opens the picker right away.
    GeoFeatures->setCurrentCell(0, 0);
    adjustSize();
    if (parentWidget()) PlaceFrom(*parentWidget()->window(), 120, 195);
}

// currentRow is -1 when no row is current, which clamps to type 1.
int InputFileParams::SelectedSymbolType() const { return std::clamp(SymbolType1->currentRow() + 1, 1, 12); }

void InputFileParams::SelectSymbolType(int symbolType) {
    // Values outside 1 to 12 select the nearest end row, so 0 selects type 1 and 15 selects type
    // 12.
    SymbolType1->setCurrentCell(std::clamp(symbolType, 1, 12) - 1, 0);
}

void InputFileParams::SymbolType1_EnterCell() {
    // Each change of type rewrites columns 1 and 2; while adding there is nothing stored, so start
    // values are shown.
    ShowWidths(SelectedSymbolType(), !adding_);
    if (GeoFeatures->rowCount() > 0) GeoFeatures->setCurrentCell(0, 0);
}

// Columns 1 and 2 for symbol type t: a new file's start values, or the
// listed file's stored ones with a stored 0 shown as the start value.
void InputFileParams::ShowWidths(int t, bool fromDesign) {
    const DesignState& d = Design();
    const bool border = SymbolHasBorder(t);
    GeoFeatures->horizontalHeaderItem(1)->setText(t == SymLine ? QStringLiteral("Line Width")
                                                               : QStringLiteral("Symbol Radius"));
    GeoFeatures->horizontalHeaderItem(2)->setText(border ? QStringLiteral("Border Width") : QString());
    const int f = d.CurInputFileIndex + 1;
    for (int r = 1; r <= DataRows(); ++r) {
        // Start values are 1 pixel for a line width and 3 for a symbol radius; the border width
        // starts at 1.
        int first = t == SymLine ? 1 : 3;
        int second = 1;
        if (fromDesign) {
            const int stored = PixelsOfTwips(t == SymLine ? d.FeatureLineWidth(r, f) : d.FeatureSymbolRadius(r, f));
            // A stored 0 counts as unset: a stored radius of 0 shows as "0003".
            if (stored != 0) first = stored;
            const int storedBorder = PixelsOfTwips(d.FeatureBorderWidth(r, f));
            if (storedBorder != 0) second = storedBorder;
        }
        GeoFeatures->item(r - 1, 1)->setText(Pixels4(first));
        // Types without a border leave column 2 blank, which GeoFeatures_Click uses to ignore
        // clicks there.
        GeoFeatures->item(r - 1, 2)->setText(border ? Pixels4(second) : QString());
    }
}

void InputFileParams::GeoFeatures_Click(int row, int column) {
    if (row < 1 || row > DataRows()) return;
    QTableWidgetItem* item = GeoFeatures->item(row - 1, column);
    if (!item) return;
    switch (column) {
    case 1:
    case 2: {
        // An empty cell means the selected type has no border width to edit.
        if (item->text().isEmpty()) return;  // a type without a border
        GeoFeatures->setCurrentCell(row - 1, column);
        // The cell text parses back to pixels, so "0004" opens the spin box at 4.
        SymbolSizeSpin size(this, SelectedSymbolType(), column, item->text().trimmed().toInt());
        size.exec();
        if (!size.Result().isEmpty()) item->setText(size.Result());
        break;
    }
    // Toggles plotting: any foreground other than black counts as not plotted and becomes plotted.
    case 3: SetRowPlotted(row, item->foreground().color() != kPlotted); break;
    default: break;
    }
}

void InputFileParams::GeoFeatures_HeaderPressed(int column) {
    if (column == 3 && DataRows() > 0) {
        // Every row takes the opposite of row 1's state, even when the other rows differ: if row 1
        // is plotted, all rows become unplotted.
        const bool plotted = !RowPlotted(1);
        for (int r = 1; r <= DataRows(); ++r) SetRowPlotted(r, plotted);
    }
}

void InputFileParams::ColorPicBox_Click(int index) {
    // Indexes beyond the rows the grid can show, or beyond the last data row, are ignored.
    if (index < 1 || index > visibleRows_) return;
    const int row = FirstRowInView() + index - 1;
    if (row > DataRows()) return;
    // Stored in the design so SwatchColor and ApplyPickedColor can find the same row while the
    // picker is open.
    Design().ColorPicBoxIndex = static_cast<int16_t>(index);
    GeoFeatures->setCurrentCell(row - 1, 0);
    // The grid is marked light cyan for the duration of the picker call, then unmarked.
    ShowPicking(true);
    ShowColors256(this, this);
    ShowPicking(false);
    // Returns focus to the grid, which the picker took.
    GeoFeatures->setFocus();
}

void InputFileParams::ShowPicking(bool picking) {
    GeoFeatures->setProperty(kPickingProperty, picking);
    // The style sheet reads a property only when the widget is polished.
    GeoFeatures->style()->unpolish(GeoFeatures);
    // Without unpolish and polish, the [colourPicking] selector would keep the value it matched
    // before.
    GeoFeatures->style()->polish(GeoFeatures);
    GeoFeatures->update();
}

// Uses the same row arithmetic as ColorPicBox_Click; RowColor returns 0 for a row that has no
// item.
int32_t InputFileParams::SwatchColor() const { return RowColor(FirstRowInView() + Design().ColorPicBoxIndex - 1); }

void InputFileParams::ApplyPickedColor(int32_t color) {
    const int row = FirstRowInView() + Design().ColorPicBoxIndex - 1;
    // Ignores a swatch index that no longer names a data row, for example after the view scrolled.
    if (row < 1 || row > DataRows()) return;
    // Makes the recoloured row current so it shows the focus outline.
    GeoFeatures->setCurrentCell(row - 1, 0);
    SetRowColor(row, color);
}

QString InputFileParams::CellText(int row, int column) const {
    const QTableWidgetItem* item = GeoFeatures->item(row - 1, column);
    return item ? item->text() : QString();
}

int32_t InputFileParams::RowColor(int row) const {
    const QTableWidgetItem* item = GeoFeatures->item(row - 1, 0);
    return item ? item->data(kColorRole).toInt() : 0;
}

bool InputFileParams::RowPlotted(int row) const {
    const QTableWidgetItem* item = GeoFeatures->item(row - 1, 3);
    return item && item->foreground().color() == kPlotted;
}

// Keeps the stored number and the painted brush in step; the delegate paints from the brush.
void InputFileParams::SetRowColor(int row, int32_t color) {
    QTableWidgetItem* item = GeoFeatures->item(row - 1, 0);
    item->setData(kColorRole, color);
    item->setBackground(ColorOf(color));
}

void InputFileParams::SetRowPlotted(int row, bool plotted) {
    GeoFeatures->item(row - 1, 3)->setForeground(plotted ? kPlotted : kNotPlotted);
}

void InputFileParams::StoreRow(int row, int file, int symbolType) {
    DesignState& d = Design();
    const auto twips = [&](int column) {
        // Converts shown pixels back to twips: "0004" at 15 twips per pixel becomes 60.
        return ToInt16(CellText(row, column).trimmed().toDouble() * d.TwipsPerPixelY);
    };
    d.FeatureColor(row, file) = RowColor(row);
    if (symbolType == SymLine) d.FeatureLineWidth(row, file) = twips(1);
    else d.FeatureSymbolRadius(row, file) = twips(1);
    // Types without a border keep whatever border width was stored before.
    if (SymbolHasBorder(symbolType)) d.FeatureBorderWidth(row, file) = twips(2);
    d.FeatureSelected(row, file) = RowPlotted(row);
}

void InputFileParams::OK_Click() {
    DesignState& d = Design();
    const int n = d.CurInputFileIndex + 1;
    const int type = SelectedSymbolType();
    try {
        if (d.AddingInputFile) {
            d.AddingInputFile = false;
            // n is CurInputFileIndex + 1, so the new file takes the place of the listed file at
            // that index.
            d.InsertInputFile(n);
            // The new place starts as a copy of the file that follows it.
            if (n <= d.NumInputFiles) d.InputFile(n) = d.InputFile(n + 1);
            d.InputFileName(n) = d.CurInputFile;
            // Every geofeature slot is first marked unplotted; only rows the grid holds are then
            // written, so slots beyond DataRows stay unplotted.
            for (int k = 1; k <= d.NumGeoFeatures; ++k) {
                d.FeatureSelected(k, n) = false;
                if (k <= DataRows()) StoreRow(k, n, type);
            }
            // The count rises only after the new file is filled, so the copy check above compares
            // n against the count before insertion.
            ++d.NumInputFiles;
        } else if (d.EditingInputFile) {
            d.EditingInputFile = false;
            for (int k = 1; k <= d.NumGeoFeatures; ++k) {
                d.FeatureSelected(k, n) = false;
                if (k <= DataRows()) StoreRow(k, n, type);
            }
            constexpr int slot = FontSlotLabel;
            // Loads the file's label font into the label slot, with the design's default name when
            // none is stored and the default size below 8 points.
            d.FontSlotName[slot] =
                d.InputFileLabelFontName(n).empty() ? d.DefaultFontName : d.InputFileLabelFontName(n);
            d.FontSlotSize[slot] = d.InputFileLabelFontSize(n) < 8 ? d.DefaultFontSize : d.InputFileLabelFontSize(n);
            d.FontSlotColor[slot] = d.InputFileLabelFontColor(n);
            d.FontSlotItalic[slot] = d.InputFileLabelFontItalic(n);
            d.FontSlotBold[slot] = d.InputFileLabelFontBold(n);
            d.FontSlotStrikethru[slot] = d.InputFileLabelFontStrikethru(n);
            d.FontSlotUnderline[slot] = d.InputFileLabelFontUnderline(n);
        } else {
            // With neither flag set, nothing is written to the design.
            AcceptEdit();
            return;
        }
        if (list_) list_->RebuildList(d.CurInputFileIndex);
        // Written for both added and edited files, after the list is rebuilt.
        d.InputFileSymbolType(n) = static_cast<int16_t>(type);
        const std::string ending = LastThreeUpper(d.CurInputFile);
        // The ending is taken from the whole path, so only names ending in prn or utm, in any
        // case, ask for a label font.
        if (ending == "PRN" || ending == "UTM") AskLabelFont(n);
    } catch (const RuntimeError& e) {
        // The error is reported and the dialog still closes through AcceptEdit below.
        ShowProcError("OK_Click", e.what());
    }
    AcceptEdit();
}

void InputFileParams::AskLabelFont(int file) {
    DesignState& d = Design();
    MsgBox(
        "Tellurax .PRN and .UTM files may contain labels that can be displayed next to the point they "
        "represent.\n\nWhen you press OK, a Font selection dialog box will appear.  Use this box to select the "
        "font that will be used to display any labels contained in this file.",
        "Select Label Font", MsgButtons::Ok, MsgIcon::Information);
    // Points the font dialog at the label slot, whose values are read back below.
    d.FontSlotIndex = FontSlotLabel;
    ShowFontDialog(this);
    if (!d.FontDialogOK) return;
    // Reset so that a later check of FontDialogOK starts from false.
    d.FontDialogOK = false;
    // The label font is the one the main window reports once it has taken
    // the chosen font; the window keeps it.
    constexpr int slot = FontSlotLabel;
    Host& window = MainWindow();
    window.FontName = d.FontSlotName[slot];
    window.FontSize = static_cast<float>(d.FontSlotSize[slot]);
    window.ForeColor = static_cast<Rgb>(d.FontSlotColor[slot]);
    window.FontItalic = d.FontSlotItalic[slot];
    window.FontBold = d.FontSlotBold[slot];
    window.FontStrikethru = d.FontSlotStrikethru[slot];
    window.FontUnderline = d.FontSlotUnderline[slot];
    d.InputFileLabelFontName(file) = window.FontName;
    // The window's size is a float and is narrowed back to the stored whole-number size.
    d.InputFileLabelFontSize(file) = ToInt16(window.FontSize);
    d.InputFileLabelFontColor(file) = static_cast<int32_t>(window.ForeColor);
    d.InputFileLabelFontItalic(file) = window.FontItalic;
    d.InputFileLabelFontBold(file) = window.FontBold;
    d.InputFileLabelFontStrikethru(file) = window.FontStrikethru;
    d.InputFileLabelFontUnderline(file) = window.FontUnderline;
}

// Nothing was written to the design, since only OK_Click stores the grid.
void InputFileParams::Cancel_Click() { reject(); }

bool InputFileParams::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GeoFeatures && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        const int row = GeoFeatures->currentRow() + 1;
        const int column = GeoFeatures->currentColumn();
        // Same index conversion as a mouse click on a swatch; here currentRow + 1 is already the
        // 1-based row.
        if (column == 0) ColorPicBox_Click(row - FirstRowInView() + 1);
        else GeoFeatures_Click(row, column);
        // Consumes the key so the grid does not also act on the space.
        return true;
    }
    // All other events and watched objects go to the base filter.
    return DialogBase::eventFilter(watched, event);
}

void InputFileParams::done(int result) {
    // The flags below are cleared after the base close runs, whether the dialog was accepted or
    // rejected.
    DialogBase::done(result);
    DesignState& d = Design();
    d.DialogCancelled = false;
    d.AddingInputFile = false;
    d.EditingInputFile = false;
}

}  // namespace tlrx
