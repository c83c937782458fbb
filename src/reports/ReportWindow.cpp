/*
 * A report window: a dialog with a "Report Options" menu over a read-only rich text box that shows
 * a ReportModel built by the window's Kind. The constructor builds the menu and the box, gives the
 * box the focus and then sizes and places the window in Form_Load. Each real focus gain of the
 * box, as ReportBox judges it, builds the report again; the box is redrawn only when the new model
 * differs from the one shown. The menu prints the shown model after the margins dialog, saves it
 * as RTF, picks the report font through the shared font slot, or closes the window.
 */
#include "reports/ReportWindow.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>
#include <optional>
#include <string>

#include "core/DesignState.h"
#include "core/PrintUnits.h"
#include "core/SharedRoutines.h"
#include "dialogs/common/FileChoice.h"
#include "dialogs/common/MenuMarks.h"
#include "dialogs/common/Placement.h"
#include "dialogs/pickers/Pickers.h"
#include "platform/FileDialog.h"
#include "platform/FileFilters.h"
#include "platform/Help.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "plot/PlotState.h"
#include "plot/PrinterMetrics.h"
#include "reports/PrintRichText.h"
#include "reports/ReportMargins.h"
#include "reports/ReportTexts.h"
#include "reports/RtfWriter.h"

namespace tlrx {

namespace {

// Values are positions in the menu's captions array; 2 and 4 are the separators and have no case
// of their own.
enum OptionItem : int16_t { PrintReport = 0, SaveRichText = 1, SelectFont = 3, ExitReport = 5 };

// Colour values are 0x00BBGGRR, so the low byte is red: 0x0000FF gives pure red and
// kReportBackColor 0xFFFFFF gives white.
QColor QtColor(int32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

}  // namespace

void ReportBox::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    const bool fromMenu = reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
    // The first focus always counts. A return through window activation counts only when the focus
    // had left for a dialog of the program; any other return counts unless it comes back from a
    // popup or the menu bar, so opening and closing the menu builds nothing.
    const bool received = !hadFocus_ || (reason == Qt::ActiveWindowFocusReason ? leftForDialog_ : !fromMenu);
    hadFocus_ = true;
    leftForDialog_ = false;
    if (received && GotFocus) GotFocus();
}

void ReportBox::focusOutEvent(QFocusEvent* event) {
    // Left for a dialog of the program: the window taking the activation is
    // already the active one (none when the user goes to another program).
    const QWidget* active = QApplication::activeWindow();
    // Recorded only on a loss through activation: active is null when another program takes over,
    // which leaves leftForDialog_ false.
    if (event->reason() == Qt::ActiveWindowFocusReason) leftForDialog_ = active && active != window();
    QTextEdit::focusOutEvent(event);
}

// Outer window height in twips by screen size: 800 by 600 gives 7695, 640 by 480 gives 6150, any
// other size 8535.
int ReportWindowHeightTwips(int32_t widthPx, int32_t heightPx) {
    if (widthPx == 800 && heightPx == 600) return 7695;
    if (widthPx == 640 && heightPx == 480) return 6150;
    return 8535;
}

void PickReportFont(QWidget* parent) {
    DesignState& d = Design();
    // The font dialog edits whichever slot FontSlotIndex names, so the report font is copied into
    // that slot first and the dialog opens on the current values.
    d.FontSlotIndex = FontSlotReport;
    const size_t k = FontSlotReport;
    d.FontSlotName[k] = d.RptFontName;
    d.FontSlotSize[k] = d.RptFontSize;
    d.FontSlotColor[k] = d.RptFontColor;
    d.FontSlotItalic[k] = d.RptFontItalic;
    d.FontSlotBold[k] = d.RptFontBold;
    d.FontSlotUnderline[k] = d.RptFontUnderline;
    d.FontSlotStrikethru[k] = d.RptFontStrikethru;
    ShowFontDialog(parent);
    // A cancelled dialog leaves the report font as it was. The OK flag is cleared so the next
    // reader does not see a stale acceptance.
    if (!d.FontDialogOK) return;
    d.FontDialogOK = false;
    d.RptFontName = d.FontSlotName[k];
    // Clamped to 1 through 32767 so the size fits the int16_t field.
    d.RptFontSize = static_cast<int16_t>(std::clamp(d.FontSlotSize[k], 1, 32767));
    d.RptFontColor = d.FontSlotColor[k];
    d.RptFontItalic = d.FontSlotItalic[k];
    d.RptFontBold = d.FontSlotBold[k];
    d.RptFontUnderline = d.FontSlotUnderline[k];
    d.RptFontStrikethru = d.FontSlotStrikethru[k];
}

ReportWindow::ReportWindow(QWidget* parent, const Kind& kind) : QDialog(parent), kind_(kind) {
    setWindowTitle(QString::fromUtf8(kind.caption));
    menuBar = new QMenuBar(this);
    mnuReport = menuBar->addMenu(QStringLiteral("Report &Options"));
    const char* captions[] = {"&Print Report", "&Save as Rich Text File", "-", "Select Report &Font", "-",
                              "E&xit Report"};
    // All six entries, separators included, are stored, so mnuOptions[i] matches captions[i] and
    // the OptionItem values.
    for (int16_t i = 0; i < 6; ++i) {
        QAction* item = std::string_view(captions[i]) == "-" ? mnuReport->addSeparator()
                                                             : mnuReport->addAction(QString::fromUtf8(captions[i]));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, i] { mnuOptions_Click(i); });
        mnuOptions[size_t(i)] = item;
    }
    ShowOnlyCheckedMarks(mnuReport);
    // A printer added or removed while the window is open is followed.
    connect(mnuReport, &QMenu::aboutToShow, this,
            [this] { mnuOptions[PrintReport]->setEnabled(Printers().PrintersInstalled()); });
    ReportRtb = new ReportBox(this);
    ReportRtb->setReadOnly(true);
    ReportRtb->setLineWrapMode(QTextEdit::NoWrap);
    ReportRtb->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette palette = ReportRtb->palette();
    palette.setColor(QPalette::Base, QtColor(kReportBackColor));
    ReportRtb->setPalette(palette);
    ReportRtb->setFocusPolicy(Qt::StrongFocus);
    ReportRtb->GotFocus = [this] { ReportRtb_GotFocus(); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar);
    layout->addWidget(ReportRtb);
    // The box has the focus when the window opens, which builds the report.
    ReportRtb->setFocus();
    Form_Load();
}

void ReportWindow::Form_Load() {
    const DesignState& d = Design();
    // A twips-per-pixel value that is not positive falls back to 15, which keeps the divisions
    // below finite.
    const float tx = d.TwipsPerPixelX > 0 ? d.TwipsPerPixelX : 15.0f;
    const float ty = d.TwipsPerPixelY > 0 ? d.TwipsPerPixelY : 15.0f;
    // The height is the outer one, frame included; the width the inside's.
    // Qt places the window over its opener; the screen's available area
    // bounds both.
    const int width = static_cast<int>(kind_.clientWidthTwips / tx);
    const int height = static_cast<int>(ReportWindowHeightTwips(d.ScreenWidthPx, d.ScreenHeightPx) / ty);
    PlaceOuter(
        *this,
        [width, height](const QMargins& frame) { return QRect(0, 0, width + frame.left() + frame.right(), height); },
        false);
    // The enabled state at opening; the aboutToShow handler sets it again each time the menu
    // opens.
    if (!Printers().PrintersInstalled()) mnuOptions[PrintReport]->setEnabled(false);
}

void ReportWindow::keyReleaseEvent(QKeyEvent* event) {
    Form_KeyUp(event->key());
    QDialog::keyReleaseEvent(event);
}

void ReportWindow::Form_KeyUp(int keyCode) {
    if (keyCode == Qt::Key_F1) HtmlHelp(Design().HelpFilePath, HelpCommand::HelpContext, kind_.helpContextId);
}

void ReportWindow::ReportRtb_GotFocus() {
    // A message shown while building gives the focus back to the box: that
    // return starts no second build.
    if (building_) return;
    building_ = true;
    // The model is built on every real focus gain and compared with the shown one. An unchanged
    // report leaves the box, its cursor included, untouched, because Show moves the cursor to the
    // start.
    ReportModel report = kind_.build();
    if (!built_ || report != report_) {
        report_ = std::move(report);
        Show(report_);
        built_ = true;
    }
    building_ = false;
}

void ReportWindow::Show(const ReportModel& report) {
    QTextDocument* doc = ReportRtb->document();
    doc->clear();
    // Tab stops are converted from twips to pixels: a stop at 1440 twips, one inch, lies 96 pixels
    // in at 96 dpi.
    const double dpi = ReportRtb->logicalDpiX();
    QTextCursor cursor(doc);
    bool firstBlock = true;
    for (size_t k = 0; k < ReportLineCount(report); ++k) {
        const ReportParagraph& p = report.paragraphs[k];
        QTextBlockFormat block;
        QList<QTextOption::Tab> tabs;
        for (const int32_t t : p.tabs) tabs.append(QTextOption::Tab(t * dpi / kTwipsPerInch, QTextOption::LeftTab));
        block.setTabPositions(tabs);
        // A cleared document still holds one empty block. The first paragraph takes that block's
        // format instead of inserting a new one, so the box does not begin with an empty line.
        if (firstBlock) cursor.setBlockFormat(block);
        else cursor.insertBlock(block);
        firstBlock = false;
        for (const ReportRun& run : p.runs) {
            QTextCharFormat format;
            QFont font(QString::fromStdString(report.fontName));
            font.setPointSizeF(report.fontSize);
            font.setBold(run.bold);
            font.setItalic(run.italic);
            font.setUnderline(run.underline);
            font.setStrikeOut(run.strikeout);
            font.setKerning(false);
            format.setFont(font);
            // A hidden run keeps its width but is drawn in the box's background colour.
            format.setForeground(QtColor(run.hidden ? kReportBackColor : report.color));
            cursor.insertText(QString::fromStdString(run.text), format);
        }
    }
    ReportRtb->moveCursor(QTextCursor::Start);
}

void ReportWindow::mnuOptions_Click(int16_t index) {
    // An index outside the six entries is ignored.
    if (index < 0 || index >= static_cast<int16_t>(mnuOptions.size())) return;
    // The clicked entry becomes the only checked one.
    for (QAction* item : mnuOptions) item->setChecked(false);
    mnuOptions[size_t(index)]->setChecked(true);
    DesignState& d = Design();
    switch (index) {
    case PrintReport: {
        const QString explanation =
            QStringLiteral(
                "The report will be printed in the font set with the Select Report Font item in the Report "
                "Options menu of the ") +
            QString::fromUtf8(kind_.windowName) +
            QStringLiteral(
                ".\n\nReports printed with font sizes larger than about 13 points may be too wide to fit "
                "on the printed page.");
        // The printers are looked up again: one added or changed since the
        // program started is measured as it is now.
        if (!PrinterAtHand("ReportMargins")) break;
        {
            // The margins dialog gets the line height of the report currently shown.
            ReportMargins margins(this, explanation, ReportLineHeight(report_));
            margins.exec();
        }
        // A cancelled margins dialog prints nothing. The flag is cleared here so it does not carry
        // over to the next dialog.
        if (d.DialogCancelled) d.DialogCancelled = false;
        else PrintRichText(report_, kind_.caption);
        break;
    }
    case SaveRichText: SaveAsRichText(); break;
    case SelectFont: PickReportFont(this); break;
    case ExitReport: done(QDialog::Accepted); break;
    default: break;
    }
}

void ReportWindow::SaveAsRichText() {
    PlotState& p = Plot();
    const std::optional<std::string> chosen =
        ChooseFile({FileDialogKind::Save, p.RptFileName, "Save Report As Rich Text File", kReportFilter, "rtf",
                    kFileDialogOverwritePrompt | kFileDialogHideReadOnly, " in Save Report As Rich Text File"});
    // A cancelled file dialog writes nothing and keeps RptFileName.
    if (!chosen) return;
    MainWindow().Refresh();
    const std::string name = WithDefaultExtension(*chosen, "rtf");
    // A file that could not be written is reported, and the name of the
    // last saved report stays.
    if (!SaveReportRtf(report_, name)) {
        MsgBox("Error: the report could not be written to " + name, "Error in Save Report As Rich Text File",
               MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    // The saved name is offered as the starting name the next time this dialog opens.
    p.RptFileName = name;
}

// Each report kind differs from the others only in the Kind it passes: its texts, help context,
// width in twips and build function.
GcReport::GcReport(QWidget* parent)
    : ReportWindow(parent, {"Great Circle Report", HelpContextID, 7680, "Great Circle Report", &BuildGcReport}) {}

ReportParam::ReportParam(QWidget* parent)
    : ReportWindow(
          parent, {"Tellurax Parameter Report", HelpContextID, 7770, "Tellurax Parameter Report", &BuildParamReport}) {}

}  // namespace tlrx
