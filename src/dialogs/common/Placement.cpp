#include "dialogs/common/Placement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <vector>

namespace tlrx {

namespace {

QSize Extent(const QMargins& m) { return {m.left() + m.right(), m.top() + m.bottom()}; }

// The window's own frame, once a window manager has framed it.
std::optional<QMargins> OwnFrame(const QWidget& window) {
    if (!window.isWindow() || !window.isVisible()) return std::nullopt;
    const QRect inside = window.geometry();
    const QRect outer = window.frameGeometry();
    if (outer == inside) return std::nullopt;
    return QMargins(inside.left() - outer.left(), inside.top() - outer.top(), outer.right() - inside.right(),
                    outer.bottom() - inside.bottom());
}

bool Framed(const QWidget& w) {
    return w.isWindow() && !(w.windowFlags() & Qt::FramelessWindowHint) && w.windowType() != Qt::Popup &&
           w.windowType() != Qt::ToolTip;
}

// v moved into [low, high]; low when the range is empty.
int Within(int v, int low, int high) { return std::max(low, std::min(v, high)); }

void Apply(QWidget& window, const QRect& outer, const QMargins& frame, bool place) {
    const QRect area = AvailableArea(window);
    const QSize inside = (WithinArea(outer, area).size() - Extent(frame)).expandedTo(window.minimumSize());
    if (inside != window.size()) window.resize(inside);
    // A window Qt is still to place (a dialog over its opener) keeps its place
    // until it is shown.
    if (!place && !window.isVisible() && !window.testAttribute(Qt::WA_Moved)) return;
    // A window whose minimum size passes the area keeps its top left corner in it.
    const QPoint at =
        WithinArea(QRect(place ? outer.topLeft() : window.pos(), window.size() + Extent(frame)), area).topLeft();
    if (at != window.pos()) window.move(at);
}

// Places a window again while its window manager frames it: when its frame
// turns out to differ from the one it was placed with, or it does not fit
// the available area. A window manager frames a window some time after it
// is shown (and frames a restored window anew), and Qt learns of the frame
// without telling the window when the frame leaves the inside where it was:
// the watch looks on every move and resize, and every few milliseconds for a
// while after the window is shown.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget& window, OuterGeometry outer, const QMargins& used, bool place)
        : QObject(&window), window_(window), outer_(std::move(outer)), used_(used), place_(place) {
        window.installEventFilter(this);
        poll_.setInterval(kPollMs);
        connect(&poll_, &QTimer::timeout, this, [this] {
            if (++polls_ > kPolls) Finish();
            else Look();
        });
        if (window.isVisible()) poll_.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || done_) return false;
        switch (event->type()) {
        case QEvent::Hide: Finish(); break;
        case QEvent::Show:
            poll_.start();
            Look();
            break;
        case QEvent::Move:
        case QEvent::Resize: Look(); break;
        default: break;
        }
        return false;
    }

private:
    static constexpr int kPollMs = 10;
    static constexpr int kPolls = 200;

    void Look() {
        // A maximised window is the window manager's to size.
        if (looking_ || (window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return;
        const std::optional<QMargins> own = OwnFrame(window_);
        if (!own) return;
        const bool changed = *own != used_;
        if (!changed && Fits(*own)) return;
        used_ = *own;
        // A window that only has to fit is not placed again: Qt or the user
        // may have placed it since.
        looking_ = true;
        Apply(window_, outer_(*own), *own, place_ && changed);
        looking_ = false;
    }

    bool Fits(const QMargins& frame) const {
        const QRect area = AvailableArea(window_);
        return area.isEmpty() || area.contains(window_.geometry().marginsAdded(frame));
    }

    void Finish() {
        done_ = true;
        poll_.stop();
        window_.removeEventFilter(this);
        deleteLater();
    }

    QWidget& window_;
    OuterGeometry outer_;
    QMargins used_;
    bool place_;
    bool done_ = false;
    bool looking_ = false;
    QTimer poll_;
    int polls_ = 0;
};

}  // namespace

QMargins FrameMargins(const QWidget& window) {
    if (const auto own = OwnFrame(window)) return *own;
    // The opener's frame first: a dialog is framed as the window it belongs to.
    std::vector<const QWidget*> others;
    if (const QWidget* parent = window.parentWidget()) others.push_back(parent->window());
    for (const QWidget* w : QApplication::topLevelWidgets()) others.push_back(w);
    for (const QWidget* w : others) {
        if (w == &window || !Framed(*w)) continue;
        if (const auto frame = OwnFrame(*w)) return *frame;
    }
    return {};
}

QRect WithinArea(QRect outer, const QRect& area) {
    if (area.isEmpty()) return outer;
    outer.setSize(outer.size().boundedTo(area.size()));
    outer.moveTo(Within(outer.x(), area.left(), area.right() + 1 - outer.width()),
                 Within(outer.y(), area.top(), area.bottom() + 1 - outer.height()));
    return outer;
}

QRect AvailableArea(const QWidget& window) {
    const QScreen* screen = window.isVisible() ? window.screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void PlaceOuter(QWidget& window, OuterGeometry outer, bool place) {
    // A window placed again is watched for the latest placement only.
    for (QObject* child : window.children()) {
        if (auto* watch = dynamic_cast<FrameWatch*>(child)) {
            window.removeEventFilter(watch);
            delete watch;
            break;
        }
    }
    const QMargins frame = FrameMargins(window);
    Apply(window, outer(frame), frame, place);
    new FrameWatch(window, std::move(outer), frame, place);
}

void CenterOnScreen(QWidget& window, QPoint shift) {
    QPointer<QWidget> w(&window);
    PlaceOuter(window, [w, shift](const QMargins& frame) {
        const QSize size = (w ? w->size() : QSize()) + Extent(frame);
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect s = screen ? screen->geometry() : QRect();
        return QRect(QPoint(s.x() + (s.width() - size.width()) / 2, s.y() + (s.height() - size.height()) / 2) + shift,
                     size);
    });
}

void KeepOnScreen(QWidget& window) {
    QPointer<QWidget> w(&window);
    PlaceOuter(
        window, [w](const QMargins& frame) { return w ? QRect(w->pos(), w->size().grownBy(frame)) : QRect(); }, false);
}

}  // namespace tlrx
