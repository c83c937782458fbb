/*
 * Shows and edits the design's text scale factor for exported CGM and DXF files, as a percentage
 * from 1 to 300. Form_Load fills the spin box from VectorTextScale and places the window by its
 * outer frame, either offset from the dialog that opened it or centred on the primary screen. OK
 * writes the value back to the design; Cancel leaves it unchanged.
 */
#include "dialogs/content/VectorScale.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/DesignState.h"
#include "dialogs/common/Placement.h"
#include "platform/ScreenMetrics.h"

namespace tlrx {

VectorScale::VectorScale(QWidget* opener) : DialogBase(opener, "VectorScale", HelpContextID), opener_(opener) {
    setWindowTitle(QStringLiteral("Scale Factor for Text in CGM & DXF Files"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    Label1->setMinimumWidth(440);
    Label2 = new QLabel(QStringLiteral("Scale Factor (%):"), this);
    VecScale = new QSpinBox(this);
    VecScale->setRange(1, 300);
    VecScale->setSingleStep(1);
    QBoxLayout* buttons = AddButtonRow(OK, Cancel, QStringLiteral("OK"), ButtonRowStyle::Spread);

    auto* scale = new QHBoxLayout;
    scale->addStretch();
    scale->addWidget(Label2);
    scale->addWidget(VecScale);
    scale->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(scale);
    layout->addLayout(buttons);
    // The tab order: OK, Cancel, the spin box.
    setTabOrder(OK, Cancel);
    setTabOrder(Cancel, VecScale);

    connect(OK, &QPushButton::clicked, this, &VectorScale::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &VectorScale::Cancel_Click);
    FinishControls();
    Form_Load();
}

void VectorScale::Form_Load() {
    VecScale->setValue(Design().VectorTextScale);
    Label1->setText(QString::fromUtf8(
        "Text in CGM and DXF files exported from Tellurax, and viewed in other applications is often larger than "
        "the original text displayed by Tellurax.\n\n"
        "The Scale Factor spin button allows you to decrease (or increase) the length of text displayed by your "
        "application.\n\n"
        "To decrease the width of text displayed by your application, reduce the value of the spin button to less "
        "than 100%.\n\n"
        "To increase the width of text displayed by your application, increase the value of the spin button to more "
        "than 100%."));
    adjustSize();
    // The outer size and place are the frame's; the inside takes what the
    // frame leaves of them. A window's place is its frame's.
    const ScreenInfo& s = GetScreenInfo();
    // Converts twips to pixels by truncating. At 15 twips per pixel the frame is 7230/15 = 482 by
    // 5265/15 = 351 pixels.
    const auto px = [](int twips, float twipsPerPixel) { return static_cast<int>(twips / twipsPerPixel); };
    const QSize outer(px(7230, s.twipsPerPixelX), px(5265, s.twipsPerPixelY));
    QPoint at;
    if (opener_) {
        // Offset 300 twips right and 450 down from the opener's position, which is 20 by 30 pixels
        // at 15 twips per pixel.
        at = opener_->pos() + QPoint(px(300, s.twipsPerPixelX), px(450, s.twipsPerPixelY));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // With no opener, the frame's centre is put on the centre of the primary screen. With no
        // screen either, the frame stays at the origin.
        at = screen->geometry().center() - QPoint(outer.width() / 2, outer.height() / 2);
    }
    PlaceOuter(*this, [at, outer](const QMargins&) { return QRect(at, outer); });
}

void VectorScale::OK_Click() {
    // The spin box's range of 1 to 300 fits in int16_t.
    Design().VectorTextScale = static_cast<int16_t>(VecScale->value());
    accept();
}

void VectorScale::Cancel_Click() { reject(); }

}  // namespace tlrx
