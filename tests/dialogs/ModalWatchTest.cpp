// The test fixture's watch over modal dialogs: a dialog that nothing answers
// fails the test by name and its exec() returns; one left open at the end of
// a test fails it by name and is closed.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>
#include <chrono>

#include "support/ModalWatch.h"

namespace tlrx::test {
namespace {

using namespace std::chrono_literals;

TEST(ModalWatch, AnUnansweredDialogFailsByNameAndItsExecReturns) {
    const ModalWatch watch(300ms);
    QDialog dialog;
    dialog.setWindowTitle("Unanswered");
    int result = -1;
    EXPECT_NONFATAL_FAILURE(result = dialog.exec(), "QDialog \"Unanswered\"");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());

    // A message box over a dialog: the box on top is the one named.
    QMessageBox box(QMessageBox::Question, "Unanswered box", "Go on?", QMessageBox::Yes | QMessageBox::No, &dialog);
    EXPECT_NONFATAL_FAILURE(box.exec(), "QMessageBox \"Unanswered box\"");
    EXPECT_FALSE(box.isVisible());
}

TEST(ModalWatch, ADialogLeftOpenFailsByNameAndIsClosed) {
    QDialog dialog;
    dialog.setWindowTitle("Left open");
    dialog.open();
    QDialog modeless;
    modeless.show();
    EXPECT_NONFATAL_FAILURE(ModalWatch::CloseLeftOpen(), "QDialog \"Left open\"");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(modeless.isVisible());  // not modal: not the watch's
}

}  // namespace
}  // namespace tlrx::test
