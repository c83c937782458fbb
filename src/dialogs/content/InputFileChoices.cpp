/*
 * Dialog for the design's list of digital map files, shown as one numbered line per file plus a
 * blank line after the last. List rows start at 0, while the design numbers its files from 1, so
 * row r is file r+1. Add, Edit and Delete each record the chosen row in CurInputFileIndex. Add and
 * Edit then set CurInputFile and the AddingInputFile or EditingInputFile flag before opening
 * InputFileParams, which reads that state. Delete asks for confirmation, erases the file, lowers
 * NumInputFiles and rebuilds the list at the same row.
 */
#include "dialogs/content/InputFileChoices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/DesignState.h"
#include "core/Errors.h"
#include "core/SharedRoutines.h"
#include "dialogs/content/InputFileParams.h"
#include "platform/FileDialog.h"
#include "platform/FileFilters.h"
#include "platform/MessageBox.h"
#include "plot/mapfiles/MapFileTypes.h"

namespace tlrx {

namespace {

// A file chosen to be added must be a file that can be read now: the
// drawing run would otherwise stop at it later.
bool Readable(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a missing path as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    char c;
    // One byte is read to prove the file can be read; an empty file fails the read but reaches
    // eof, so it still counts as readable.
    return in.is_open() && (in.read(&c, 1) || in.eof());
}

}  // namespace

std::string InputFileLine(int number, std::string_view path) {
    char digits[16];
    // %02d pads to at least two digits without truncating: 7 gives "07   A.MAP", and 123 gives
    // "123   A.MAP".
    std::snprintf(digits, sizeof digits, "%02d", number);
    return std::string(digits) + "   " + std::string(path);
}

int16_t InputFileFilterIndex(std::string_view path) {
    // An empty path and one shorter than three characters get fixed indices without a lookup; 0 is
    // also the result when nothing matches.
    if (path.empty()) return 4;
    if (path.size() < 3) return 0;
    // Only the last three characters are compared, uppercased: "roads.map" gives "MAP", which must
    // equal a type's extension exactly.
    std::string ending(path.substr(path.size() - 3));
    for (char& c : ending) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The groups are numbered in the order the kinds are listed.
    int16_t group = 0;
    std::string_view last;
    for (const MapFileType& type : MapFileTypes()) {
        // The group number goes up each time openGroup differs from the type before it. Groups A,
        // A, B number 1, 1, 2, and a group name that comes back later after another gets a new
        // number.
        if (type.openGroup != last) {
            ++group;
            last = type.openGroup;
        }
        if (type.extension == ending) return group;
    }
    return 0;
}

InputFileChoices::InputFileChoices(QWidget* parent) : DialogBase(parent, "InputFileChoices", HelpContextID) {
    setWindowTitle(QStringLiteral("Add or Edit Digital Map File"));
    InputFilesOpen = new QListWidget(this);
    InputFileAdd = new QPushButton(QStringLiteral("Add Digital Map File to List"), this);
    InputFileEdit = new QPushButton(QStringLiteral("Edit Digital Map File"), this);
    InputFileDelete = new QPushButton(QStringLiteral("Delete Digital Map File from List"), this);
    // Creating OK and Cancel after the three file buttons puts them after those buttons in the tab
    // order.
    QBoxLayout* closing = AddButtonRow(OK, Cancel);
    Instructions = new QLabel(this);
    Instructions->setWordWrap(true);

    SetFieldHelp(InputFileAdd, 2890);
    SetFieldHelp(InputFileEdit, 2900);
    SetFieldHelp(InputFileDelete, 2910);
    SetFieldHelp(InputFilesOpen, 2920);

    // The width is set to fit sixty 'M' characters, room for full paths.
    InputFilesOpen->setMinimumWidth(InputFilesOpen->fontMetrics().horizontalAdvance(QString(60, QChar('M'))));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(InputFileAdd);
    buttons->addWidget(InputFileEdit);
    buttons->addWidget(InputFileDelete);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Current Digital Map Files:"), this));
    layout->addWidget(InputFilesOpen);
    layout->addLayout(buttons);
    layout->addWidget(Instructions);
    layout->addLayout(closing);

    connect(InputFileAdd, &QPushButton::clicked, this, &InputFileChoices::InputFileAdd_Click);
    connect(InputFileEdit, &QPushButton::clicked, this, &InputFileChoices::InputFileEdit_Click);
    connect(InputFileDelete, &QPushButton::clicked, this, &InputFileChoices::InputFileDelete_Click);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // FinishControls comes after every control exists so F1 works from all of them; Form_Load
    // follows because it sizes and places the finished layout.
    FinishControls();
    Form_Load();
}

void InputFileChoices::Form_Load() {
    RebuildList(0);
    Instructions->setText(QStringLiteral(
        "To add a file to the list: Click on the line where the file is to be added, then press the Add Digital "
        "Map File button.\n\nTo edit or delete a file from the list: Click on the filename and press the Edit or "
        "Delete Digital Map File button.\n\nPress the OK button when you are done adding or editing digital map "
        "files."));
    // The size is set before PlaceAt, which places the frame around the current size.
    adjustSize();
    PlaceAt(120, 600);
}

// Every line is made anew from the files, so numbers of any width stay
// aligned with their files.
void InputFileChoices::RebuildList(int line) {
    const DesignState& d = Design();
    InputFilesOpen->clear();
    for (int i = 1; i <= d.NumInputFiles; ++i)
        InputFilesOpen->addItem(QString::fromStdString(InputFileLine(i, d.InputFileName(i))));
    // The blank line, numbered one past the count, is the insertion point after the last file.
    InputFilesOpen->addItem(QString::fromStdString(InputFileLine(d.NumInputFiles + 1, "")));
    // After deleting the last file, the same row becomes the blank line: with 3 files, deleting
    // row 2 leaves 2 files, so row 2 is the blank line.
    InputFilesOpen->setCurrentRow(line);
}

void InputFileChoices::InputFileAdd_Click() {
    DesignState& d = Design();
    try {
        // With no row selected, currentRow is -1 and the index becomes 0.
        d.CurInputFileIndex = static_cast<int16_t>(std::max(InputFilesOpen->currentRow(), 0));
        FileDialogState& dlg = FileSaveLoad();
        dlg.CancelError = true;
        if (!d.CurInputFile.empty()) ParseFileName(d.CurInputFile, true);
        else dlg.FileName = "*.MAP";
        dlg.Filter = kMapFileFilter;
        // The filter index comes from the current file's ending, or from the empty-path case when
        // there is none.
        dlg.FilterIndex = InputFileFilterIndex(d.CurInputFile);
        dlg.Flags = kFileDialogFileMustExist;
        dlg.DialogTitle = "Open Digital Map File";
        // A non-zero result leaves the click having changed only CurInputFileIndex.
        if (dlg.ShowOpen() != 0) return;
        if (!Readable(dlg.FileName)) {
            MsgBox("The digital map file " + dlg.FileName +
                       " does not exist or cannot be read.\n\nIt was not added to the list.",
                   "Open Digital Map File", MsgButtons::Ok, MsgIcon::Exclamation);
            return;
        }
        // The flag and path are set only after every check passes, so a cancel, an error or an
        // unreadable file leaves them as they were.
        d.AddingInputFile = true;
        d.CurInputFile = dlg.FileName;
    } catch (const RuntimeError&) {
        return;
    }
    // Opened outside the try, so errors from the parameters dialog are not swallowed by the catch
    // above.
    InputFileParams params(this, this);
    params.exec();
}

int InputFileChoices::ChosenFileLine() {
    const int line = InputFilesOpen->currentRow();
    // Returns -1 both when no row is chosen and when the blank line is chosen; in the second case
    // CurInputFileIndex is still set.
    if (line < 0) return -1;
    DesignState& d = Design();
    d.CurInputFileIndex = static_cast<int16_t>(line);
    if (line >= d.NumInputFiles) {
        InputFilesOpen->setCurrentRow(line);
        return -1;
    }
    return line;
}

void InputFileChoices::InputFileEdit_Click() {
    const int line = ChosenFileLine();
    if (line < 0) return;
    DesignState& d = Design();
    // The path comes from the file itself, not from a column of the line.
    d.CurInputFile = d.InputFileName(line + 1);
    d.EditingInputFile = true;
    InputFileParams params(this, this);
    params.exec();
}

void InputFileChoices::InputFileDelete_Click() {
    const int line = ChosenFileLine();
    if (line < 0) return;
    DesignState& d = Design();
    // The name shown in the prompt comes from ParseFileName with false.
    const std::string title = ParseFileName(d.InputFileName(line + 1), false);
    if (MsgBox("File: " + title + "\n\nRemove file from the list of digital map files?",
               "Delete Digital Map File from List", MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes) {
        // Answering No keeps the same row selected and changes nothing.
        InputFilesOpen->setCurrentRow(line);
        return;
    }
    // The file is erased by its 1-based number and the count lowered separately; the rebuild comes
    // after both so the list shows the new count, selecting the next file or the blank line.
    d.EraseInputFile(line + 1);
    --d.NumInputFiles;
    RebuildList(line);
}

}  // namespace tlrx
