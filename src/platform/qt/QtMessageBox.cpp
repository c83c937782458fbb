#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QString>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "platform/qt/QtMessageBox.h"
#include "platform/qt/WindowActivation.h"

namespace tlrx {

namespace {

// QLabel breaks lines on LF only: turn CR LF and lone CR into LF.
QString DisplayText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QChar('\r'), QChar('\n'));
    return s;
}

QMessageBox::Icon QtIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons QtButtons(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore: break;  // added in their own order
    }
    return QMessageBox::NoButton;
}

// The lines of text, none wider than width: a line too long breaks at word
// boundaries, or anywhere in a word longer than the line. The text's own line
// breaks stay.
QString Wrapped(const QString& text, const QFont& font, qreal width) {
    QStringList lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : text.split(QChar('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        qsizetype made = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++made) {
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace()) piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
        if (made == 0) lines << QString();
    }
    return lines.join(QChar('\n'));
}

qreal LongestLine(const QString& text, const QFontMetricsF& metrics) {
    qreal longest = 0;
    for (const QString& line : text.split(QChar('\n'))) longest = std::max(longest, metrics.horizontalAdvance(line));
    return longest;
}

// A message box that shows every word of its text, each of the text's lines
// unbroken where the screen has room for it, and its whole title.
// QMessageBox wraps a text wider than a width of its own choosing, breaking
// the message's lines into ragged pieces, and stays at most 1000 px wide (on
// a screen wider than 1024 px, at most the screen's width less 480 px),
// cutting off what does not fit: the box is sized again once Qt has sized it.
class FittedMessageBox : public QMessageBox {
public:
    FittedMessageBox(Icon icon, const QString& title, const QString& text, QWidget* parent)
        : QMessageBox(icon, title, text, NoButton, parent), text_(text) {
        setTextFormat(Qt::PlainText);
    }

protected:
    // Qt sizes the box when it is shown and whenever its layout changes.
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        Fit();
    }
    bool event(QEvent* event) override {
        const bool result = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible()) Fit();
        return result;
    }

private:
    // The width the title needs: the title bar's font is the window
    // manager's, so it is taken as bold, beside the window icon and three
    // buttons.
    int TitleWidth() const {
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        const int title = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(windowTitle())));
        return title + 4 * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    }

    void Fit() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label == nullptr || layout() == nullptr) return;
        const QRect area = screen()->availableGeometry();
        const QSize frame = frameGeometry().size() - geometry().size();
        const int widest = area.width() - frame.width();

        // What the box takes besides the text: the icon, the spacing and
        // the margins, measured once with the label held at a known width.
        if (besides_ < 0) {
            constexpr int kProbe = 20000;
            label->setMinimumWidth(kProbe);
            besides_ = layout()->totalMinimumSize().width() - kProbe;
        }
        const QMargins margins = label->contentsMargins();
        const int labelExtra = margins.left() + margins.right() + 2 * label->margin();
        // One pixel more than the measured width, for rounding.
        const int room = std::max(1, widest - besides_ - labelExtra - 1);

        const QFontMetricsF metrics(label->font());
        QString shown = text_;
        if (LongestLine(shown, metrics) > room) shown = Wrapped(text_, label->font(), room);
        if (label->text() != shown) label->setText(shown);
        const int textWidth = static_cast<int>(std::ceil(LongestLine(shown, metrics))) + 1;
        label->setMinimumWidth(std::min(textWidth, room + 1) + labelExtra);

        const int width =
            std::min(widest, std::max({layout()->totalMinimumSize().width(), this->width(), TitleWidth()}));
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                         : layout()->totalMinimumSize().height();
        // Centred where Qt placed it, and within the screen's work area.
        const QPoint centre = frameGeometry().center();
        setFixedSize(width, height);
        QRect outer(QPoint(0, 0), QSize(width, height) + frame);
        outer.moveCenter(centre);
        outer.moveLeft(std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width())));
        outer.moveTop(std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height())));
        move(outer.topLeft());
    }

    QString text_;
    int besides_ = -1;
};

}  // namespace

MsgAnswer QtMessageBox::Show(const MessageBoxRecord& box) {
    FittedMessageBox mb(QtIcon(box.icon), QString::fromStdString(box.title), DisplayText(box.text), DialogOwner());
    mb.setStandardButtons(QtButtons(box.buttons));
    // Abort, Retry and Ignore in that order: buttons of one role stay in the
    // order they were added, whatever the platform's order of roles. Return
    // answers Retry, and Esc or the close box Abort, as with Qt's own order.
    QPushButton* retry = nullptr;
    QPushButton* ignore = nullptr;
    if (box.buttons == MsgButtons::AbortRetryIgnore) {
        const QDialogButtonBox standard(QDialogButtonBox::Abort | QDialogButtonBox::Retry | QDialogButtonBox::Ignore);
        const auto add = [&](QDialogButtonBox::StandardButton which) {
            return mb.addButton(standard.button(which)->text(), QMessageBox::ActionRole);
        };
        mb.setEscapeButton(add(QDialogButtonBox::Abort));
        retry = add(QDialogButtonBox::Retry);
        ignore = add(QDialogButtonBox::Ignore);
        mb.setDefaultButton(retry);
    }
    const int result = mb.exec();
    if (box.buttons == MsgButtons::AbortRetryIgnore) {
        if (mb.clickedButton() == retry) return MsgAnswer::Retry;
        if (mb.clickedButton() == ignore) return MsgAnswer::Ignore;
        return MsgAnswer::Abort;
    }
    switch (result) {
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Ok: return MsgAnswer::Ok;
    default: break;
    }
    // Closed with Esc or the window's close button.
    return box.buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
}

}  // namespace tlrx
