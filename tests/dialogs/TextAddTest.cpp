// The text item dialog and the text scale dialog: deleting one item or all
// of them, editing and adding, Cancel restoring the items, the rotation
// check, help topics and the text scale's range.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "core/DesignState.h"
#include "dialogs/content/TextAdd.h"
#include "dialogs/content/VectorScale.h"
#include "dialogs/pickers/FontDialog.h"
#include "support/FakeHost.h"
#include "support/MenuPicture.h"
#include "support/TestFixture.h"
#include "support/WhenShown.h"

namespace tlrx {
namespace {

using test::WhenShown;

// Each test uses a FakeHost as the main window and writes under the dialog-files folder of the
// test output directory. The map text font slot starts at 12 point Liberation Sans in colour 0,
// and the dialog describes that font when it loads.
class TextAddTest : public test::TlrxTest {
protected:
    TextAddTest() : TlrxTest(std::filesystem::path(TLRX_TEST_OUT_DIR) / "dialog-files") {
        // The host is installed first so that every dialog built in a test finds it. The caption
        // is set because TextAdd copies it into SavedCaption on loading.
        SetMainWindow(&host);
        host.caption = "Tellurax: Equirectangular projection";
        DesignState& d = Design();
        d.FontSlotName[FontSlotText] = "Liberation Sans";
        d.FontSlotSize[FontSlotText] = 12;
        d.FontSlotColor[FontSlotText] = 0;
    }
    // The main window is cleared before host, a member, is destroyed, so no pointer to it outlives
    // the fixture.
    ~TextAddTest() override { SetMainWindow(nullptr); }

    // Items 1..n, each field of item i told apart by i.
    static void MakeItems(int n) {
        DesignState& d = Design();
        // The count and the storage are set together. Items are numbered from 1, so combo entry 0
        // is item 1 and entry 1 is item 2.
        d.NumTextItems = n;
        ResizeTextItems(n);
        for (int i = 1; i <= n; ++i) {
            const auto k = static_cast<size_t>(i);
            d.TextItems[k].TextItemText = "Text " + std::to_string(i);
            // Rotation steps by 45, so item 1 shows as "045" and item 2 as "090" in the
            // three-place rotation box.
            d.TextItems[k].TextItemRotation = static_cast<int16_t>(i * 45);
            d.TextItems[k].TextItemFontName = "Font " + std::to_string(i);
            // Sizes run 9, 10, 11 and so on. Item 1 hands 9 point to the host, and item 2 is
            // described as 10 point.
            d.TextItems[k].TextItemFontSize = static_cast<int16_t>(8 + i);
            // Colours step by 0x10000, so choosing item 2 copies 0x20000 into the font slot.
            d.TextItems[k].TextItemColor = 0x10000 * i;
            // Bold is on even items, italic on multiples of three, underline only on 4 and
            // strikethrough only on 5. With five items each flag marks a different set of items,
            // so a wrong shift on delete shows up.
            d.TextItems[k].TextItemBold = i % 2 == 0;
            d.TextItems[k].TextItemItalic = i % 3 == 0;
            d.TextItems[k].TextItemUnderline = i == 4;
            d.TextItems[k].TextItemStrikethru = i == 5;
            d.TextItems[k].TextItemX = 1000 * i;
            d.TextItems[k].TextItemY = 500 * i;
            d.TextItems[k].TextItemAscent = static_cast<int16_t>(200 + i);
            d.TextItems[k].TextItemDescent = static_cast<int16_t>(50 + i);
            d.TextItems[k].TextItemCharWidth = static_cast<int16_t>(100 + i);
            d.TextItems[k].TextItemFromLabel = i == 3;
        }
    }
    // All fifteen fields of item i, to compare items as wholes.
    static auto Fields(int i) {
        // A tuple lets EXPECT_EQ compare whole items, including after a deletion has moved them.
        // The flags go through bool so they compare as truth values.
        const DesignState& d = Design();
        const auto k = static_cast<size_t>(i);
        return std::make_tuple(d.TextItems[k].TextItemText, d.TextItems[k].TextItemRotation,
                               d.TextItems[k].TextItemFontName, d.TextItems[k].TextItemFontSize,
                               d.TextItems[k].TextItemColor, bool(d.TextItems[k].TextItemBold),
                               bool(d.TextItems[k].TextItemItalic), bool(d.TextItems[k].TextItemUnderline),
                               bool(d.TextItems[k].TextItemStrikethru), d.TextItems[k].TextItemX,
                               d.TextItems[k].TextItemY, d.TextItems[k].TextItemAscent, d.TextItems[k].TextItemDescent,
                               d.TextItems[k].TextItemCharWidth, bool(d.TextItems[k].TextItemFromLabel));
    }
    static std::vector<std::string> Entries(const TextAdd& dlg) {
        std::vector<std::string> out;
        // Entries are read in combo order.
        for (int i = 0; i < dlg.TextStrings->count(); ++i) out.push_back(dlg.TextStrings->itemText(i).toStdString());
        return out;
    }
    // Emitting activated acts as if the user picked the entry from the list, without showing the
    // dialog. The entry is the 0-based combo index.
    static void Choose(TextAdd& dlg, int entry) { emit dlg.TextStrings->activated(entry); }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        // Each box becomes "title | text", so a whole sequence of boxes can be compared as one
        // vector.
        for (const MessageBoxRecord& b : boxes.log) out.push_back(b.title + " | " + b.text);
        return out;
    }

    FakeHost host{400, 300};
};

TEST_F(TextAddTest, LoadingListsTheItemsAndDescribesTheMapTextFont) {
    MakeItems(3);
    DesignState& d = Design();
    d.FontSlotBold[FontSlotText] = true;
    d.FontSlotUnderline[FontSlotText] = true;
    d.FontSlotColor[FontSlotText] = 255;
    // This is set true before loading, so the check below shows that loading clears it.
    d.TextEditing = true;
    TextAdd dlg;
    EXPECT_EQ(dlg.windowTitle(), "Select Text and Rotation");
    EXPECT_EQ(Entries(dlg), (std::vector<std::string>{"Text 1", "Text 2", "Text 3"}));
    EXPECT_EQ(dlg.TextStrings->currentText(), "");
    EXPECT_EQ(dlg.TextRotation->displayText(), "000");
    // Nothing is chosen yet, so the description comes from the map text font slot.
    EXPECT_EQ(dlg.CurrentFont->text(), "Current Font is 12 point Liberation Sans.");
    EXPECT_EQ(dlg.FontStyle->text(), "Font style is Bold Underline.");
    EXPECT_EQ(dlg.FontColorShown(), 255);
    // Colour 255 paints the swatch as QColor(255, 0, 0), so the low byte is red.
    EXPECT_EQ(dlg.FontColor->palette().color(QPalette::Window), QColor(255, 0, 0));
    // Loading points the font slot index at the text slot.
    EXPECT_EQ(d.FontSlotIndex, FontSlotText);
    EXPECT_EQ(d.SavedCaption, "Tellurax: Equirectangular projection");
    EXPECT_TRUE(d.DialogCancelled);
    EXPECT_FALSE(d.TextEditing);
    EXPECT_FALSE(dlg.mnuFont[0]->isChecked());
    EXPECT_EQ(dlg.mnuFont[1]->text(), "&Scale Factor (CGM, DXF)");
}

TEST_F(TextAddTest, DeletingAnItemMovesTheLaterOnesDownAndCancelBringsAllBack) {
    MakeItems(5);
    // These snapshots are taken before the dialog exists. They prove both the shift on delete and
    // the full restore on Cancel.
    const auto one = Fields(1), two = Fields(2), three = Fields(3), four = Fields(4), five = Fields(5);
    {
        // The dialog lives in this block so that it is destroyed before the restore is checked
        // below.
        TextAdd dlg;
        // Entry 1 is item 2, the one deleted.
        Choose(dlg, 1);
        EXPECT_TRUE(Design().TextEditing);
        dlg.DeleteText->click();
        const DesignState& d = Design();
        // The count drops to four while the storage keeps its size. Items 3 to 5 move down to 2 to
        // 4, and item 1 is untouched.
        EXPECT_EQ(d.NumTextItems, 4);
        EXPECT_EQ(d.TextItems.size(), 5u);
        EXPECT_EQ(d.TextItems.size(), 5u);
        EXPECT_EQ(Fields(1), one);
        EXPECT_EQ(Fields(2), three);
        EXPECT_EQ(Fields(3), four);
        EXPECT_EQ(Fields(4), five);
        EXPECT_EQ(Entries(dlg), (std::vector<std::string>{"Text 1", "Text 3", "Text 4", "Text 5"}));
        // After a delete the text box and rotation are cleared and editing ends, so the next OK
        // would add rather than re-place.
        EXPECT_EQ(dlg.TextStrings->currentText(), "");
        EXPECT_EQ(dlg.TextRotation->displayText(), "000");
        EXPECT_EQ(d.CurrentText, "");
        EXPECT_FALSE(d.TextEditing);
        dlg.Cancel->click();
    }
    const DesignState& d = Design();
    // Cancel brings back all five items in their first order with every field.
    EXPECT_EQ(d.NumTextItems, 5);
    EXPECT_EQ(Fields(1), one);
    EXPECT_EQ(Fields(2), two);
    EXPECT_EQ(Fields(3), three);
    EXPECT_EQ(Fields(4), four);
    EXPECT_EQ(Fields(5), five);
    EXPECT_FALSE(d.DialogCancelled);
    EXPECT_EQ(d.CurrentText, "");
    // Deleting a chosen entry asks no question.
    EXPECT_TRUE(boxes.log.empty());
}

TEST_F(TextAddTest, DeleteTextRefusesWithoutAChosenEntry) {
    MakeItems(2);
    TextAdd dlg;
    dlg.DeleteText->click();                  // nothing in the text box
    dlg.TextStrings->setEditText("Pacific");  // typed, not in the list
    dlg.DeleteText->click();
    Choose(dlg, 0);
    dlg.TextStrings->setEditText("Text 1 changed");  // the entry no longer stands there
    dlg.DeleteText->click();
    // Each of the three cases gives the same exclamation box, and nothing is deleted.
    EXPECT_EQ(Shown(), std::vector<std::string>(3, "Text Error | You did not select text to delete."));
    EXPECT_EQ(boxes.log[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(Design().NumTextItems, 2);
    EXPECT_EQ(Entries(dlg).size(), 2u);
    EXPECT_FALSE(Design().TextEditing);
}

TEST_F(TextAddTest, DeleteAllTextAsksFirst) {
    MakeItems(3);
    {
        TextAdd dlg;
        // The queued answers are used in order by the next boxes. No leaves every item and entry
        // in place.
        boxes.answers = {MsgAnswer::No};
        dlg.DeleteAllText->click();
        EXPECT_EQ(Design().NumTextItems, 3);
        EXPECT_EQ(Entries(dlg).size(), 3u);
        boxes.answers = {MsgAnswer::Yes};
        dlg.DeleteAllText->click();
        EXPECT_EQ(Design().NumTextItems, 0);
        // All items go, and the storage shrinks to a single slot.
        EXPECT_EQ(Design().TextItems.size(), 1u);
        EXPECT_TRUE(Entries(dlg).empty());
        dlg.Cancel->click();  // all three come back
    }
    EXPECT_EQ(Design().NumTextItems, 3);
    EXPECT_EQ(Design().TextItems[3].TextItemText, "Text 3");
    // There is one question per click of DeleteAllText, the No and then the Yes.
    ASSERT_EQ(boxes.log.size(), 2u);
    EXPECT_EQ(boxes.log[0].text, "Do you really want to delete\nevery text item?");
    EXPECT_EQ(boxes.log[0].title, "Information");
    EXPECT_EQ(boxes.log[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes.log[0].icon, MsgIcon::Question);

    // Yes, then OK with the empty text box: the design keeps no items and
    // nothing is placed.
    TextAdd dlg;
    boxes.answers = {MsgAnswer::Yes};
    dlg.DeleteAllText->click();
    // OK keeps the deletion, unlike Cancel above.
    dlg.OK->click();
    EXPECT_EQ(Design().NumTextItems, 0);
    EXPECT_EQ(Design().CurrentText, "");
    EXPECT_FALSE(Design().DialogCancelled);
}

TEST_F(TextAddTest, ChoosingAnItemEditsItInItsOwnFont) {
    MakeItems(3);
    TextAdd dlg;
    Choose(dlg, 1);  // item 2: rotation 90, bold, size 10
    DesignState& d = Design();
    EXPECT_EQ(dlg.TextStrings->currentText(), "Text 2");
    EXPECT_EQ(dlg.TextRotation->displayText(), "090");
    EXPECT_EQ(dlg.CurrentFont->text(), "Current Font is 10 point Font 2.");
    EXPECT_EQ(dlg.FontStyle->text(), "Font style is Bold.");
    // Choosing an item copies its font into the map text font slot.
    EXPECT_EQ(d.FontSlotName[FontSlotText], "Font 2");
    EXPECT_EQ(d.FontSlotSize[FontSlotText], 10);
    EXPECT_EQ(d.FontSlotColor[FontSlotText], 0x20000);
    EXPECT_TRUE(d.FontSlotBold[FontSlotText]);
    Choose(dlg, 0);  // item 1: rotation 45 shows as 045
    EXPECT_EQ(dlg.TextRotation->displayText(), "045");
    dlg.TextStrings->setEditText("Text one");
    dlg.OK->click();

    // The hand-over re-places item 1 with the edited text; nothing is added.
    EXPECT_TRUE(d.TextEditing);
    // Entry 0 is handed over as item index 1, with the edited text and the rotation as displayed.
    EXPECT_EQ(d.TextItemIndex, 1);
    EXPECT_EQ(d.CurrentText, "Text one");
    EXPECT_EQ(d.CurrentTextRotation, "045");
    EXPECT_EQ(d.NumTextItems, 3);
    EXPECT_EQ(Entries(dlg).size(), 3u);
    EXPECT_TRUE(d.TextErased);
    EXPECT_TRUE(d.TextFirstMove);
    EXPECT_FALSE(d.DialogCancelled);
    // The host gets item 1's font: size 8 + 1 = 9, colour 0x10000, and not bold because 1 is odd.
    EXPECT_EQ(host.FontName, "Font 1");
    EXPECT_EQ(host.FontSize, 9.0f);
    EXPECT_EQ(host.ForeColor, 0x10000u);
    EXPECT_FALSE(host.FontBold);
    EXPECT_EQ(d.TextItems[1].TextItemText, "Text 1");  // stored only by the placement
}

TEST_F(TextAddTest, OkWithANewTextCountsItAtOnceAndHandsOverTheMapTextFont) {
    MakeItems(2);
    {
        TextAdd dlg;
        Choose(dlg, 0);
        // Cancel drops the choice, but item 1's font stays in the map text font slot, and the new
        // dialog below starts from it.
        dlg.Cancel->click();  // the choice goes with the dialog
    }
    DesignState& d = Design();
    d.FontSlotItalic[FontSlotText] = true;
    d.FontSlotColor[FontSlotText] = 0x0000FF;
    TextAdd dlg;
    dlg.TextStrings->setEditText("Indian Ocean");
    // "90" in the three-place box reads back as "90 ".
    dlg.TextRotation->setText("90");
    dlg.OK->click();
    EXPECT_FALSE(d.TextEditing);
    EXPECT_EQ(d.CurrentText, "Indian Ocean");
    EXPECT_EQ(d.CurrentTextRotation, "90 ");  // as shown, blank places included
    // A new text is counted at once, and the list gains it at the end.
    EXPECT_EQ(d.NumTextItems, 3);
    EXPECT_EQ(d.TextItems.size(), 3u);  // grown when the placement stores it
    EXPECT_EQ(Entries(dlg).back(), "Indian Ocean");
    // The font of the item chosen before stays the map text font.
    EXPECT_EQ(host.FontName, "Font 1");
    EXPECT_EQ(host.FontSize, 9.0f);
    // Italic and colour 0x0000FF come from the slot changes made after the Cancel.
    EXPECT_TRUE(host.FontItalic);
    EXPECT_EQ(host.ForeColor, 0x0000FFu);
    EXPECT_TRUE(d.TextFirstMove);
}

TEST_F(TextAddTest, TypingTheTextOfAnEntryAddsANewItem) {
    MakeItems(2);
    TextAdd dlg;
    // Real key events need the dialog shown and active.
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.TextStrings->setFocus();
    QTest::keyClicks(dlg.TextStrings, "Text 1");
    // Typing an entry's text does not choose that entry, so editing stays off and OK adds a
    // duplicate third item.
    QTest::keyClick(dlg.TextStrings, Qt::Key_Tab);
    EXPECT_FALSE(Design().TextEditing);
    dlg.TextStrings->setFocus();
    dlg.OK->click();
    EXPECT_FALSE(Design().TextEditing);
    EXPECT_EQ(Design().NumTextItems, 3);
    EXPECT_EQ(Entries(dlg), (std::vector<std::string>{"Text 1", "Text 2", "Text 1"}));
}

TEST_F(TextAddTest, TheRotationMayNotExceed359) {
    // Blank places are accepted, and 360 and up are refused.
    const std::pair<const char*, bool> cases[] = {
        {"000", true}, {"359", true}, {"   ", true}, {"360", false}, {"999", false},
    };
    TextAdd dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    for (const auto& [text, accepted] : cases) {
        // The log is cleared for each case, so each case's box count is its own.
        boxes.log.clear();
        dlg.TextRotation->setFocus();
        dlg.TextRotation->setText(QString::fromLatin1(text));
        // Tab leaves the box, which is when the rotation is checked.
        QTest::keyClick(dlg.TextRotation, Qt::Key_Tab);
        EXPECT_EQ(boxes.log.empty(), accepted) << text;
        // A refused rotation keeps the focus in the box, while an accepted one lets it move on.
        EXPECT_EQ(QApplication::focusWidget() == dlg.TextRotation, !accepted) << text;
        // The typed text stays whether it was refused or not.
        EXPECT_EQ(dlg.TextRotation->displayText().toStdString(), text);  // kept
    }
    // Since the log is cleared per case, only the box from "999", the last case, is left.
    ASSERT_EQ(boxes.log.size(), 1u);
    EXPECT_EQ(boxes.log[0].text, "Text rotation cannot exceed 359\u00B0");
    EXPECT_EQ(boxes.log[0].title, "Error");
    EXPECT_EQ(boxes.log[0].icon, MsgIcon::Information);
    // OK does not ask again.
    dlg.TextStrings->setEditText("Arctic");
    // OK hands over the refused "999" without a second box.
    dlg.OK->click();
    EXPECT_EQ(boxes.log.size(), 1u);
    EXPECT_EQ(Design().CurrentTextRotation, "999");
}

TEST_F(TextAddTest, HelpTopicsFollowTheFocus) {
    TextAdd dlg;
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    for (QWidget* w :
         std::vector<QWidget*>{dlg.TextStrings, dlg.TextRotation, dlg.OK, dlg.DeleteText, dlg.DeleteAllText}) {
        w->setFocus();
        // Each F1 adds one help request, so the topics come out in the order of this list.
        QTest::keyClick(w, Qt::Key_F1);
    }
    std::vector<uint32_t> topics;
    for (const HelpRequest& r : help.requests) topics.push_back(r.data);
    EXPECT_EQ(topics, (std::vector<uint32_t>{2980, 2990, 390, 3000, 3010}));
}

TEST_F(TextAddTest, TheFontPickerSetsTheMapTextFontWhichStaysAfterCancel) {
    DesignState& d = Design();
    d.FontNames = {"Liberation Sans", "Liberation Serif"};
    {
        TextAdd dlg;
        // The handler is registered before the trigger because the picker runs modally and only
        // the handler can answer it.
        WhenShown<FontDialog>([](FontDialog& picker) {
            picker.chkBold->click();
            picker.ColorSquare_Click(12);  // red
            picker.cmdOK->click();
        });
        // mnuFont[0] opens the font picker and stays checked afterwards.
        dlg.mnuFont[0]->trigger();
        EXPECT_TRUE(dlg.mnuFont[0]->isChecked());
        EXPECT_EQ(dlg.CurrentFont->text(), "Current Font is 12 point Liberation Sans.");
        EXPECT_EQ(dlg.FontStyle->text(), "Font style is Bold.");
        EXPECT_EQ(dlg.FontColor->palette().color(QPalette::Window), QColor(255, 0, 0));
        // Cancel on TextAdd does not undo what the picker stored in the slot.
        dlg.Cancel->click();
    }
    EXPECT_TRUE(d.FontSlotBold[FontSlotText]);
    // Red is 0x0000FF in the low 24 bits, matching the swatch rule above, and the mask ignores any
    // higher bits.
    EXPECT_EQ(d.FontSlotColor[FontSlotText] & 0xFFFFFF, 0x0000FF);
}

TEST_F(TextAddTest, TheTextScaleStaysAfterCancel) {
    DesignState& d = Design();
    d.VectorTextScale = 100;
    {
        TextAdd dlg;
        // The scale dialog starts from VectorTextScale.
        WhenShown<VectorScale>([](VectorScale& scale) {
            EXPECT_EQ(scale.windowTitle(), "Scale Factor for Text in CGM & DXF Files");
            EXPECT_EQ(scale.VecScale->value(), 100);
            scale.VecScale->setValue(200);
            scale.OK->click();
        });
        dlg.mnuFont[1]->trigger();
        // Checking mnuFont[1] leaves mnuFont[0] unchecked, so only one item carries the mark.
        EXPECT_TRUE(dlg.mnuFont[1]->isChecked());
        EXPECT_FALSE(dlg.mnuFont[0]->isChecked());
        dlg.Cancel->click();
    }
    EXPECT_EQ(d.VectorTextScale, 200);
}

TEST_F(TextAddTest, TheTextScaleKeepsWithinOneTo300AndChangesOnlyOnOk) {
    DesignState& d = Design();
    d.VectorTextScale = 100;
    {
        VectorScale scale;
        // OK without a change leaves the scale at 100.
        scale.OK->click();
    }
    EXPECT_EQ(d.VectorTextScale, 100);
    {
        VectorScale scale;
        scale.VecScale->setValue(50);
        // Cancel drops the 50.
        scale.Cancel->click();
    }
    EXPECT_EQ(d.VectorTextScale, 100);
    VectorScale scale;
    scale.VecScale->setValue(0);
    // The spin box clamps to 1 through 300: 0 becomes 1 and 301 becomes 300.
    EXPECT_EQ(scale.VecScale->value(), 1);
    scale.VecScale->setValue(301);
    EXPECT_EQ(scale.VecScale->value(), 300);
    // The label text holds exactly three double line breaks.
    EXPECT_EQ(scale.Label1->text().count("\n\n"), 3);
    scale.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scale));
    scale.VecScale->setFocus();
    QTest::keyClick(scale.VecScale, Qt::Key_F1);
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].data, 2040u);
    scale.OK->click();
    // OK stores the clamped 300.
    EXPECT_EQ(d.VectorTextScale, 300);
}

TEST_F(TextAddTest, TheRotationGuideIsDrawn) {
    TextAdd dlg;
    // grab renders the guide to an image without the dialog being shown.
    const QImage guide = dlg.Guide->grab().toImage();
    const QColor text = dlg.Guide->palette().color(QPalette::WindowText);
    // Pixels 20 away from the centre up, down, left and right must be in the text colour; these
    // are the arms of the cross.
    const QPoint c = dlg.Guide->Centre();
    // The cross's arms, and ink in every label's cell.
    for (const QPoint& p : {c + QPoint(0, 20), c + QPoint(0, -20), c + QPoint(20, 0), c + QPoint(-20, 0)})
        EXPECT_EQ(guide.pixelColor(p), text) << p.x() << "," << p.y();
    // towards[k] gives the signs of the steps taken from label k's corner.
    const QPoint towards[4] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};  // each label's text runs along its angle
    for (int k = 0; k < 4; ++k) {
        const QPoint corner = dlg.Guide->LabelCorner(k);
        int ink = 0;
        for (int a = 0; a < 30; ++a)
            for (int b = 0; b < 12; ++b) {
                // Even labels scan 30 along x and 12 along y, and odd ones 30 along y and 12 along
                // x. Each gives a 30 by 12 cell laid along the label.
                const QPoint p = k % 2 == 0 ? corner + QPoint(towards[k].x() * a, towards[k].y() * b)
                                            : corner + QPoint(towards[k].x() * b, towards[k].y() * a);
                // Ink is any pixel inside the image that differs from the top-left pixel, which is
                // taken as the background.
                if (guide.rect().contains(p) && guide.pixelColor(p) != guide.pixelColor(0, 0)) ++ink;
            }
        // More than ten ink pixels in a cell counts as a drawn label.
        EXPECT_GT(ink, 10) << k;
    }
}

TEST_F(TextAddTest, ItsMenuShowsAMarkOnlyInFrontOfTheCheckedItem) {
    TextAdd dlg;
    dlg.show();
    dlg.mnuFont[1]->setChecked(true);
    // The menu is either the action's submenu or the action's parent, whichever exists.
    QMenu* menu = dlg.mnuFont[0]->menu() ? dlg.mnuFont[0]->menu() : qobject_cast<QMenu*>(dlg.mnuFont[0]->parent());
    ASSERT_NE(menu, nullptr);
    const std::vector<test::MarkColumn> columns = test::MenuMarkColumns(*menu);
    // There is one column for each of the menu's two items.
    ASSERT_EQ(columns.size(), 2u);
    // With mnuFont[1] checked, only its row may show a mark.
    for (const test::MarkColumn& c : columns) EXPECT_EQ(c.marked, c.item->isChecked()) << c.item->text().toStdString();
}

}  // namespace
}  // namespace tlrx
