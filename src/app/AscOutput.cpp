/*
 * Collects one ASCII output file name for each grid source and each input map file, and stores
 * them in the plot state only once every name passes the checks. Form_Load fills a three-column
 * grid from the design and plot state: number, source and the name to write. FixedColumns lays a
 * copy of the first two columns over the grid's left edge, and NameGrid stops the name column from
 * pulling the view sideways. A click or Space on a name cell opens the save dialog. OK rejects
 * names that are empty, that name an input file, that name an existing file the user won't
 * replace, or that repeat another row.
 */
#include "app/AscOutput.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/DesignState.h"
#include "core/SharedRoutines.h"
#include "platform/FileDialog.h"
#include "platform/FileFilters.h"
#include "platform/MessageBox.h"
#include "platform/ReplacingFile.h"
#include "plot/PlotState.h"

namespace tlrx {

namespace {

// Index of the name column from zero; columns 0 and 1 are the fixed number and source columns.
constexpr int kNameColumn = 2;

// The grid of names. Only its rows follow the current cell: the name column
// is wider than the grid, and moving sideways to it would take the fixed
// columns out of sight and show a name from its middle.
class NameGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // The base scroll would also move sideways to reach the cell, so the horizontal position is
    // saved first and put back after it.
    void scrollTo(const QModelIndex& index, ScrollHint hint) override {
        const int sideways = horizontalScrollBar()->value();
        QTableWidget::scrollTo(index, hint);
        horizontalScrollBar()->setValue(sideways);
    }
};

// The number and source columns, drawn over the left edge of the grid with
// their headings, so that they stay in view whatever scrolls the names
// sideways; they follow the grid's rows. They take neither the focus nor a
// current cell.
class FixedColumns : public QTableView {
public:
    // As a child of the grid it is drawn over the grid, and it shares the grid's model, so its
    // cells show the same text. Stacking the viewport under it keeps it on top. Filtering the
    // viewport's events lets it refit when the grid is resized.
    explicit FixedColumns(QTableView* grid) : QTableView(grid), grid_(grid), cells_(grid->viewport()) {
        setModel(grid->model());
        setFocusPolicy(Qt::NoFocus);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollMode(grid->verticalScrollMode());
        verticalHeader()->hide();
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        cells_->stackUnder(this);
        cells_->installEventFilter(this);

        // The scroll bars are tied both ways, so wheel or keys on either side move both. It
        // doesn't loop, because a slider only signals when its value changes.
        connect(grid->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, grid->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { Follow(); });
        connect(grid->verticalHeader(), &QHeaderView::sectionResized, this,
                [this](int row, int, int height) { setRowHeight(row, height); });
        // The grid's rows are added by Form_Load after this is built, so new rows have to be
        // picked up here.
        connect(grid->model(), &QAbstractItemModel::rowsInserted, this, [this] { Follow(); });
        Follow();
    }

    // Takes the grid's column widths, header height and rows in view.
    void Follow() {
        for (int c = 0; c < grid_->model()->columnCount(); ++c) {
            // Every column from the name column on is hidden, leaving only the number and source
            // columns visible.
            setColumnHidden(c, c >= kNameColumn);
            setColumnWidth(c, grid_->columnWidth(c));
        }
        for (int r = 0; r < grid_->model()->rowCount(); ++r) setRowHeight(r, grid_->rowHeight(r));
        horizontalHeader()->setDefaultAlignment(grid_->horizontalHeader()->defaultAlignment());
        horizontalHeader()->setFixedHeight(grid_->horizontalHeader()->height());
        const int frame = grid_->frameWidth();
        // The width is capped at the viewport's, so on a narrow grid it never reaches past the
        // visible cells. The height covers the header plus the cells, and the frame offset keeps
        // it inside the grid's border.
        setGeometry(frame, frame, std::min(grid_->columnWidth(0) + grid_->columnWidth(1), grid_->viewport()->width()),
                    grid_->horizontalHeader()->height() + grid_->viewport()->height());
        verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A resize of the grid's viewport, for example when the dialog is resized, refits the
        // columns.
        if (watched == cells_ && event->type() == QEvent::Resize) Follow();
        return QTableView::eventFilter(watched, event);
    }

private:
    QTableView* grid_;
    QWidget* cells_;  // the grid's viewport
};

// Absolute, with "." and ".." and doubled separators resolved, so that two
// spellings of one file compare equal; links are not followed.
std::string CleanPath(const std::string& name) {
    std::error_code ec;
    // If the absolute path can't be formed, the name is used as given.
    std::filesystem::path path = std::filesystem::absolute(name, ec);
    if (ec) path = name;
    path = path.lexically_normal();
    // A trailing separator leaves no filename, so "/a/b/" becomes "/a/b" and matches "/a/b"; the
    // root itself is kept. For example, "./out/../x.txt" in /home/u comes out as "/home/u/x.txt".
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
    return path.string();
}

std::string Trimmed(const QString& text) { return text.trimmed().toStdString(); }

// Two names of one file: the same clean path, or the same file on disk
// (through links, hard links or a linked folder).
bool SameFile(const std::string& a, const std::string& b) {
    return CleanPath(a) == CleanPath(b) || SameFileOnDisk(a, b);
}

}  // namespace

// Input files are numbered from 1 to NumInputFiles. Returns the first output that names any of
// them, or an empty string when none does.
std::string OutputThatIsInput(const std::vector<std::string>& outputs) {
    const DesignState& d = Design();
    for (const std::string& name : outputs) {
        for (int i = 1; i <= d.NumInputFiles; ++i)
            if (SameFile(d.InputFileName(i), name)) return name;
    }
    return {};
}

void ShowOutputIsInput(const std::string& name) {
    MsgBox("The output file " + name + "\nis one of the input map files!", "Error: Output Filename", MsgButtons::Ok,
           MsgIcon::Exclamation);
}

// Form_Load runs last, because it fills the controls built above.
AscOutput::AscOutput(QWidget* parent) : DialogBase(parent, "AscOutput", HelpContextID) {
    setWindowTitle(QStringLiteral("Enter Filenames for ASCII Output Files"));
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    AscGrid = new NameGrid(this);
    AscGrid->setColumnCount(3);
    AscGrid->verticalHeader()->hide();
    AscGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AscGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    AscGrid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Tab leaves the grid for the buttons; the arrow keys move within it.
    AscGrid->setTabKeyNavigation(false);
    // Lets Space on the grid open the file chooser; see eventFilter.
    AscGrid->installEventFilter(this);
    // Owned by the grid through its Qt parent; it follows the rows that Form_Load adds later.
    new FixedColumns(AscGrid);
    QBoxLayout* buttons = AddButtonRow(OK, Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(Label1);
    layout->addWidget(AscGrid, 1);
    layout->addLayout(buttons);

    connect(AscGrid, &QTableWidget::cellClicked, this, [this] { AscGrid_Click(); });
    connect(OK, &QPushButton::clicked, this, &AscOutput::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &AscOutput::Cancel_Click);

    FinishControls();
    Form_Load();
}

void AscOutput::Form_Load() {
    const DesignState& d = Design();
    PlotState& p = Plot();
    resize(640, 400);
    CenterOnScreen();
    // Cleared on load; only a successful OK sets it again, so Cancel leaves ASCII output off.
    p.OutAscii = false;
    Label1->setText(QStringLiteral(
        "To export map data in ASCII format, you must enter an Output ASCII Filename for each item listed in "
        "the Input Filename column.\n\nTo enter a filename, click (or press the Space Bar) on a cell in the "
        "column labeled Output ASCII Filename."));
    AscGrid->setHorizontalHeaderLabels(
        {QStringLiteral(" #"), QStringLiteral(" Input Filename"), QStringLiteral(" Output ASCII Filename")});
    AscGrid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // One row per grid output, then one per input file. For example, 2 grid outputs and 3 files
    // give 5 rows, the grid rows first.
    const int rows = std::max(0, d.NumInputFiles + p.GridOutputCount);
    AscOutputRowCount = static_cast<int16_t>(rows);
    if (rows == 0) {
        MsgBox("There are no ASCII output files, because there is no grid and there are no input map files!",
               "ASCII Output File Information", MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    // Names are kept at 1..rows, and slot 0 is unused. Names kept from earlier show again in their
    // rows.
    p.AscFileName.resize(static_cast<size_t>(rows) + 1);

    AscGrid->setRowCount(rows);
    const QFontMetrics metrics(AscGrid->font());
    AscGrid->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("888   ")));
    AscGrid->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("  WWWWWWWW.WWW")));
    // The name column is 100 'W's wide, wider than the grid, which is why NameGrid keeps the view
    // from sliding sideways.
    AscGrid->setColumnWidth(2, metrics.horizontalAdvance(QString(100, QChar('W'))));

    std::vector<std::string> sources;
    if (p.GridOutputCount == 2) sources = {"Grid points", "Grid lines"};
    else if (p.GridOutputCount == 1) sources = {"Grid"};
    for (int i = 1; i <= d.NumInputFiles; ++i) sources.push_back(ParseFileName(d.InputFileName(i), false));

    const QBrush fixed = palette().button();
    for (int r = 1; r <= rows; ++r) {
        // The row number is padded to two digits, so row 7 shows as " 07".
        auto* number = new QTableWidgetItem(QStringLiteral(" %1").arg(r, 2, 10, QChar('0')));
        auto* source = new QTableWidgetItem(QString::fromStdString(" " + sources[static_cast<size_t>(r - 1)]));
        // The first two columns are fixed: shown, never chosen.
        for (QTableWidgetItem* item : {number, source}) {
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(fixed);
        }
        auto* name = new QTableWidgetItem(QString::fromStdString(" " + p.AscFileName[static_cast<size_t>(r)]));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        AscGrid->setItem(r - 1, 0, number);
        AscGrid->setItem(r - 1, 1, source);
        AscGrid->setItem(r - 1, kNameColumn, name);
    }
    SetCurrentRow(1);
}

void AscOutput::SetCurrentRow(int row) {
    // Rows count from 1; a row out of range is ignored.
    if (row >= 1 && row <= AscOutputRowCount) AscGrid->setCurrentCell(row - 1, kNameColumn);
}

std::string AscOutput::RowName(int row) const {
    const QTableWidgetItem* cell = AscGrid->item(row - 1, kNameColumn);
    // Cells hold a leading space for display, so the text is trimmed. A missing cell gives an
    // empty name.
    return cell ? Trimmed(cell->text()) : std::string();
}

void AscOutput::AscGrid_Click() {
    if (AscGrid->currentColumn() == kNameColumn) AscFileSelect();
}

void AscOutput::AscGrid_KeyPress(int keyAscii) {
    if (keyAscii == ' ' && AscGrid->currentColumn() == kNameColumn) AscFileSelect();
}

bool AscOutput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == AscGrid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The event is consumed so the grid does not handle Space itself as well.
        if (key->text() == QStringLiteral(" ")) {
            AscGrid_KeyPress(' ');
            return true;
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void AscOutput::AscFileSelect() {
    QTableWidgetItem* cell = AscGrid->item(AscGrid->currentRow(), kNameColumn);
    if (cell == nullptr) return;
    FileDialogState& dlg = FileSaveLoad();
    dlg.CancelError = true;
    const std::string text = cell->text().toStdString();
    // The display space is dropped. For an all-space cell the npos is clamped to the length, which
    // gives an empty name.
    dlg.FileName = text.substr(std::min(text.find_first_not_of(' '), text.size()));
    dlg.DialogTitle = "Save As ASCII File";
    dlg.Filter = kAsciiOutputFilter;
    dlg.FilterIndex = 1;
    dlg.DefaultExt = "txt";
    // The dialog does not ask before replacing a file: OK does.
    dlg.Flags = kFileDialogHideReadOnly;
    // The cell changes only when ShowSave returns 0 and a name came back; otherwise the old name
    // stays.
    if (dlg.ShowSave() == 0 && !dlg.FileName.empty())
        cell->setText(QString::fromStdString(" " + WithDefaultExtension(dlg.FileName, dlg.DefaultExt)));
    // The viewport is repainted so the fixed columns drawn over it stay current.
    AscGrid->viewport()->update();
}

void AscOutput::OK_Click() {
    PlotState& p = Plot();
    const int rows = AscOutputRowCount;
    // currentRow is -1 when no cell is current, so the selection falls back to row 1.
    SetCurrentRow(std::max(AscGrid->currentRow() + 1, 1));

    // The checks run in order: empty names, then clashes with input files, then existing files. A
    // name chosen again could be empty or an input file, so the whole pass repeats.
    for (;;) {
        for (int r = 1; r <= rows; ++r) {
            if (!RowName(r).empty()) continue;
            MsgBox("There must be an output filename\nfor each grid and input file!", "Error: Null Filename",
                   MsgButtons::Ok, MsgIcon::Exclamation);
            SetCurrentRow(r);
            return;
        }
        for (int r = 1; r <= rows; ++r) {
            if (OutputThatIsInput({RowName(r)}).empty()) continue;
            ShowOutputIsInput(RowName(r));
            SetCurrentRow(r);
            return;
        }
        // A file the user will not replace is chosen anew; the checks then start again.
        bool chosenAgain = false;
        for (int r = 1; r <= rows && !chosenAgain; ++r) {
            std::error_code ec;
            if (!std::filesystem::exists(RowName(r), ec)) continue;
            const MsgAnswer answer = MsgBox(RowName(r) + "\nThis file already exists.\n\nReplace existing file?",
                                            "Save As ASCII File", MsgButtons::YesNo, MsgIcon::Question);
            // Only a No answer leads to choosing again; Yes moves on to the next existing file.
            if (answer == MsgAnswer::Yes) continue;
            SetCurrentRow(r);
            AscFileSelect();
            chosenAgain = true;
        }
        if (!chosenAgain) break;
    }
    // Every pair i<j is compared, and the later row of the first pair that matches is selected for
    // the user.
    for (int i = 1; i < rows; ++i) {
        for (int j = i + 1; j <= rows; ++j) {
            if (!SameFile(RowName(i), RowName(j))) continue;
            MsgBox("The output files must have\ndifferent filenames.", "Error: Duplicate Filename", MsgButtons::Ok,
                   MsgIcon::Exclamation);
            SetCurrentRow(j);
            return;
        }
    }

    // Names are stored only after every check has passed, so a failed OK leaves AscFileName as it
    // was.
    for (int r = 1; r <= rows; ++r) p.AscFileName[static_cast<size_t>(r)] = RowName(r);
    p.OutAscii = true;
    accept();
}

void AscOutput::Cancel_Click() { reject(); }

}  // namespace tlrx
