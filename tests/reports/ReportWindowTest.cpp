// The report windows: size, the box rebuilt on focus (left as the user left
// it when nothing changed), the Options menu with its marks, saving as RTF
// (names, Cancel, failures), the report font and printing cancelled in the
// margins dialog; the saved RTF opened by LibreOffice with the same lines
// and aligned columns.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <map>

#include "PdfTools.h"
#include "ReportTestSupport.h"
#include "dialogs/pickers/FontDialog.h"
#include "platform/Help.h"
#include "platform/qt/WindowActivation.h"
#include "plot/PrinterMetrics.h"
#include "reports/ReportMargins.h"
#include "reports/ReportWindow.h"
#include "reports/RtfWriter.h"
#include "support/MenuPicture.h"
#include "support/WhenShown.h"

namespace tlrx {
namespace {

namespace fs = std::filesystem;
using test::ReportTest;
using Strings = std::vector<std::string>;

// Fixture for the report window tests: it starts every test from a small great-circle design with
// two rows, so each report has something to show.
class ReportWindowTest : public ReportTest {
protected:
    ReportWindowTest() {
        DesignState& d = Design();
        d.GcLat = {0, 10, 15.25};
        d.GcLon = {0, 10, -20.5};
        d.GcCourse = {0, 45, 60};
        d.GcDist = {0, 0, 1234.5};
        // GcFirst 1 to GcLast 2 with step 1 selects entries 1 and 2 of each list; entry 0 lies
        // outside that range.
        d.GcFirst = 1;
        d.GcLast = 2;
        d.GcStep = 1;
        d.GcDefined = true;
    }
    // Indices of the option items that show a check, counting separators, so 0 is Print, 1 Save, 3
    // Select Report Font and 5 Exit; the tests expect exactly one index after a command.
    static std::vector<size_t> Marked(const ReportWindow& w) {
        std::vector<size_t> out;
        for (size_t i = 0; i < w.mnuOptions.size(); ++i)
            if (w.mnuOptions[i]->isChecked()) out.push_back(i);
        return out;
    }
};

// Pins exact twip heights for four screen sizes; 800x480 gives the same 8535 as 1024x768, so the
// result does not drop with the screen height alone.
TEST_F(ReportWindowTest, TheWindowHeightFollowsTheScreen) {
    EXPECT_EQ(ReportWindowHeightTwips(1024, 768), 8535);
    EXPECT_EQ(ReportWindowHeightTwips(800, 600), 7695);
    EXPECT_EQ(ReportWindowHeightTwips(640, 480), 6150);
    EXPECT_EQ(ReportWindowHeightTwips(800, 480), 8535);
}

TEST_F(ReportWindowTest, TheMenuAndTheBoxRebuiltOnEveryFocus) {
    GcReport w;
    EXPECT_EQ(w.windowTitle(), "Great Circle Report");
    EXPECT_EQ(w.mnuReport->title(), "Report &Options");
    Strings captions;
    for (const QAction* a : w.mnuOptions) captions.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(captions,
              (Strings{"&Print Report", "&Save as Rich Text File", "-", "Select Report &Font", "-", "E&xit Report"}));
    // Print is item 0; the fixture's scripted printer list starts empty, so the item is disabled.
    EXPECT_FALSE(w.mnuOptions[0]->isEnabled()) << "no printers";

    w.show();
    w.activateWindow();
    // Qt delivers focus-in only to a widget in the active window, so the test waits for activation
    // before giving the box the focus that builds the report.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.ReportRtb->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(w.Report().paragraphs.empty());
    // 17 characters of "Tellurax Version " plus 3 of the version string make the 20 that are
    // compared.
    EXPECT_EQ(w.ReportRtb->toPlainText().toStdString().substr(0, 20),
              "Tellurax Version " + Design().VersionString.substr(0, 3));
    // After a rebuild the cursor stands at the start of the report.
    EXPECT_EQ(w.ReportRtb->textCursor().position(), 0);
    const int lines = w.ReportRtb->document()->blockCount();

    // The design changes while the box has not the focus; the next focus shows it.
    w.ReportRtb->clearFocus();
    QApplication::processEvents();
    // GcLast going from 2 to 1 drops one row, so the rebuilt report must have exactly one block
    // fewer.
    Design().GcLast = 1;
    w.ReportRtb->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.ReportRtb->document()->blockCount(), lines - 1);

    // Calling the handler directly, with no design change, must replace the text rather than add
    // to it, so the block count stays the same.
    w.ReportRtb_GotFocus();
    EXPECT_EQ(w.ReportRtb->document()->blockCount(), lines - 1) << "nothing appended to an earlier build";
}

// The box as the user left it: where it is scrolled to and what is selected.
struct BoxView {
    // Scroll bar value, then the selection's anchor and cursor position in document characters.
    int scroll, anchor, position;
    bool operator==(const BoxView&) const = default;
};
BoxView ViewOf(const ReportWindow& w) {
    return {w.ReportRtb->verticalScrollBar()->value(), w.ReportRtb->textCursor().anchor(),
            w.ReportRtb->textCursor().position()};
}
// Found by gtest through argument-dependent lookup, so a failed BoxView comparison prints readable
// values.
void PrintTo(const BoxView& v, std::ostream* os) {
    *os << "{scroll " << v.scroll << ", selection " << v.anchor << ".." << v.position << "}";
}

// The test of when the box is rebuilt on the focus, run also on a real X
// server with a window manager (check_report_focus).
class ReportFocusTest : public ReportWindowTest {};

TEST_F(ReportFocusTest, TheBoxKeepsItsScrollAndSelectionUnlessADialogChangedTheReport) {
    DesignState& d = Design();
    d.RptFontBold = false;
    // The main window gives the activation back to the window a dialog
    // returns to, as the program's does.
    QWidget main;
    main.show();
    new ModalActivation(main);
    ReportParam w(&main);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::focusWidget() == w.ReportRtb; }));
    // Without a scroll range the scroll check below could not tell a kept view from a reset one.
    ASSERT_GT(w.ReportRtb->verticalScrollBar()->maximum(), 0) << "the report fills more than the window";

    // Rows selected with the keyboard, far down the report.
    for (int i = 0; i < 60; ++i) QTest::keyClick(w.ReportRtb, Qt::Key_Down);
    for (int i = 0; i < 3; ++i) QTest::keyClick(w.ReportRtb, Qt::Key_Down, Qt::ShiftModifier);
    const BoxView left = ViewOf(w);
    ASSERT_GT(left.scroll, 0);
    ASSERT_NE(left.anchor, left.position);

    // The window's menu opened with the mouse and closed with Esc.
    QTest::mouseClick(w.menuBar, Qt::LeftButton, {}, w.menuBar->actionGeometry(w.mnuReport->menuAction()).center());
    ASSERT_TRUE(w.mnuReport->isVisible());
    // The first Esc closes the drop-down; the second leaves the menu bar's keyboard mode so the
    // focus can go back to the box.
    QTest::keyClick(w.mnuReport, Qt::Key_Escape);
    QTest::keyClick(w.menuBar, Qt::Key_Escape);
    ASSERT_FALSE(w.mnuReport->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::focusWidget() == w.ReportRtb; }));
    // A menu opened and closed without a command must not rebuild the box.
    EXPECT_EQ(ViewOf(w), left);

    // "Select Report &Font" chosen with the mouse; the user answers the
    // picker once it has the keyboard.
    const auto pickFont = [&w] {
        QTest::mouseClick(w.menuBar, Qt::LeftButton, {}, w.menuBar->actionGeometry(w.mnuReport->menuAction()).center());
        QTest::mouseClick(w.mnuReport, Qt::LeftButton, {}, w.mnuReport->actionGeometry(w.mnuOptions[3]).center());
        ASSERT_TRUE(QTest::qWaitFor(
            [&w] { return QApplication::activeWindow() == &w && QApplication::focusWidget() == w.ReportRtb; }));
        // Lets any focus-in work still queued run before the view is compared.
        QApplication::processEvents();
    };
    // The picker cancelled.
    test::WhenShown<FontDialog>([](FontDialog& dialog) {
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
        dialog.cmdCancel->click();
    });
    pickFont();
    // The mark moves to the font item even though the picker was cancelled.
    EXPECT_EQ(Marked(w), std::vector<size_t>{3});
    EXPECT_EQ(ViewOf(w), left);

    // A dialog that changes the report: rebuilt on the return, from its beginning.
    test::WhenShown<FontDialog>([](FontDialog& dialog) {
        EXPECT_TRUE(QTest::qWaitFor([&dialog] { return QApplication::activeWindow() == &dialog; }));
        // RptFontBold started false, so checking Bold really changes the report.
        dialog.chkBold->setChecked(true);
        dialog.cmdOK->click();
    });
    pickFont();
    EXPECT_TRUE(d.RptFontBold);
    EXPECT_TRUE(w.ReportRtb->textCursor().charFormat().font().bold());
    // A rebuild puts the scroll bar and the cursor back at the very start.
    EXPECT_EQ(ViewOf(w), (BoxView{0, 0, 0}));
}

// Reads the menu as drawn on screen rather than the actions' checked state, so a stale mark left
// on another item would be caught.
TEST_F(ReportWindowTest, TheOptionsMenuShowsOnlyTheMarkOfTheLastCommand) {
    GcReport w;
    w.show();
    // Save is chosen and then cancelled, so only the mark changes.
    fileDialogs.choices = {FileDialogChoice::Cancel()};
    w.mnuOptions_Click(1);
    std::vector<size_t> shown;
    for (const test::MarkColumn& c : test::MenuMarkColumns(*w.mnuReport))
        if (c.marked)
            shown.push_back(static_cast<size_t>(std::find(w.mnuOptions.begin(), w.mnuOptions.end(), c.item) -
                                                w.mnuOptions.begin()));
    EXPECT_EQ(shown, std::vector<size_t>{1});
}

TEST_F(ReportWindowTest, F1OpensTheWindowsTopic) {
    Design().HelpFilePath = "/app/Tlrx.chm";
    // Exactly one help request is expected: F1 opens the window's topic and F2 is ignored.
    ReportParam w;
    w.Form_KeyUp(Qt::Key_F1);
    w.Form_KeyUp(Qt::Key_F2);
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].data, ReportParam::HelpContextID);
    EXPECT_EQ(help.requests[0].command, HelpCommand::HelpContext);
}

TEST_F(ReportWindowTest, SavingAddsTheExtensionAndRemembersTheName) {
    GcReport w;
    w.ReportRtb_GotFocus();
    struct Case {
        std::string chosen, saved;
    };
    // "report" gets ".rtf" added; "upper.RTF" is kept, so the extension check ignores case;
    // "report.txt" keeps ".txt" and gets ".rtf" after it.
    const Case cases[] = {{"report", "report.rtf"}, {"upper.RTF", "upper.RTF"}, {"report.txt", "report.txt.rtf"}};
    for (const Case& c : cases) {
        fileDialogs.choices = {FileDialogChoice::Name(Path(c.chosen))};
        w.mnuOptions_Click(1);
        EXPECT_EQ(Plot().RptFileName, Path(c.saved));
        // The file holds exactly what ReportToRtf makes of the report shown.
        EXPECT_EQ(Contents(Path(c.saved)), ReportToRtf(w.Report()));
    }
    ASSERT_EQ(fileDialogs.log.size(), 3u);
    const FileDialogRequest& last = fileDialogs.log.back();
    EXPECT_EQ(last.kind, FileDialogKind::Save);
    EXPECT_EQ(last.title, "Save Report As Rich Text File");
    EXPECT_EQ(last.filter, "RTF Files (*.rtf)|*.rtf");
    EXPECT_EQ(last.defaultExt, "rtf");
    EXPECT_EQ(last.flags, 6);
    // The third dialog offers the name of the second save, as its bare file name.
    EXPECT_EQ(last.fileName, "upper.RTF") << "the last report's title";
    EXPECT_EQ(last.initDir, dir);
    // A successful save shows no message box.
    EXPECT_TRUE(boxes.log.empty());
    EXPECT_EQ(Marked(w), std::vector<size_t>{1});
}

TEST_F(ReportWindowTest, CancelAndFailuresLeaveTheLastNameAlone) {
    GcReport w;
    w.ReportRtb_GotFocus();
    Plot().RptFileName = Path("kept.rtf");
    // The three scripted answers are used in order, one for each of the three clicks below.
    fileDialogs.choices = {FileDialogChoice::Cancel(), FileDialogChoice::Error(32768),
                           FileDialogChoice::Name(Path("missing/folder/report.rtf"))};
    w.mnuOptions_Click(1);
    EXPECT_TRUE(boxes.log.empty());
    w.mnuOptions_Click(1);
    ASSERT_EQ(boxes.log.size(), 1u);
    // The dialog's error number is shown in the message text.
    EXPECT_EQ(boxes.log[0].text, "Error 32768 in Save Report As Rich Text File");
    EXPECT_EQ(boxes.log[0].title, "File Common Dialog Error");
    EXPECT_EQ(boxes.log[0].icon, MsgIcon::Exclamation);
    // A file that cannot be written is reported, not taken for saved.
    w.mnuOptions_Click(1);
    ASSERT_EQ(boxes.log.size(), 2u);
    EXPECT_EQ(boxes.log[1].title, "Error in Save Report As Rich Text File");
    // The message names the path that could not be written.
    EXPECT_NE(boxes.log[1].text.find(Path("missing/folder/report.rtf")), std::string::npos);
    EXPECT_EQ(Plot().RptFileName, Path("kept.rtf"));
    // The missing folders are not created to make the save work.
    EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(ReportWindowTest, TheFontPickerChangesTheReportFontOnlyOnOk) {
    DesignState& d = Design();
    d.RptFontName = "Liberation Serif";
    d.RptFontSize = 12;
    d.RptFontBold = true;
    // FontDialogOK starts false, so any true value afterwards comes from the picker.
    d.FontDialogOK = false;
    ReportParam w;
    test::WhenShown<FontDialog>([](FontDialog& dialog) {
        dialog.chkBold->setChecked(false);
        dialog.cmdCancel->click();
    });
    // Opening the picker selects the report slot and copies the current report font into entry 3
    // of the slot arrays; Cancel must then leave RptFontBold and the name as they were.
    w.mnuOptions_Click(3);
    EXPECT_EQ(d.FontSlotIndex, FontSlotReport);
    EXPECT_EQ(d.FontSlotName[3], "Liberation Serif");
    EXPECT_EQ(d.FontSlotSize[3], 12);
    EXPECT_TRUE(d.FontSlotBold[3]);
    EXPECT_TRUE(d.RptFontBold);
    EXPECT_EQ(d.RptFontName, "Liberation Serif");
    EXPECT_EQ(Marked(w), std::vector<size_t>{3});

    // OK hands the choice over through the slot and clears the flag.
    test::WhenShown<FontDialog>([](FontDialog& dialog) {
        dialog.chkBold->setChecked(false);
        dialog.cmdOK->click();
    });
    // Here the picker is called directly with the window as its parent; OK with Bold cleared must
    // reach RptFontBold, while name and size carry over unchanged.
    PickReportFont(&w);
    EXPECT_FALSE(d.FontDialogOK);
    EXPECT_FALSE(d.RptFontBold);
    EXPECT_EQ(d.RptFontName, "Liberation Serif");
    EXPECT_EQ(d.RptFontSize, 12);
}

TEST_F(ReportWindowTest, PrintingCancelledInTheMarginsDialogPrintsNothing) {
    printers.printers = {{"Office", {600, 600, 5100, 6600, 150, 120, 4800, 6360}, {}, Path("report.pdf")}};
    // The printer dialog state is reset and set up again so that the window sees the scripted
    // printer and enables Print.
    Plot().PrnDlg.reset();
    PrinterDialogInit();
    GcReport w;
    EXPECT_TRUE(w.mnuOptions[0]->isEnabled());
    w.ReportRtb_GotFocus();
    std::string label;
    // The label is read while the margins dialog is still open, before Cancel closes it.
    test::WhenShown<ReportMargins>([&label](ReportMargins& m) {
        label = m.LblText->text().toStdString();
        m.Cancel->click();
    });
    w.mnuOptions_Click(0);
    // The cancel must not leave DialogCancelled set for later dialogs.
    EXPECT_FALSE(Design().DialogCancelled);
    // Nothing is printed, so the scripted printer's output file does not appear.
    EXPECT_FALSE(fs::exists(Path("report.pdf")));
    EXPECT_EQ(label,
              "The report will be printed in the font set with the Select Report Font item in the Report Options menu "
              "of the Great Circle Report.\n\nReports printed with font sizes larger than about 13 points may be too "
              "wide to fit on the printed page.");
    // The mark still moves to Print.
    EXPECT_EQ(Marked(w), std::vector<size_t>{0});
}

TEST_F(ReportWindowTest, PrintReportPrintsTheReportUnderTheWindowsName) {
    // Needs pdfinfo to count the pages of the printer's output file.
    if (!test::HavePopplerTools()) GTEST_SKIP() << "poppler-utils (pdfinfo) are not installed";
    printers.printers = {{"Office", {600, 600, 5100, 6600, 150, 120, 4800, 6360}, {}, Path("report.pdf")}};
    Plot().PrnDlg.reset();
    PrinterDialogInit();
    ReportParam w;
    w.ReportRtb_GotFocus();
    // Accepting the margins dialog lets printing go on to the scripted printer.
    test::WhenShown<ReportMargins>([](ReportMargins& m) { m.OK->click(); });
    w.mnuOptions_Click(0);
    EXPECT_TRUE(boxes.log.empty());
    EXPECT_FALSE(Design().DialogCancelled);
    // The scripted printer writes a PDF, which must hold at least one page.
    EXPECT_GE(test::PdfPageCount(QString::fromStdString(Path("report.pdf"))), 1);
}

// Printers are looked up when the report is printed: one added after the
// program started is used, a border changed since is measured as it is
// now, and with none left the user is told so.
TEST_F(ReportWindowTest, PrintReportFollowsPrintersAddedOrChangedSinceStartUp) {
    Plot().PrnDlg.reset();
    GcReport w;
    w.ReportRtb_GotFocus();
    // No printer exists when the window is built, so Print starts disabled.
    EXPECT_FALSE(w.mnuOptions[0]->isEnabled());
    printers.printers = {{"Office", {600, 600, 5100, 6600, 150, 120, 4800, 6360}, {}, Path("report.pdf")}};
    // The printer list is checked again each time the menu is about to show, so the printer added
    // above enables Print.
    emit w.mnuReport->aboutToShow();
    EXPECT_TRUE(w.mnuOptions[0]->isEnabled());

    std::vector<float> borders;
    test::WhenShown<ReportMargins>([&borders](ReportMargins& m) {
        borders.push_back(Plot().PrnMinLeft);
        m.Cancel->click();
    });
    w.mnuOptions_Click(0);
    // Only one page value of the printer changes between the two prints; the second margins dialog
    // must see the new minimum left border.
    printers.printers[0].Page = {600, 600, 5100, 6600, 300, 120, 4650, 6360};
    test::WhenShown<ReportMargins>([&borders](ReportMargins& m) {
        borders.push_back(Plot().PrnMinLeft);
        m.Cancel->click();
    });
    w.mnuOptions_Click(0);
    EXPECT_EQ(borders, (std::vector<float>{0.25f, 0.5f}));
    EXPECT_TRUE(boxes.log.empty()) << boxes.log[0].text;

    printers.printers.clear();
    // With the list emptied, Print is still clicked; the user gets a message box and no file is
    // written.
    w.mnuOptions_Click(0);
    ASSERT_EQ(boxes.log.size(), 1u);
    EXPECT_EQ(boxes.log[0].text, "No printer is installed. Add a printer to the system, then try again.");
    EXPECT_EQ(boxes.log[0].title, "No printer");
    EXPECT_FALSE(fs::exists(Path("report.pdf")));
    emit w.mnuReport->aboutToShow();
    EXPECT_FALSE(w.mnuOptions[0]->isEnabled());
}

// ---- LibreOffice opens the saved file ----

QString Soffice() { return QStandardPaths::findExecutable("soffice"); }

// Converts file into the format `to` in outDir with LibreOffice headless,
// on a profile of the test's own.
bool Convert(const std::string& file, const std::string& to, const std::string& outDir) {
    // Waits up to 180 s; returns false when the process does not start, times out or exits with a
    // non-zero code.
    QProcess office;
    office.start(Soffice(), {"-env:UserInstallation=file://" + QString::fromStdString(outDir) + "/lo-profile",
                             "--headless", "--convert-to", QString::fromStdString(to), "--outdir",
                             QString::fromStdString(outDir), QString::fromStdString(file)});
    return office.waitForFinished(180000) && office.exitCode() == 0;
}

TEST_F(ReportWindowTest, LibreOfficeReadsTheSameLinesWithTheColumnsAligned) {
    // Skipped rather than failed on machines without LibreOffice or pdftotext.
    if (Soffice().isEmpty()) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    DesignState& d = Design();
    // Four rows, 1 to 4 with the fixture's step of 1, with negative and wide values to test column
    // alignment.
    d.GcLat = {0, 5, 37.7833, -10, -60.5};
    d.GcLon = {0, 5, -122.4333, 100, 179.5};
    d.GcCourse = {0, 7.5, 270, 123.4, 1};
    d.GcDist = {0, 0, 1000, 2345.6, 12345};
    d.GcLast = 4;
    GcReport w;
    w.ReportRtb_GotFocus();
    fileDialogs.choices = {FileDialogChoice::Name(Path("gc"))};
    w.mnuOptions_Click(1);
    ASSERT_TRUE(fs::exists(Path("gc.rtf")));

    // The text filter options ask for UTF-8 with LF line ends, matching the CRLF-to-LF conversion
    // of the expected text below.
    ASSERT_TRUE(Convert(Path("gc.rtf"), "txt:Text (encoded):UTF8,LF,,,", dir));
    std::string text = Contents(Path("gc.txt"));
    // LibreOffice may start the file with a UTF-8 byte order mark; it is not part of the report.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::string expected = w.Report().PlainText();
    expected = QString::fromStdString(expected).replace("\r\n", "\n").toStdString();
    // Leading and trailing blank space is ignored, since the export and the report may differ only
    // there.
    const auto trimmed = [](const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); };
    EXPECT_EQ(trimmed(text), trimmed(expected));

    // The parameter report too, hidden fillers and headers included.
    ReportParam param;
    param.ReportRtb_GotFocus();
    fileDialogs.choices = {FileDialogChoice::Name(Path("param.rtf"))};
    param.mnuOptions_Click(1);
    ASSERT_TRUE(Convert(Path("param.rtf"), "txt:Text (encoded):UTF8,LF,,,", dir));
    text = Contents(Path("param.txt"));
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    expected = QString::fromStdString(param.Report().PlainText()).replace("\r\n", "\n").toStdString();
    EXPECT_EQ(trimmed(text), trimmed(expected));

    // In the PDF the columns start where the headings do: every word that
    // follows a tab starts at the same x in each row as in the heading.
    ASSERT_TRUE(Convert(Path("gc.rtf"), "pdf", dir));
    QProcess bbox;
    // pdftotext -bbox writes each word with its box coordinates as XHTML.
    bbox.start("pdftotext", {"-bbox", QString::fromStdString(Path("gc.pdf")), QString::fromStdString(Path("gc.html"))});
    ASSERT_TRUE(bbox.waitForFinished(60000) && bbox.exitCode() == 0);
    const QString html = QString::fromStdString(Contents(Path("gc.html")));
    const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]*)</word>)re");
    // Words are grouped by their exact yMin, so one map entry is one printed line, kept in the
    // order pdftotext wrote them.
    std::map<double, std::vector<std::pair<double, std::string>>> rows;  // y -> (x, word)
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        rows[m.captured(2).toDouble()].push_back({m.captured(1).toDouble(), m.captured(3).toStdString()});
    }
    // Columns of the heading line and of each data row: # Latitude Longitude Course Distance.
    std::vector<double> heading;
    std::vector<std::vector<double>> data;
    for (const auto& [y, words] : rows) {
        // The heading line is the one whose first word is "#"; only the four column names are
        // kept.
        if (!words.empty() && words[0].second == "#") {
            for (const auto& [x, s] : words)
                if (s == "Latitude" || s == "Longitude" || s == "Course" || s == "Distance") heading.push_back(x);
        } else if (words.size() >= 10 && words[0].second.size() == 3 && words[0].second[0] == '0') {
            // "001", lat (4 words), lon (4 words), course, nm, sm, km
            data.push_back({words[1].first, words[5].first, words[9].first, words[10].first});
        }
    }
    // On failure the start of the XHTML is printed to show what pdftotext found.
    ASSERT_EQ(heading.size(), 4u) << html.toStdString().substr(0, 2000);
    // One data line is expected for each of the four design rows.
    ASSERT_EQ(data.size(), 4u);
    for (const std::vector<double>& row : data)
        for (size_t c = 0; c < 4; ++c) EXPECT_NEAR(row[c], heading[c], 0.6) << "column " << c;
}

}  // namespace
}  // namespace tlrx
