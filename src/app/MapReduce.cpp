/*
 * A modal dialog for the map's size as a whole percent of the full drawing area. The constructor
 * builds the spin box, the text label and the button row, connects the buttons, then calls
 * Form_Load to fill in the text and show the current size. Draw Map writes the spin value back to
 * Plot().MapFillFraction as a fraction and accepts the edit. Cancel only rejects, so the stored
 * fraction is not changed.
 */
#include "app/MapReduce.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/DesignState.h"
#include "core/Errors.h"
#include "plot/PlotState.h"

namespace tlrx {

namespace {
// Smallest size the spin box allows; the largest is 100, the full area.
constexpr int kLowestPercent = 10;
constexpr int kFullPercent = 100;
}  // namespace

MapReduce::MapReduce(QWidget* parent) : DialogBase(parent, "MapReduce", HelpContextID) {
    setWindowTitle(QStringLiteral("Select Map Size"));
    Label1 = new QLabel(QStringLiteral("Percent Full Screen:"), this);
    MapReduction = new QSpinBox(this);
    MapReduction->setRange(kLowestPercent, kFullPercent);
    // A typed value out of range becomes the nearest allowed one, not the last.
    MapReduction->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    Label1->setBuddy(MapReduction);
    Label2 = new QLabel(this);
    Label2->setWordWrap(true);
    Label2->setMinimumWidth(360);
    QBoxLayout* buttons = AddButtonRow(DrawMap, Cancel, QStringLiteral("Draw Map"));

    auto* percent = new QHBoxLayout;
    percent->addWidget(Label1);
    percent->addWidget(MapReduction);
    percent->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(percent);
    layout->addWidget(Label2);
    layout->addLayout(buttons);

    connect(DrawMap, &QPushButton::clicked, this, &MapReduce::DrawMap_Click);
    connect(Cancel, &QPushButton::clicked, this, &MapReduce::Cancel_Click);

    FinishControls();
    Form_Load();
}

void MapReduce::Form_Load() {
    BeginEdit();

    Label2->setText(QStringLiteral(
        "The Percent Full Screen spin button allows you to reduce the size of the map displayed on the screen."
        "\n\nSelecting 100 Percent Full Screen plots the largest possible map on the screen."
        "\n\nSelecting less than 100 Percent Full Screen draws a map with empty margins around all sides of "
        "the map.  The margins allow text to be added to the map without writing over the map itself."));
    adjustSize();
    CenterOnScreen();

    // The nearest whole percent; the spin button keeps it within its range.
    const double percent = RoundHalfEven(Plot().MapFillFraction * 100);
    // Example: a fraction of 0.755 rounds to 76. A non-finite value shows 100. A fraction of 0.05
    // gives 5, which setValue raises to the range's 10.
    MapReduction->setValue(std::isfinite(percent) ? static_cast<int>(std::clamp(percent, 0.0, double(kFullPercent)))
                                                  : kFullPercent);
}

void MapReduce::DrawMap_Click() {
    // The button may be pressed while the spin still holds the typed text.
    MapReduction->interpretText();
    // Example: a spin value of 75 stores 0.75.
    Plot().MapFillFraction = MapReduction->value() / 100.0;
    AcceptEdit();
}

// MapFillFraction stays as it was.
void MapReduce::Cancel_Click() { reject(); }

}  // namespace tlrx
