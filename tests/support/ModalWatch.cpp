#include "support/ModalWatch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QWidget>
#include <vector>

namespace tlrx::test {

namespace {

// Closes a modal window: a dialog is rejected (its exec() returns), and
// hidden when its reject() keeps it open.
void Close(QWidget& window) {
    if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        dialog->reject();
    } else {
        window.close();
    }
    if (window.isVisible()) window.hide();
}

}  // namespace

ModalWatch::ModalWatch(std::chrono::milliseconds limit) : limit_(limit) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Check(); });
    timer_.start(250);
}

void ModalWatch::Check() {
    QWidget* top = QApplication::activeModalWidget();
    // A dialog that closed, or one deleted whose address a new one took,
    // is another dialog: the time starts again.
    if (!top || top != top_) {
        top_ = top;
        since_.start();
        return;
    }
    if (since_.elapsed() < limit_.count()) return;
    ADD_FAILURE() << "a modal dialog stayed open " << limit_.count() / 1000.0
                  << " s with nothing to answer it: " << Name(top);
    top_ = nullptr;
    Close(*top);
}

void ModalWatch::CloseLeftOpen() {
    // Closing one window may delete others (its dialogs, for one that
    // deletes itself on close).
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) windows.emplace_back(window);
    for (const QPointer<QWidget>& window : windows) {
        if (!window || !window->isVisible() || !window->isModal()) continue;
        ADD_FAILURE() << "a modal dialog was left open: " << Name(window);
        Close(*window);
    }
}

std::string ModalWatch::Name(const QWidget* window) {
    return window->metaObject()->className() + std::string(" \"") + window->windowTitle().toStdString() + "\"";
}

}  // namespace tlrx::test
