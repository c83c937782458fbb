// The real Qt message box, offscreen: every word of a message lies within the
// box, its own line breaks are kept, the box and its title fit the screen,
// and the Abort/Retry/Ignore box lists its buttons in that order. The screen
// tests run again in a child process on a 1366 x 768 laptop screen, on the
// same screen at 150 %, and on a 1600 x 1000 screen.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/qt/QtMessageBox.h"
#include "support/ModalWatch.h"
#include "support/WhenShown.h"

namespace tlrx {
namespace {

// What the user saw of a box.
struct Seen {
    QStringList lines;      // the label's lines
    qreal longestLine = 0;  // the widest of them, in the label's font
    int textWidth = 0;      // the label's room for them
    int laidOutLines = 0;   // the lines the label lays its text out in
    bool labelInBox = false;
    QRect frame;  // the box with its frame
    QRect area;   // the screen's work area
    QString title;
    QStringList buttons;  // left to right
};

Seen ShowAndSee(const MessageBoxRecord& record, MsgAnswer* answer = nullptr,
                const std::function<void(QMessageBox&)>& close = {}) {
    Seen seen;
    test::WhenShown<QMessageBox>([&](QMessageBox& box) {
        seen.frame = box.frameGeometry();
        seen.area = box.screen()->availableGeometry();
        seen.title = box.windowTitle();
        if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            const QFontMetricsF metrics(label->font());
            seen.lines = label->text().split(QChar('\n'));
            for (const QString& line : seen.lines)
                seen.longestLine = std::max(seen.longestLine, metrics.horizontalAdvance(line));
            seen.textWidth = label->contentsRect().width() - 2 * label->margin();
            const int height = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            seen.laidOutLines = qRound(height / metrics.lineSpacing());
            seen.labelInBox = box.rect().contains(label->geometry());
        }
        if (const auto* buttonBox = box.findChild<QDialogButtonBox*>()) {
            QList<QAbstractButton*> buttons = buttonBox->buttons();
            std::sort(buttons.begin(), buttons.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
            for (const QAbstractButton* b : buttons) seen.buttons << b->text().remove(QChar('&'));
        }
        if (close) close(box);
        else box.buttons().first()->click();
    });
    QtMessageBox real;
    const MsgAnswer given = real.Show(record);
    if (answer) *answer = given;
    return seen;
}

QString WithoutSpaces(QString s) {
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

std::string LongLine(const char* word, int times) {
    std::string line;
    for (int i = 0; i < times; ++i) line += word;
    return line;
}

// The widest messages the program shows, the longest lines a box can get and
// titles longer than their text.
TEST(MessageBoxOnScreen, EveryLineOfEveryMessageLiesWithinItsBoxAndTheBoxWithinTheScreen) {
    test::ModalWatch watch;
    std::printf("logical screen %d x %d\n", QApplication::primaryScreen()->geometry().width(),
                QApplication::primaryScreen()->geometry().height());
    const struct {
        const char* name;
        std::string title;
        std::string text;
    } cases[] = {
        {"the export refusal, the widest message", "Save as CGM",
         "The map cannot be saved as a CGM file from a window larger than the screen: its coordinates would pass "
         "32767, the largest the file can hold.\rNothing was written.\r\rMake the window no larger than the "
         "screen, or maximise it, and save again."},
        {"the report margins box", "Information: Font too large, or margins too wide.",
         "The width of the report (about 7.00 inches) may be greater than the\r\navailable width (6.50 inches) "
         "between the left and right margins.\r\n\r\nYou can decrease the margins, or reduce the font "
         "size.\r\n\r\nPress Abort to cancel printing the report.\r\nPress Retry to change the report "
         "margins.\r\nPress Ignore to continue printing the report."},
        {"a line of 300 characters without a space", "Error in CnfRead", "Error: " + LongLine("N", 293)},
        {"a long line of words", "Error: Interrupted Mollweide", LongLine("longitude ", 60) + "\n\nDone."},
        {"a title longer than its text", "Error: Starting, ending longitudes must be equal",
         "When one or both of the endpoints is a pole (90°N/S),\rthe shortest distance is along a meridian."},
        {"a short text under a long title", "Error: Northernmost latitude", "Degrees must be <= 90"},
    };
    const QStyle* style = QApplication::style();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen seen = ShowAndSee({c.text, c.title, MsgButtons::Ok, MsgIcon::Exclamation});
        ASSERT_FALSE(seen.lines.isEmpty()) << "no text label";

        // Every word, in order; each of the message's own lines starts a line.
        QStringList own = QString::fromStdString(c.text).replace("\r\n", "\n").replace('\r', '\n').split('\n');
        EXPECT_EQ(WithoutSpaces(seen.lines.join("")), WithoutSpaces(own.join("")));
        qsizetype at = 0;
        for (const QString& line : own) {
            QString gathered;
            do gathered += at < seen.lines.size() ? seen.lines[at] : QString();
            while (++at < seen.lines.size() && WithoutSpaces(gathered).size() < WithoutSpaces(line).size());
            EXPECT_EQ(WithoutSpaces(gathered), WithoutSpaces(line));
        }

        // Within the label, laid out as given, and the label within the box.
        EXPECT_LE(seen.longestLine, seen.textWidth);
        EXPECT_EQ(seen.laidOutLines, seen.lines.size());
        EXPECT_TRUE(seen.labelInBox);
        EXPECT_TRUE(seen.area.contains(seen.frame)) << seen.frame.width() << " x " << seen.frame.height();

        // The title in a title bar's bold font, beside three buttons.
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        const qreal title =
            QFontMetricsF(bold).horizontalAdvance(seen.title) + 3 * style->pixelMetric(QStyle::PM_TitleBarHeight);
        EXPECT_GE(seen.frame.width(), std::min<qreal>(title, seen.area.width()));
    }
}

TEST(MessageBoxOnScreen, AbortRetryIgnoreAreListedInThatOrderAndEachGivesItsAnswer) {
    test::ModalWatch watch;
    const MessageBoxRecord record{"The width of the report may be greater than the available width.",
                                  "Information: Font too large, or margins too wide.", MsgButtons::AbortRetryIgnore,
                                  MsgIcon::Information};
    const struct {
        const char* press;
        MsgAnswer answer;
    } cases[] = {{"Abort", MsgAnswer::Abort},
                 {"Retry", MsgAnswer::Retry},
                 {"Ignore", MsgAnswer::Ignore},
                 {"Esc", MsgAnswer::Abort},
                 {"Return", MsgAnswer::Retry}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        MsgAnswer answer = MsgAnswer::Ok;
        const Seen seen = ShowAndSee(record, &answer, [&](QMessageBox& box) {
            const QString press = QString::fromLatin1(c.press);
            if (press == "Esc") return QTest::keyClick(&box, Qt::Key_Escape);
            if (press == "Return") return QTest::keyClick(&box, Qt::Key_Return);
            for (QAbstractButton* b : box.buttons())
                if (b->text().remove(QChar('&')) == press) return b->click();
            box.buttons().first()->click();
        });
        EXPECT_EQ(seen.buttons, QStringList({"Abort", "Retry", "Ignore"}));
        EXPECT_EQ(answer, c.answer);
    }
}

// The box's width limits depend on the screen: Qt's own limit is the screen
// width less 480 px on screens wider than 1024 px.
TEST(MessageBox, TheRealBoxFitsOnALaptopScreenAtScale100And150AndOnAWideScreen) {
    const struct {
        int width, height;
        const char* scale;
        const char* logical;
    } screens[] = {
        {1366, 768, "1", "1366 x 768"},
        {1366, 768, "1.5", "911 x 512"},
        {1600, 1000, "1", "1600 x 1000"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height) + " at " + s.scale);
        const QString config = folder.filePath(QStringLiteral("screen-%1x%2.json").arg(s.width).arg(s.height));
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral(R"({"screens": [{"name": "screen", "x": 0, "y": 0, "width": %1, "height": %2,)"
                                  R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                       .arg(s.width)
                       .arg(s.height)
                       .toUtf8());
        file.close();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), "offscreen:configfile=" + config);
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(s.scale));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=MessageBoxOnScreen.*")});
        ASSERT_TRUE(child.waitForFinished(120000));
        const std::string output = child.readAll().toStdString();
        EXPECT_EQ(child.exitCode(), 0) << output;
        EXPECT_NE(output.find(std::string("logical screen ") + s.logical), std::string::npos) << output;
    }
}

}  // namespace
}  // namespace tlrx
