#pragma once
// A watch over the modal dialogs of a test: one that stays on top with
// nothing to answer it fails the test, named, and is closed, so that a test
// blocked in its exec() goes on instead of waiting for ctest's timeout; one
// still open when the test ends fails the test and is closed before the next
// test starts.

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <string>

class QWidget;

namespace tlrx::test {

class ModalWatch {
public:
    // limit: how long one modal dialog may stay on top. A scripted answer
    // (WhenShown) comes within a few seconds.
    explicit ModalWatch(std::chrono::milliseconds limit = std::chrono::seconds(20));
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    // Fails the test for each modal window still shown, and closes it.
    static void CloseLeftOpen();
    // The window's class and title, as "tlrx::LatLonBounds "Map Boundaries"".
    static std::string Name(const QWidget* window);

private:
    void Check();

    std::chrono::milliseconds limit_;
    QTimer timer_;
    QPointer<QWidget> top_;  // the modal dialog on top at the last look
    QElapsedTimer since_;    // since it came on top
};

}  // namespace tlrx::test
