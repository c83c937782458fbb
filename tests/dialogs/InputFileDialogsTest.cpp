// The digital map file list and the symbology dialog: the numbered lines,
// Add, Edit and Delete with their boxes and file dialog, what the grid shows
// for a new or a listed file and what its OK stores.

#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "GeoDialogTest.h"
#include "core/SharedRoutines.h"
#include "dialogs/content/InputFileChoices.h"
#include "dialogs/content/InputFileParams.h"
#include "support/FakeHost.h"

namespace tlrx {
namespace {

using test::WhenShown;

// Path to a sample map file in the data/samples folder two levels above TLRX_TEST_DATA_DIR; the
// tests use these as files that exist and can be read.
std::string Sample(const std::string& name) { return std::string(TLRX_TEST_DATA_DIR) + "/../../data/samples/" + name; }

// While it lives, acts on every modal dialog that comes up: the colour and
// font pickers the symbology dialog opens.
class OnPicker {
public:
    // The 5 ms timer keeps firing while a modal dialog runs its own event loop, so act_ reaches
    // the picker once it becomes the active modal widget. act_ must close the dialog, or it is
    // called again on the next tick. The tests scope the object in braces, so polling stops once
    // the call that opened the picker returns.
    explicit OnPicker(std::function<void(QDialog&)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) act_(*dialog);
        });
        timer_.start(5);
    }
    // Presses the dialog's OK button.
    static void PressOk(QDialog& dialog) {
        // Clicks the first push button labelled exactly "OK"; a dialog without one is rejected
        // instead, so its modal loop still ends.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "OK") return button->click();
        dialog.reject();
    }

private:
    std::function<void(QDialog&)> act_;
    // Declared after act_, so it is destroyed first and no timeout can call act_ after act_ is
    // gone.
    QTimer timer_;
};

// Fixture whose helpers put DesignState into the shape the two dialogs read when they are built:
// files listed, or a file being edited or added.
class InputFileDialogsTest : public test::GeoDialogTest {
protected:
    // Files 1..n named f1.map.. with settings that tell them apart.
    static void MakeFiles(int n) {
        DesignState& d = Design();
        d.NumInputFiles = static_cast<int16_t>(n);
        // Sizes the per-file storage to n before the loop writes files 1 to n.
        ResizeInputFiles(n);
        for (int i = 1; i <= n; ++i) {
            d.InputFileName(i) = "/maps/f" + std::to_string(i) + ".map";
            // The values differ by file, so a moved record can be recognised. File 3 gets symbol
            // type 4 and label size 11, and for row k it gets colour 3000 + k (row 72: 3072),
            // width 45, radius 90 and border 135.
            d.InputFileSymbolType(i) = static_cast<int16_t>(1 + i % 12);
            d.InputFileLabelFontName(i) = "Font " + std::to_string(i);
            d.InputFileLabelFontSize(i) = static_cast<int16_t>(8 + i);
            d.InputFileLabelFontUnderline(i) = i % 2 == 1;
            for (int k = 1; k <= 72; ++k) {
                d.FeatureSelected(k, i) = (k + i) % 2 == 0;
                d.FeatureColor(k, i) = 1000 * i + k;
                d.FeatureLineWidth(k, i) = static_cast<int16_t>(15 * i);
                d.FeatureSymbolRadius(k, i) = static_cast<int16_t>(30 * i);
                d.FeatureBorderWidth(k, i) = static_cast<int16_t>(45 * i);
            }
        }
    }
    static std::vector<std::string> Lines(const InputFileChoices& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.InputFilesOpen->count(); ++i)
            out.push_back(list.InputFilesOpen->item(i)->text().toStdString());
        return out;
    }
    // Opens the symbology dialog for a file as the list dialog would.
    static void Listed(int file) {
        DesignState& d = Design();
        // CurInputFileIndex is zero-based: file 1 is index 0.
        d.CurInputFileIndex = static_cast<int16_t>(file - 1);
        d.CurInputFile = d.InputFileName(file);
        d.EditingInputFile = true;
    }
    static void Added(const std::string& path, int place) {
        DesignState& d = Design();
        // place is the one-based line the new file goes to. The file itself need not exist, since
        // the tests construct the symbology dialog directly.
        d.CurInputFileIndex = static_cast<int16_t>(place - 1);
        d.CurInputFile = path;
        d.AddingInputFile = true;
    }
    static std::string Header(const InputFileParams& p, int column) {
        return p.GeoFeatures->horizontalHeaderItem(column)->text().toStdString();
    }
    static std::string Widths(const InputFileParams& p, int row) {
        // The two width cells joined by a slash, for example "0003/0001" for a bordered symbol, or
        // "0001/" when the second cell is empty.
        return (p.CellText(row, 1) + "/" + p.CellText(row, 2)).toStdString();
    }
};

TEST_F(InputFileDialogsTest, LinesAreNumberedWithAtLeastTwoDigits) {
    // Numbers are padded to two digits and followed by three spaces: 1 gives "01   ", and 100
    // keeps its three digits.
    EXPECT_EQ(InputFileLine(1, "/a/b.map"), "01   /a/b.map");
    EXPECT_EQ(InputFileLine(12, ""), "12   ");
    EXPECT_EQ(InputFileLine(100, "x.prn"), "100   x.prn");

    // Extensions are matched without regard to case and numbered in the order of the file dialog's
    // filter, from prn/utm as 1 to mp1/mps as 7. An empty path falls in the .map group 4, and an
    // unknown extension or none gives 0.
    struct Case {
        const char* path;
        int16_t group;
    } const cases[] = {
        {"a.prn", 1}, {"a.UTM", 1}, {"a.all", 2}, {"a.pnt", 2}, {"a.cci", 2}, {"a.grv", 3}, {"a.GRF", 3}, {"a.map", 4},
        {"", 4},      {"a.dat", 5}, {"a.pkv", 6}, {"a.pkd", 6}, {"a.mp1", 7}, {"a.Mps", 7}, {"a.txt", 0}, {"ab", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(InputFileFilterIndex(c.path), c.group) << c.path;
}

TEST_F(InputFileDialogsTest, TheListShowsEveryFileAndThePlaceAfterTheLast) {
    InputFileChoices list;
    EXPECT_EQ(list.windowTitle(), "Add or Edit Digital Map File");
    // In the fixture's start-up state there is one file, Tlrx4.map. The list shows it plus the
    // empty line for adding after it, with the first line selected.
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"01   Tlrx4.map", "02   "}));
    EXPECT_EQ(list.InputFilesOpen->currentRow(), 0);
    EXPECT_EQ(list.Instructions->text().toStdString(),
              "To add a file to the list: Click on the line where the file is to be added, then press the Add "
              "Digital Map File button.\n\nTo edit or delete a file from the list: Click on the filename and press "
              "the Edit or Delete Digital Map File button.\n\nPress the OK button when you are done adding or "
              "editing digital map files.");
}

TEST_F(InputFileDialogsTest, DeletingFileTwoOfThreeMovesEverySettingOfFileThree) {
    MakeFiles(3);
    const InputFileRecord third = Design().InputFile(3);
    InputFileChoices list;
    list.InputFilesOpen->setCurrentRow(1);
    // Answering No to the confirmation keeps all three files; the Yes that follows produces the
    // second box logged.
    boxes.answers = {MsgAnswer::No};
    list.InputFileDelete_Click();
    EXPECT_EQ(Design().NumInputFiles, 3);

    boxes.answers = {MsgAnswer::Yes};
    list.InputFileDelete_Click();
    ASSERT_EQ(boxes.log.size(), 2u);
    EXPECT_EQ(boxes.log[1].title, "Delete Digital Map File from List");
    // The box names the file by its base name, f2.map, not by its full path.
    EXPECT_EQ(boxes.log[1].text, "File: f2.map\n\nRemove file from the list of digital map files?");
    EXPECT_EQ(boxes.log[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes.log[1].icon, MsgIcon::Question);

    const DesignState& d = Design();
    EXPECT_EQ(d.NumInputFiles, 2);
    EXPECT_EQ(d.MaxInputFile(), 2);
    EXPECT_EQ(d.InputFile(2), third);
    EXPECT_EQ(d.FeatureColor(72, 2), 3072);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"01   /maps/f1.map", "02   /maps/f3.map", "03   "}));
    EXPECT_EQ(list.InputFilesOpen->currentRow(), 1);

    // The place after the last file is not a file: Edit and Delete do nothing.
    list.InputFilesOpen->setCurrentRow(2);
    list.InputFileDelete_Click();
    list.InputFileEdit_Click();
    EXPECT_EQ(boxes.log.size(), 2u);
    EXPECT_EQ(d.NumInputFiles, 2);
    EXPECT_EQ(list.InputFilesOpen->currentRow(), 2);

    // Deleting every file leaves the single placeholder line.
    list.InputFilesOpen->setCurrentRow(0);
    list.InputFileDelete_Click();
    list.InputFileDelete_Click();
    EXPECT_EQ(d.NumInputFiles, 0);
    EXPECT_EQ(d.MaxInputFile(), 0);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"01   "}));

    // With no files, Add makes the chosen file number 1.
    fileDialogs.choices = {FileDialogChoice::Name(Sample("nw.dat"))};
    // Registered before Add, which opens the symbology dialog; the action presses its OK so that
    // the new file is stored.
    WhenShown<InputFileParams>([](InputFileParams& p) { p.OK->click(); });
    list.InputFileAdd_Click();
    EXPECT_EQ(d.NumInputFiles, 1);
    EXPECT_EQ(d.InputFileName(1), Sample("nw.dat"));
    // Adding the first file makes room for 72 feature rows.
    EXPECT_EQ(d.MaxGeoFeature(), 72);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"01   " + Sample("nw.dat"), "02   "}));
}

TEST_F(InputFileDialogsTest, MoreThanNinetyNineFilesKeepTheirNumbersAndPaths) {
    MakeFiles(120);
    InputFileChoices list;
    ASSERT_EQ(list.InputFilesOpen->count(), 121);
    EXPECT_EQ(list.InputFilesOpen->item(98)->text(), "99   /maps/f99.map");
    EXPECT_EQ(list.InputFilesOpen->item(110)->text(), "111   /maps/f111.map");
    EXPECT_EQ(list.InputFilesOpen->item(120)->text(), "121   ");

    boxes.answers = {MsgAnswer::Yes};
    list.InputFilesOpen->setCurrentRow(4);
    list.InputFileDelete_Click();
    EXPECT_EQ(list.InputFilesOpen->item(98)->text(), "99   /maps/f100.map");
    EXPECT_EQ(list.InputFilesOpen->item(99)->text(), "100   /maps/f101.map");

    // Edit takes the path of the file, whatever the width of its number.
    std::string opened;
    WhenShown<InputFileParams>([&](InputFileParams& p) {
        opened = Design().CurInputFile;
        EXPECT_EQ(p.MapFileLabel->text().toStdString(), "Map File: /maps/f111.map");
        p.Cancel->click();
    });
    list.InputFilesOpen->setCurrentRow(109);
    list.InputFileEdit_Click();
    EXPECT_EQ(opened, "/maps/f111.map");
    EXPECT_FALSE(Design().EditingInputFile);
}

TEST_F(InputFileDialogsTest, AddChoosesAFileAndInsertsItWhereTheLineWasSelected) {
    // The file dialog starts from CurInputFile: its folder becomes initDir, its base name the file
    // name, and its .map extension selects filter 4.
    Design().CurInputFile = "/opt/tellurax/Tlrx4.map";
    InputFileChoices list;
    // Cancelled: nothing changes.
    fileDialogs.choices = {FileDialogChoice::Cancel()};
    list.InputFileAdd_Click();
    ASSERT_EQ(fileDialogs.log.size(), 1u);
    const FileDialogRequest& r = fileDialogs.log[0];
    EXPECT_EQ(r.kind, FileDialogKind::Open);
    EXPECT_EQ(r.title, "Open Digital Map File");
    EXPECT_EQ(r.filterIndex, 4);
    EXPECT_EQ(r.flags, kFileDialogFileMustExist);
    EXPECT_EQ(r.fileName, "Tlrx4.map");
    EXPECT_EQ(r.initDir, "/opt/tellurax");
    // The groups in the filter appear in the order InputFileFilterIndex numbers them.
    EXPECT_EQ(r.filter,
              "ASCII (.prn, .utm)|*.prn;*.utm|MWDB2 (.all, .pnt, .cci)|*.all;*.pnt;*.cci|USGS DLG (.grv, "
              ".grf)|*.grv;*.grf|TLRX (.map)|*.map|WDB1 (.dat)|*.dat|WDB2 (.pkv, .pkd)|*.pkv;*.pkd|World (.mp1, "
              ".mps)|*.mp1;*.mps");
    EXPECT_EQ(Design().NumInputFiles, 1);
    EXPECT_FALSE(Design().AddingInputFile);

    // A file added on line 0 becomes file 1; the others move up.
    const std::string pkv = Sample("nw.pkv");
    fileDialogs.choices = {FileDialogChoice::Name(pkv)};
    WhenShown<InputFileParams>([](InputFileParams& p) {
        EXPECT_EQ(p.Table(), GeofeatureTable::WdbFeatures);
        p.OK->click();
    });
    list.InputFilesOpen->setCurrentRow(0);
    list.InputFileAdd_Click();
    const DesignState& d = Design();
    EXPECT_EQ(d.NumInputFiles, 2);
    EXPECT_EQ(d.InputFileName(1), pkv);
    EXPECT_EQ(d.InputFileName(2), "Tlrx4.map");
    EXPECT_TRUE(d.FeatureSelected(5, 2));  // file 2 keeps the start-up symbology
    EXPECT_EQ(d.CurInputFile, pkv);
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"01   " + pkv, "02   Tlrx4.map", "03   "}));
    EXPECT_EQ(list.InputFilesOpen->currentRow(), 0);
    EXPECT_TRUE(boxes.log.empty());  // no label font for a .pkv file
    // The next dialog starts from the last file, in its group.
    fileDialogs.choices = {FileDialogChoice::Cancel()};
    // The second dialog opens on the .pkv just added: filter group 6 and its base name.
    list.InputFileAdd_Click();
    EXPECT_EQ(fileDialogs.log.back().filterIndex, 6);
    EXPECT_EQ(fileDialogs.log.back().fileName, "nw.pkv");
}

TEST_F(InputFileDialogsTest, AFileThatCannotBeReadIsRefusedBeforeItEntersTheList) {
    InputFileChoices list;
    // dir is the fixture's folder; it exists but is not a file, so it is refused like a missing
    // path.
    const std::string folder = dir;  // a folder is no map file
    for (const std::string& path : {Path("gone.map"), folder}) {
        fileDialogs.choices = {FileDialogChoice::Name(path)};
        list.InputFileAdd_Click();
        ASSERT_FALSE(boxes.log.empty());
        EXPECT_EQ(boxes.log.back().title, "Open Digital Map File");
        EXPECT_EQ(boxes.log.back().text, "The digital map file " + path +
                                             " does not exist or cannot be read.\n\nIt was not added to the list.");
        EXPECT_EQ(boxes.log.back().icon, MsgIcon::Exclamation);
    }
    // Neither refusal changes the count or leaves AddingInputFile set.
    EXPECT_EQ(Design().NumInputFiles, 1);
    EXPECT_FALSE(Design().AddingInputFile);
    EXPECT_EQ(Lines(list).size(), 2u);
}

TEST_F(InputFileDialogsTest, TheFamilyOfANewFileSetsItsRowsAndDefaults) {
    // The extension alone decides the feature table, whatever the case of its letters. .all, .map
    // and .cci give 10 rows; .pnt and .prn give a single "All features" row; .grf gives 72 rows
    // and .pkd 36, these last two showing 14 at a time.
    struct Case {
        const char* name;
        int rows;
        int visible;
        const char* first;
    } const cases[] = {
        {"a.all", 10, 10, "Coastlines"},
        {"b.Map", 10, 10, "Coastlines"},
        {"c.cci", 10, 10, "Coastlines"},
        {"d.pnt", 1, 1, "All features"},
        {"e.prn", 1, 1, "All features"},
        {"f.grf", 72, 14, "River, double line, shoreline"},
        {"g.pkd", 36, 14, "International Boundaries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Added(c.name, 2);
        InputFileParams p;
        EXPECT_EQ(p.DataRows(), c.rows);
        EXPECT_EQ(p.GeoVisibleRows(), c.visible);
        EXPECT_EQ(p.GeoFeatures->item(0, 3)->text().toStdString(), c.first);
        EXPECT_EQ(p.SelectedSymbolType(), 1);
        EXPECT_EQ(Header(p, 1), "Line Width");
        // Every row of a new file starts plotted, with its table's default colour, a width cell of
        // "0001" and an empty second cell.
        for (int r = 1; r <= c.rows; ++r) {
            EXPECT_EQ(p.RowColor(r), GeofeatureDefaultColor(p.Table(), r));
            EXPECT_EQ(Widths(p, r), "0001/");
            EXPECT_TRUE(p.RowPlotted(r));
        }
        // Cancel on an added file leaves the list as it was and clears AddingInputFile.
        p.Cancel->click();
        EXPECT_EQ(Design().NumInputFiles, 1);
        EXPECT_FALSE(Design().AddingInputFile);
    }
}

TEST_F(InputFileDialogsTest, OkStoresANewFileFromTheGrid) {
    // nw.all is added as file 2, and OK is pressed without changes.
    Added(Sample("nw.all"), 2);
    InputFileParams p;
    EXPECT_EQ(p.windowTitle(), "Digital Map File Plot Parameters");
    p.OK->click();
    const DesignState& d = Design();
    ASSERT_EQ(d.NumInputFiles, 2);
    EXPECT_EQ(d.InputFileName(2), Sample("nw.all"));
    EXPECT_EQ(d.InputFileSymbolType(2), SymLine);
    for (int k = 1; k <= 72; ++k) {
        SCOPED_TRACE(k);
        // Only the 10 rows of the .all table are selected; rows 11 to 72 are stored as off.
        EXPECT_EQ(d.FeatureSelected(k, 2), k <= 10);
        if (k <= 10) {
            EXPECT_EQ(d.FeatureColor(k, 2), d.FeatureColor(k, 1));  // the start-up colours
            // A shown width of 0001 is stored as 15: widths are kept at fifteen times the figure
            // in the grid, and elsewhere 5 is stored as 75.
            EXPECT_EQ(d.FeatureLineWidth(k, 2), 15);
        }
    }
    EXPECT_FALSE(d.AddingInputFile);
    EXPECT_FALSE(d.DialogCancelled);
    EXPECT_TRUE(boxes.log.empty());
}

TEST_F(InputFileDialogsTest, ChoosingASymbolTypeRewritesTheWidths) {
    Added("x.map", 2);
    InputFileParams p;
    // A bordered symbol puts radius and border in the two width columns, with defaults 3 and 1 on
    // every row; a filled square has no border column.
    p.SelectSymbolType(SymSquare);
    EXPECT_EQ(Header(p, 1), "Symbol Radius");
    EXPECT_EQ(Header(p, 2), "Border Width");
    EXPECT_EQ(Widths(p, 1), "0003/0001");
    EXPECT_EQ(Widths(p, 10), "0003/0001");
    p.SelectSymbolType(SymSquareFilled);
    EXPECT_EQ(Header(p, 2), "");
    EXPECT_EQ(Widths(p, 1), "0003/");
    p.Cancel->click();

    // A listed file shows what it stores; a stored 0 shows as 0000 until a
    // type is chosen.
    DesignState& d = Design();
    d.InputFileSymbolType(1) = SymCircle;
    d.FeatureSymbolRadius(1, 1) = 0;
    // A stored border of 60 shows as 0004, one fifteenth of it; a stored radius of 0 shows as
    // 0000.
    d.FeatureBorderWidth(2, 1) = 60;
    Listed(1);
    InputFileParams q;
    EXPECT_EQ(q.SelectedSymbolType(), SymCircle);
    EXPECT_EQ(Header(q, 1), "Symbol Radius");
    EXPECT_EQ(Widths(q, 1), "0000/0001");
    EXPECT_EQ(Widths(q, 2), "0003/0004");
    // Choosing any type resets the width cells to that type's defaults, so row 1's 0000 becomes
    // 0003, and it becomes 0001 again for a line.
    q.SelectSymbolType(SymCross);
    EXPECT_EQ(Widths(q, 1), "0003/0001");
    q.SelectSymbolType(SymLine);
    EXPECT_EQ(Header(q, 1), "Line Width");
    EXPECT_EQ(Widths(q, 1), "0001/");
}

// Edits made in the grid are stored on OK. Rows past the table's 10 are stored as off, and row 3's
// radius and border stay as they were set because this line file stores only line widths.
TEST_F(InputFileDialogsTest, OkOfAListedFileStoresOnlyTheWidthsOfItsType) {
    DesignState& d = Design();
    d.FeatureSymbolRadius(3, 1) = 90;
    d.FeatureBorderWidth(3, 1) = 30;
    d.FeatureSelected(11, 1) = true;
    Listed(1);
    InputFileParams p;
    // Row 3 turned off, row 4 given 5 pixels through the size dialog.
    p.GeoFeatures_Click(3, 3);
    EXPECT_FALSE(p.RowPlotted(3));
    WhenShown<SymbolSizeSpin>([](SymbolSizeSpin& size) {
        EXPECT_EQ(size.windowTitle(), "Line Width");
        EXPECT_EQ(size.FieldLabel->text(), "Line Width:");
        EXPECT_EQ(size.Spin->value(), 1);
        EXPECT_EQ(size.Spin->maximum(), 600);
        size.Spin->setValue(5);
        size.ButtonOK->click();
    });
    // Column 1 opens the size dialog at the cell's value, 1, with a maximum of 600. The 5 chosen
    // shows as 0005 and is stored as 5 × 15 = 75.
    p.GeoFeatures_Click(4, 1);
    EXPECT_EQ(p.CellText(4, 1), "0005");
    // A colour picked for swatch 2 goes to row 2.
    d.ColorPicBoxIndex = 2;
    EXPECT_EQ(p.SwatchColor(), d.FeatureColor(2, 1));
    p.ApplyPickedColor(PaletteRgb(0x0080FF));
    p.OK->click();

    EXPECT_FALSE(d.FeatureSelected(3, 1));
    EXPECT_FALSE(d.FeatureSelected(11, 1));  // beyond the family's rows
    EXPECT_EQ(d.FeatureLineWidth(4, 1), 75);
    EXPECT_EQ(d.FeatureColor(2, 1), PaletteRgb(0x0080FF));
    EXPECT_EQ(d.FeatureSymbolRadius(3, 1), 90);  // kept for the line type
    EXPECT_EQ(d.FeatureBorderWidth(3, 1), 30);
    EXPECT_EQ(d.FeatureSymbolRadius(4, 1), 45);
    EXPECT_FALSE(d.EditingInputFile);
    // The label font of the file went into font slot 2 (empty: the defaults).
    EXPECT_EQ(d.FontSlotName[FontSlotLabel], d.DefaultFontName);
    EXPECT_EQ(d.FontSlotSize[FontSlotLabel], d.DefaultFontSize);
}

TEST_F(InputFileDialogsTest, TheFeatureHeaderTogglesEveryRowAndEmptyBorderCellsDoNothing) {
    Added("x.map", 2);
    InputFileParams p;
    // Pressing the feature header while every row is plotted turns every row off.
    p.GeoFeatures_HeaderPressed(3);
    for (int r = 1; r <= 10; ++r) EXPECT_FALSE(p.RowPlotted(r)) << r;
    p.GeoFeatures_Click(5, 3);
    p.GeoFeatures_HeaderPressed(3);  // row 1 is grey: all black
    for (int r = 1; r <= 10; ++r) EXPECT_TRUE(p.RowPlotted(r)) << r;
    // The header of a width column does not change plotting.
    p.GeoFeatures_HeaderPressed(1);
    EXPECT_TRUE(p.RowPlotted(1));

    // Column 2 is empty for a line: no size dialog comes up.
    bool shown = false;
    // The probe rejects a size dialog if one appears, so the test cannot hang in it; processEvents
    // below gives the probe its chance to run.
    QTimer::singleShot(0, [&] {
        if (auto* size = qobject_cast<SymbolSizeSpin*>(QApplication::activeModalWidget())) {
            shown = true;
            size->reject();
        }
    });
    p.GeoFeatures_Click(1, 2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
    EXPECT_EQ(p.CellText(1, 2), "");
    // A bordered type's border cell opens it with its own caption.
    p.SelectSymbolType(SymTriangle);
    WhenShown<SymbolSizeSpin>([](SymbolSizeSpin& size) {
        EXPECT_EQ(size.windowTitle(), "Border Width of Symbol");
        EXPECT_EQ(size.FieldLabel->text(), "Border Width:");
        size.reject();  // closed without OK: the cell stays
    });
    // Rejecting the size dialog leaves the border cell at its default.
    p.GeoFeatures_Click(1, 2);
    EXPECT_EQ(p.CellText(1, 2), "0001");
}

TEST_F(InputFileDialogsTest, OkOfAPrnFileAsksForTheLabelFont) {
    // The host is set as the main window for this test and unset at its end; it receives the label
    // font the picker leaves.
    FakeHost host;
    SetMainWindow(&host);
    DesignState& d = Design();
    d.FontSlotName[FontSlotLabel] = "Liberation Serif";
    d.FontSlotSize[FontSlotLabel] = 11;
    d.FontSlotColor[FontSlotLabel] = 0x0000FF;
    d.FontSlotItalic[FontSlotLabel] = true;
    d.FontDialogOK = true;  // as the font picker leaves it after its OK
    Added(Sample("nw.prn"), 2);
    InputFileParams p;
    {
        // OK on a .prn file first shows an information box, then the font picker. PressOk accepts
        // the picker with slot 2's font unchanged, and that font is copied into file 2's label
        // font.
        const OnPicker picker(&OnPicker::PressOk);  // the picker keeps slot 2's font
        p.OK->click();
    }
    ASSERT_EQ(boxes.log.size(), 1u);
    EXPECT_EQ(boxes.log[0].title, "Select Label Font");
    EXPECT_EQ(boxes.log[0].text,
              "Tellurax .PRN and .UTM files may contain labels that can be displayed next to the point they "
              "represent.\n\nWhen you press OK, a Font selection dialog box will appear.  Use this box to select "
              "the font that will be used to display any labels contained in this file.");
    EXPECT_EQ(boxes.log[0].icon, MsgIcon::Information);
    EXPECT_EQ(d.FontSlotIndex, FontSlotLabel);
    EXPECT_FALSE(d.FontDialogOK);
    EXPECT_EQ(d.InputFileLabelFontName(2), "Liberation Serif");
    EXPECT_EQ(d.InputFileLabelFontSize(2), 11);
    EXPECT_EQ(d.InputFileLabelFontColor(2), 0x0000FF);
    EXPECT_TRUE(d.InputFileLabelFontItalic(2));
    EXPECT_EQ(host.FontName, "Liberation Serif");  // the window keeps the font
    SetMainWindow(nullptr);
}

TEST_F(InputFileDialogsTest, TheSpaceKeyActsAsAClickAndASwatchOpensThePicker) {
    Added("x.map", 2);
    InputFileParams p;
    ShowActive(p);
    p.GeoFeatures->setFocus();
    // Grid row 2 is data row 3, so Space in the feature column turns row 3 off and leaves row 2
    // plotted.
    p.GeoFeatures->setCurrentCell(2, 3);
    QTest::keyClick(p.GeoFeatures, Qt::Key_Space);
    EXPECT_FALSE(p.RowPlotted(3));
    EXPECT_TRUE(p.RowPlotted(2));

    // The picker closed without a pick leaves the colour.
    const int32_t before = p.RowColor(2);
    {
        // A picker closed without a pick keeps the colour but still records the swatch and the
        // colour target.
        const OnPicker picker([](QDialog& dialog) { dialog.reject(); });
        p.ColorPicBox_Click(2);
    }
    EXPECT_EQ(Design().ColorPicBoxIndex, 2);
    EXPECT_EQ(Design().ColorTarget, TargetGeofeature);
    EXPECT_EQ(p.RowColor(2), before);
    EXPECT_EQ(p.focusWidget(), p.GeoFeatures);  // the grid takes the focus back
    p.Cancel->click();
}

// The tests of where the focus goes, run also on a real X server with a
// window manager (check_symbology_focus).
class SymbologyFocusTest : public InputFileDialogsTest {};

// Tab and Shift+Tab go from the symbol-type list and from the feature grid
// to the next control of the dialog and change nothing: the symbol type, the
// Border Width column and a radius just entered stay. The arrow keys move
// within the grid.
TEST_F(SymbologyFocusTest, TabMovesBetweenTheControlsAndChangesNothing) {
    // Square is chosen so that the Border Width column is present; the size dialog then gives data
    // row 2 a radius of 7.
    Design().InputFileSymbolType(1) = SymSquare;
    Listed(1);
    InputFileParams p;
    ShowActive(p);
    WhenShown<SymbolSizeSpin>([](SymbolSizeSpin& size) {
        size.Spin->setValue(7);
        size.ButtonOK->click();
    });
    p.GeoFeatures_Click(2, 1);
    ASSERT_EQ(Widths(p, 2), "0007/0001");
    // The size dialog has just closed, so the test activates the window again and waits before
    // sending keys that depend on focus.
    QApplication::setActiveWindow(&p);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    // Tab runs from the symbol types to the grid to OK; Shift+Tab runs from the grid to the symbol
    // types to Cancel.
    const struct {
        const char* name;
        QWidget* from;
        Qt::Key key;
        QWidget* to;
    } cases[] = {
        {"Tab from the symbol types", p.SymbolType1, Qt::Key_Tab, p.GeoFeatures},
        {"Tab from the grid", p.GeoFeatures, Qt::Key_Tab, p.OK},
        {"Shift+Tab from the grid", p.GeoFeatures, Qt::Key_Backtab, p.SymbolType1},
        {"Shift+Tab from the symbol types", p.SymbolType1, Qt::Key_Backtab, p.Cancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.from->setFocus();
        // The current cell is reset to (1, 1) before each key, so the row check shows that Tab did
        // not move it.
        p.GeoFeatures->setCurrentCell(1, 1);
        QTest::keyClick(c.from, c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.to);
        EXPECT_EQ(p.SelectedSymbolType(), SymSquare);
        EXPECT_EQ(Header(p, 2), "Border Width");
        EXPECT_EQ(Widths(p, 2), "0007/0001");
        EXPECT_EQ(p.GeoFeatures->currentRow(), 1);
    }
    p.GeoFeatures->setFocus();
    // From cell (1, 1), Down gives row 2 and Right gives column 2.
    QTest::keyClick(p.GeoFeatures, Qt::Key_Down);
    QTest::keyClick(p.GeoFeatures, Qt::Key_Right);
    EXPECT_EQ(p.GeoFeatures->currentRow(), 2);
    EXPECT_EQ(p.GeoFeatures->currentColumn(), 2);
    p.Cancel->click();
}

// The feature grid is light cyan while it has the focus and while the colour
// picker opened from it is shown, white otherwise.
TEST_F(SymbologyFocusTest, TheGridStaysLightCyanWhileThePickerIsOpen) {
    const std::string cyan = "#00ffff";
    const std::string white = "#ffffff";
    Added("x.map", 2);
    InputFileParams p;
    ShowActive(p);
    // The grid's background at the corner of a cell without a colour of its own.
    const auto background = [&p] {
        const QWidget& cells = *p.GeoFeatures->viewport();
        const QPoint corner = p.GeoFeatures->visualItemRect(p.GeoFeatures->item(1, 1)).topLeft() + QPoint(3, 3);
        return QColor(p.grab().toImage().pixel(cells.mapTo(&p, corner))).name().toStdString();
    };
    p.GeoFeatures->setFocus();
    EXPECT_EQ(background(), cyan);
    p.OK->setFocus();
    EXPECT_EQ(background(), white);

    p.GeoFeatures->setFocus();
    std::string whilePicking;
    {
        // The pixel is read while the picker is the modal dialog, before the picker is rejected.
        const OnPicker picker([&](QDialog& dialog) {
            whilePicking = background();
            dialog.reject();
        });
        p.ColorPicBox_Click(1);
    }
    EXPECT_EQ(whilePicking, cyan);
    // The picker took the activation, so the dialog must be active again before the focus colour
    // is read.
    QApplication::setActiveWindow(&p);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    EXPECT_EQ(background(), cyan);
    p.OK->setFocus();
    EXPECT_EQ(background(), white);
    p.Cancel->click();
}

TEST_F(InputFileDialogsTest, TheGridShowsItsFeatureHeadingWholeAndTheCurrentColourCellInItsOwnColour) {
    for (const char* name : {"d.pnt", "a.all", "f.grf"}) {
        SCOPED_TRACE(name);
        Added(name, 2);
        InputFileParams p;
        ShowActive(p);
        const QHeaderView* header = p.GeoFeatures->horizontalHeader();
        // The Geographic Feature column must be at least as wide as its heading needs.
        EXPECT_GE(header->sectionSize(3), header->sectionSizeHint(3)) << "Geographic Feature";

        // A colour just picked for the first swatch: its cell is current in
        // the focused grid, the focus shown as after keyboard use.
        p.setAttribute(Qt::WA_KeyboardFocusChange);
        Design().ColorPicBoxIndex = 1;
        p.ApplyPickedColor(0x0000FF);
        p.GeoFeatures->setFocus();
        ASSERT_TRUE(p.GeoFeatures->hasFocus());
        const QImage shot = p.GeoFeatures->viewport()->grab().toImage();
        const QPoint centre = p.GeoFeatures->visualItemRect(p.GeoFeatures->item(0, 0)).center();
        // The centre of the colour cell must show the colour just applied, drawn as pure red for
        // 0x0000FF, and no selection or focus highlight.
        EXPECT_EQ(QColor(shot.pixel(centre)), QColor(255, 0, 0));
        p.Cancel->click();
    }
}

TEST_F(InputFileDialogsTest, HelpTopics) {
    InputFileChoices list;
    ShowActive(list);
    EXPECT_EQ(list.HelpTopic(), 1620u);
    // Each dialog has its own topic. Focus on a control that has no topic of its own, such as OK
    // on the list or the symbol types on the symbology dialog, falls back to the dialog's topic.
    const std::pair<QWidget*, uint32_t> fields[] = {{list.InputFileAdd, 2890},
                                                    {list.InputFileEdit, 2900},
                                                    {list.InputFileDelete, 2910},
                                                    {list.InputFilesOpen, 2920},
                                                    {list.OK, 1620}};
    for (const auto& [field, topic] : fields) {
        field->setFocus();
        EXPECT_EQ(list.HelpTopicForFocus(), topic);
    }
    Added("x.map", 2);
    InputFileParams p;
    ShowActive(p);
    EXPECT_EQ(p.HelpTopic(), 1630u);
    p.GeoFeatures->setFocus();
    EXPECT_EQ(p.HelpTopicForFocus(), 2960u);
    p.SymbolType1->setFocus();
    EXPECT_EQ(p.HelpTopicForFocus(), 1630u);
    p.Cancel->click();
}

}  // namespace
}  // namespace tlrx
