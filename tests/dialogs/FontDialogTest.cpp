// The font picker: what it opens with for each slot, the sample as the one
// working copy of the choice, sizes offered and typed, the colour grid, and
// what OK stores (the slot, the report colour's cell, the text item dialog's
// labels) and Cancel keeps.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "GeoDialogTest.h"
#include "PickerTestSupport.h"
#include "core/Palette.h"
#include "dialogs/pickers/FontDialog.h"

namespace tlrx {
namespace {

using test::ClickAt;
using test::ClickCell;
using test::FakeTextFontHost;

// Fixture that gives every test the same start: five installed names in neither sorted nor
// single-case order, so the dialog's sorting can be seen, and every slot from FontSlotText to
// FontSlotReport set to 12 point DejaVu Sans in colour 0. The tests index the slot arrays with 1
// for text, 2 for label and 3 for report.
class FontDialogTest : public test::GeoDialogTest {
protected:
    FontDialogTest() {
        DesignState& d = Design();
        d.FontNames = {"Beta Sans", "DejaVu Sans", "Zeta", "alpha", "Liberation Serif"};
        // The loop counts through the slot constants as integers, so it reaches each slot only
        // while they stay consecutive.
        for (int slot = FontSlotText; slot <= FontSlotReport; ++slot) {
            const auto s = static_cast<size_t>(slot);
            d.FontSlotName[s] = "DejaVu Sans";
            d.FontSlotSize[s] = 12;
            d.FontSlotColor[s] = 0;
        }
    }
    // Each test calls this before it constructs a FontDialog, so the dialog opens on the chosen
    // slot.
    static void UseSlot(int16_t slot) { Design().FontSlotIndex = slot; }
    // Clears the field by selecting all and pressing Backspace, then sends the text one key at a
    // time, so the field's handlers see the edits a user would make; an empty text only clears it.
    static void Type(QLineEdit* field, const QString& text) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // Row texts in display order, that is, as the dialog left them after its sorting.
    static std::vector<QString> Entries(const QListWidget* list) {
        std::vector<QString> out;
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text());
        return out;
    }
};

TEST_F(FontDialogTest, OpensWithTheListsAndTheSlotsFont) {
    DesignState& d = Design();
    UseSlot(FontSlotLabel);
    d.FontSlotSize[2] = 14;
    d.FontSlotBold[2] = true;
    d.FontSlotStrikethru[2] = true;
    FontDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Select Font");
    // The count in the label is taken from FontNames when the dialog is built: five here, twenty
    // for the second dialog below.
    EXPECT_EQ(dialog.lblFontNames->text(), "TrueType Fonts (5)");
    // The list is sorted without regard to case: "alpha" comes first although it was stored
    // fourth.
    EXPECT_EQ(Entries(dialog.comFontName->List),
              (std::vector<QString>{"alpha", "Beta Sans", "DejaVu Sans", "Liberation Serif", "Zeta"}));
    // Twenty-three sizes, each with a leading space; row 5 is 14, row 8 is 20, row 13 is 36 and
    // row 22 is 144, the rows the other tests pick.
    const auto sizes = Entries(dialog.comFontSize->List);
    ASSERT_EQ(sizes.size(), 23u);
    EXPECT_EQ(sizes.front(), " 8");
    EXPECT_EQ(sizes[5], " 14");
    EXPECT_EQ(sizes.back(), " 144");
    EXPECT_EQ(dialog.comFontName->SelectedText(), "DejaVu Sans");
    // The slot's size 14 is one of the listed sizes, so it is selected in the list and not only
    // shown in the edit.
    EXPECT_EQ(dialog.comFontSize->SelectedText(), " 14");
    EXPECT_TRUE(dialog.chkBold->isChecked());
    EXPECT_FALSE(dialog.chkItalic->isChecked());
    EXPECT_FALSE(dialog.chkUnderline->isChecked());
    EXPECT_TRUE(dialog.chkStrikethru->isChecked());
    const SampleBox& sample = *dialog.picSampleText;
    EXPECT_EQ(sample.FontName, "DejaVu Sans");
    EXPECT_EQ(sample.FontSize, 14);
    EXPECT_TRUE(sample.FontBold && sample.FontStrikethru && !sample.FontItalic && !sample.FontUnderline);
    // Plain black without the palette flag is no palette colour: cell 0.
    EXPECT_EQ(dialog.ColorSquare->MarkerCell(), 0);

    // F1 on the dialog files one help request, carrying topic 3480, with the fixture's help log.
    QTest::keyClick(&dialog, Qt::Key_F1);
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].data, 3480u);

    // Twenty fonts are counted as twenty.
    d.FontNames.clear();
    for (int i = 0; i < 20; ++i) d.FontNames.push_back("Font " + std::to_string(i));
    FontDialog twenty;
    EXPECT_EQ(twenty.lblFontNames->text(), "TrueType Fonts (20)");
}

TEST_F(FontDialogTest, TheSampleFollowsEveryControl) {
    UseSlot(FontSlotReport);
    FontDialog dialog;
    dialog.show();
    const SampleBox& sample = *dialog.picSampleText;
    // The user's first choice of a name is taken at once.
    dialog.comFontName->List->setCurrentRow(0);
    EXPECT_EQ(sample.FontName, "alpha");
    dialog.comFontSize->List->setCurrentRow(8);
    EXPECT_EQ(sample.FontSize, 20);
    dialog.chkItalic->click();
    dialog.chkUnderline->click();
    EXPECT_TRUE(sample.FontItalic);
    EXPECT_TRUE(sample.FontUnderline);
    // A second click turns italic off again in the sample, so each click toggles rather than sets.
    dialog.chkItalic->click();
    EXPECT_FALSE(sample.FontItalic);
    // Typing a listed name chooses it; any other text keeps the sample's.
    Type(dialog.comFontName->Edit, "Zeta");
    EXPECT_EQ(dialog.comFontName->SelectedText(), "Zeta");
    EXPECT_EQ(sample.FontName, "Zeta");
    // Lower-case "zeta" matches no entry because matching is case-sensitive: the list loses its
    // selection (index -1), yet the sample keeps the last valid name.
    Type(dialog.comFontName->Edit, "zeta");
    EXPECT_EQ(dialog.comFontName->ListIndex(), -1);
    EXPECT_EQ(sample.FontName, "Zeta");
    // The word stands centred in the box when it fits.
    const QFontMetrics metrics(sample.SampleFont());
    EXPECT_EQ(sample.SampleFont().family(), "Zeta");
    EXPECT_EQ(sample.SampleFont().pointSizeF(), 20);
    EXPECT_TRUE(sample.SampleFont().underline());
    EXPECT_NEAR(sample.TextTopLeft().x(), (sample.width() - metrics.horizontalAdvance("Ypiranga")) / 2.0, 1);
    EXPECT_NEAR(sample.TextTopLeft().y(), (sample.height() - metrics.height()) / 2.0, 1);
}

// Clicks alternate between the lists, and each row's expected name and size carry the other list's
// last value forward: after size 20 is clicked, clicking "alpha" must keep 20.
TEST_F(FontDialogTest, EveryMouseClickOnANameOrASizeRedrawsTheSample) {
    UseSlot(FontSlotReport);
    FontDialog dialog;
    dialog.show();
    // The mouse positions come from item rectangles, which mean something only once the window has
    // been laid out and exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const SampleBox& sample = *dialog.picSampleText;
    struct Click {
        QListWidget* list;
        int row;
        const char* name;  // the sample's afterwards
        double size;
    };
    QListWidget* names = dialog.comFontName->List;
    QListWidget* sizes = dialog.comFontSize->List;
    const Click clicks[] = {
        {names, 4, "Zeta", 12}, {sizes, 8, "Zeta", 20},    {names, 0, "alpha", 20},
        {sizes, 0, "alpha", 8}, {sizes, 22, "alpha", 144}, {names, 4, "Zeta", 144},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.list->item(c.row)->text().toStdString());
        QListWidgetItem* item = c.list->item(c.row);
        // Row 22 (144 point) may lie below the visible part of the list; scrolling it into view
        // first keeps its rectangle inside the viewport, so the click lands on it.
        c.list->scrollToItem(item);
        QTest::mouseClick(c.list->viewport(), Qt::LeftButton, {}, c.list->visualItemRect(item).center());
        EXPECT_EQ(sample.FontName.toStdString(), c.name);
        EXPECT_EQ(sample.FontSize, c.size);
    }
}

TEST_F(FontDialogTest, SizesTypedOrNotOfferedAreStoredAsTyped) {
    // Each case reopens the dialog on the text slot with the given stored size, may type a size,
    // presses OK, and checks the stored size and the label written to the host.
    struct Case {
        int32_t slotSize;   // the size the slot opens with
        const char* typed;  // nullptr: nothing typed
        int32_t stored;
        const char* currentFont;  // the text item dialog's label
    };
    // Sizes that are not listed are kept. Halves go to the even neighbour (10.5 stores 10, 11.5
    // stores 12), while the label keeps the typed text. Zero, negative, non-numeric or empty
    // input, like a stored 0, falls back to 12.
    const Case cases[] = {
        {13, nullptr, 13, "Current Font is 13 point DejaVu Sans."},
        {12, nullptr, 12, "Current Font is 12 point DejaVu Sans."},
        {12, "13", 13, "Current Font is 13 point DejaVu Sans."},
        {14, " 200", 200, "Current Font is 200 point DejaVu Sans."},
        {12, "10.5", 10, "Current Font is 10.5 point DejaVu Sans."},
        {12, "11.5", 12, "Current Font is 11.5 point DejaVu Sans."},
        {20, "0", 12, "Current Font is 12 point DejaVu Sans."},
        {20, "-4", 12, "Current Font is 12 point DejaVu Sans."},
        {20, "big", 12, "Current Font is 12 point DejaVu Sans."},
        {20, "", 12, "Current Font is 12 point DejaVu Sans."},
        {0, nullptr, 12, "Current Font is 12 point DejaVu Sans."},
        {12, "5000", 1638, "Current Font is 1638 point DejaVu Sans."},  // the largest size asked for
    };
    DesignState& d = Design();
    UseSlot(FontSlotText);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slotSize) + " / " + (c.typed ? c.typed : "nothing typed"));
        d.FontSlotSize[1] = c.slotSize;
        // The host receives the Current Font label on OK; a new one is made for each case.
        FakeTextFontHost host(kNearBlack);
        FontDialog dialog(nullptr, &host);
        // Only the 13-point case checks the opening state: 13 is not a listed size, so no row is
        // selected and only the edit and the sample carry it.
        if (c.slotSize == 13) {
            EXPECT_EQ(dialog.comFontSize->ListIndex(), -1);
            EXPECT_EQ(dialog.comFontSize->Edit->text(), " 13");
            EXPECT_EQ(dialog.picSampleText->FontSize, 13);
        }
        if (c.typed) {
            Type(dialog.comFontSize->Edit, c.typed);
            // None of these typed texts equals a listed entry, so the list has no selection
            // afterwards.
            EXPECT_EQ(dialog.comFontSize->ListIndex(), -1);
        }
        dialog.cmdOK->click();
        EXPECT_TRUE(d.FontDialogOK);
        EXPECT_EQ(d.FontSlotSize[1], c.stored);
        EXPECT_EQ(host.CurrentFont, c.currentFont);
    }
}

// A stored name missing from the installed list opens with no list selection and shows in the
// edit. It survives OK unchanged, while other choices (bold here) are still stored.
TEST_F(FontDialogTest, ANameNotInstalledIsKept) {
    DesignState& d = Design();
    UseSlot(FontSlotLabel);
    d.FontSlotName[2] = "Gone Sans";
    FontDialog dialog;
    EXPECT_EQ(dialog.comFontName->ListIndex(), -1);
    EXPECT_EQ(dialog.comFontName->Edit->text(), "Gone Sans");
    dialog.chkBold->click();
    dialog.cmdOK->click();
    EXPECT_EQ(d.FontSlotName[2], "Gone Sans");
    EXPECT_TRUE(d.FontSlotBold[2]);
    // Case matters: "dejavu sans" is not the installed "DejaVu Sans".
    d.FontSlotName[2] = "dejavu sans";
    FontDialog again;
    EXPECT_EQ(again.comFontName->ListIndex(), -1);
}

TEST_F(FontDialogTest, TheGridTriesColoursAndMarksTheCurrentOne) {
    // Each case sets the slot's colour, the report's stored cell and the host's swatch, then
    // checks which grid cell carries the marker. The sample's colour is always the slot's own,
    // even when the marker follows the swatch or the stored cell.
    struct Case {
        const char* what;
        int16_t slot;
        int32_t slotColor;
        int32_t hostColor;  // the text item dialog's swatch (slot 1)
        int16_t reportIndex;
        int marked;
    };
    // The slot decides where the marker comes from. The label slot matches its colour against the
    // palette: black and near-black both give cell 0, and PaletteColors()[100] gives 100. The text
    // slot uses the host's swatch (63, not the slot's 100), and the report slot uses
    // RptFontColorIndex (41).
    const Case cases[] = {
        {"label: plain black matches nothing", FontSlotLabel, 0, 0, 0, 0},
        {"label: a palette colour", FontSlotLabel, PaletteColors()[100], 0, 0, 100},
        {"label: near-black is black", FontSlotLabel, kNearBlack, 0, 0, 0},
        {"text: the swatch, not the slot", FontSlotText, PaletteColors()[100], PaletteColors()[63], 0, 63},
        {"report: its stored cell", FontSlotReport, PaletteColors()[100], 0, 41, 41},
    };
    DesignState& d = Design();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseSlot(c.slot);
        d.FontSlotColor[static_cast<size_t>(c.slot)] = c.slotColor;
        d.RptFontColorIndex = c.reportIndex;
        FakeTextFontHost host(c.hostColor);
        FontDialog dialog(nullptr, &host);
        EXPECT_EQ(dialog.ColorSquare->MarkerCell(), c.marked);
        EXPECT_EQ(dialog.picSampleText->ForeColor, c.slotColor);
    }

    // Cells 40 then 41: the sample and the marker end on 41; the dialog
    // stays open; a click in the margin changes nothing.
    UseSlot(FontSlotReport);
    FontDialog dialog;
    dialog.show();
    // Clicking cell 41 after 40 leaves 41. The click at (40, 40) is in the margin and must not
    // move it, and none of the clicks closes the dialog.
    ClickCell(*dialog.ColorSquare, 40);
    ClickCell(*dialog.ColorSquare, 41);
    ClickAt(*dialog.ColorSquare, 40, 40);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.picSampleText->ForeColor, PaletteColors()[41]);
    EXPECT_EQ(dialog.ColorSquare->MarkerCell(), 41);
    // OK on the report slot stores both the cell number and its palette colour.
    dialog.cmdOK->click();
    EXPECT_EQ(d.RptFontColorIndex, 41);
    EXPECT_EQ(d.FontSlotColor[3], PaletteColors()[41]);
}

TEST_F(FontDialogTest, OkWithoutAClickKeepsTheReportColoursCell) {
    DesignState& d = Design();
    UseSlot(FontSlotReport);
    // Cell 200 and its colour are set together; OK without a grid click must leave both as they
    // were.
    d.FontSlotColor[3] = PaletteColors()[200];
    d.RptFontColorIndex = 200;
    FontDialog dialog;
    dialog.cmdOK->click();
    EXPECT_EQ(d.FontSlotColor[3], PaletteColors()[200]);
    EXPECT_EQ(d.RptFontColorIndex, 200);
}

TEST_F(FontDialogTest, OkForMapTextWritesTheSlotAndTheTextDialogsLabels) {
    DesignState& d = Design();
    UseSlot(FontSlotText);
    FakeTextFontHost host(kNearBlack);
    FontDialog dialog(nullptr, &host);
    dialog.comFontName->List->setCurrentRow(3);   // Liberation Serif
    dialog.comFontSize->List->setCurrentRow(13);  // 36
    dialog.chkBold->click();
    dialog.chkUnderline->click();
    // Cell 12 is the colour PaletteRgb(0x0000FF) checked below. For the text slot, OK writes it to
    // the slot and to the host's swatch but not to RptFontColorIndex.
    ClickCell(*dialog.ColorSquare, 12);
    dialog.cmdOK->click();
    EXPECT_TRUE(d.FontDialogOK);
    EXPECT_EQ(d.FontSlotName[1], "Liberation Serif");
    EXPECT_EQ(d.FontSlotSize[1], 36);
    EXPECT_EQ(d.FontSlotColor[1], PaletteRgb(0x0000FF));
    EXPECT_TRUE(d.FontSlotBold[1] && d.FontSlotUnderline[1]);
    EXPECT_FALSE(d.FontSlotItalic[1] || d.FontSlotStrikethru[1]);
    // The host's labels give the size and the name, as in "Current Font is 36 point Liberation
    // Serif.", and list the checked styles.
    EXPECT_EQ(host.CurrentFont, "Current Font is 36 point Liberation Serif.");
    EXPECT_EQ(host.FontStyle, "Font style is Bold Underline.");
    EXPECT_EQ(host.FontColor, PaletteRgb(0x0000FF));
    EXPECT_EQ(d.RptFontColorIndex, 0);  // the report's cell is not touched
}

TEST_F(FontDialogTest, StyleTextsForEveryCombination) {
    struct Case {
        bool bold, italic, underline, strikeout;
        const char* text;
    };
    // Styles are listed in the fixed order Bold, Italic, Underline, Strikeout. "Regular" comes
    // first whenever neither bold nor italic is set, even with underline or strikeout, and stands
    // alone when nothing is set.
    const Case cases[] = {
        {false, false, false, false, "Font style is Regular."},
        {true, true, true, true, "Font style is Bold Italic Underline Strikeout."},
        {true, true, true, false, "Font style is Bold Italic Underline."},
        {true, true, false, true, "Font style is Bold Italic Strikeout."},
        {true, false, true, true, "Font style is Bold Underline Strikeout."},
        {false, true, true, true, "Font style is Italic Underline Strikeout."},
        {true, true, false, false, "Font style is Bold Italic."},
        {true, false, true, false, "Font style is Bold Underline."},
        {true, false, false, true, "Font style is Bold Strikeout."},
        {false, true, true, false, "Font style is Italic Underline."},
        {false, true, false, true, "Font style is Italic Strikeout."},
        {false, false, true, true, "Font style is Regular Underline Strikeout."},
        {true, false, false, false, "Font style is Bold."},
        {false, true, false, false, "Font style is Italic."},
        {false, false, true, false, "Font style is Regular Underline."},
        {false, false, false, true, "Font style is Regular Strikeout."},
    };
    UseSlot(FontSlotText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FakeTextFontHost host(0);
        FontDialog dialog(nullptr, &host);
        const std::pair<QCheckBox*, bool> boxes[] = {{dialog.chkBold, c.bold},
                                                     {dialog.chkItalic, c.italic},
                                                     {dialog.chkUnderline, c.underline},
                                                     {dialog.chkStrikethru, c.strikeout}};
        // Each new dialog opens with the flags the previous case stored in the slot, so only the
        // boxes that differ are clicked; clicking all four would invert the earlier state instead.
        for (const auto& [box, on] : boxes)
            if (box->isChecked() != on) box->click();
        dialog.cmdOK->click();
        EXPECT_EQ(host.FontStyle, c.text);
        // The slot keeps what the next opening starts from.
        FontDialog reopened;
        EXPECT_EQ(reopened.chkBold->isChecked(), c.bold);
        EXPECT_EQ(reopened.chkStrikethru->isChecked(), c.strikeout);
    }
}

// For each slot, the state is copied before the dialog opens, and the test then changes the name,
// size, italic and colour. Cancel must leave every slot array, the report cell and the host's
// labels as they were, while clearing FontDialogOK.
TEST_F(FontDialogTest, CancelAfterAnyChangesKeepsEverything) {
    DesignState& d = Design();
    for (int16_t slot : {FontSlotText, FontSlotLabel, FontSlotReport}) {
        SCOPED_TRACE(slot);
        UseSlot(slot);
        d.RptFontColorIndex = 7;
        d.FontDialogOK = true;
        // DesignState is copied here so that the slot arrays can be compared one by one after
        // Cancel.
        const DesignState before = d;
        FakeTextFontHost host(PaletteColors()[7]);
        FontDialog dialog(nullptr, &host);
        dialog.show();
        dialog.comFontName->List->setCurrentRow(0);
        Type(dialog.comFontSize->Edit, "31");
        dialog.chkItalic->click();
        ClickCell(*dialog.ColorSquare, 99);
        dialog.cmdCancel->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(d.FontDialogOK);
        EXPECT_EQ(d.FontSlotName, before.FontSlotName);
        EXPECT_EQ(d.FontSlotSize, before.FontSlotSize);
        EXPECT_EQ(d.FontSlotColor, before.FontSlotColor);
        EXPECT_EQ(d.FontSlotBold, before.FontSlotBold);
        EXPECT_EQ(d.FontSlotItalic, before.FontSlotItalic);
        EXPECT_EQ(d.FontSlotUnderline, before.FontSlotUnderline);
        EXPECT_EQ(d.FontSlotStrikethru, before.FontSlotStrikethru);
        EXPECT_EQ(d.RptFontColorIndex, 7);
        // The host's labels start as "unchanged", so these checks show that Cancel wrote nothing
        // to it.
        EXPECT_EQ(host.CurrentFont, "unchanged");
        EXPECT_EQ(host.FontStyle, "unchanged");
        EXPECT_EQ(host.FontColor, PaletteColors()[7]);
    }
    // The window's close box leaves as Cancel does.
    d.FontDialogOK = true;
    FontDialog dialog;
    dialog.show();
    dialog.close();
    EXPECT_FALSE(d.FontDialogOK);
}

}  // namespace
}  // namespace tlrx
