/*
 * Builds the shared angle-dialog form as a grid: a headings label in row 0 over column 1, then one
 * label and its field per row from row 1 on. Finish must follow the last Add, because it puts the
 * grid, the hint and the buttons into the dialog's new top layout.
 */
#include "dialogs/geo/AngleRows.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

#include "dialogs/common/DialogBase.h"

namespace tlrx {

AngleRows::AngleRows(DialogBase& dialog, std::string_view headingText) : dialog_(dialog), grid_(new QGridLayout) {
    // The headings stand over the groups of a longitude field, in its font.
    auto* headings =
        new QLabel(QString::fromUtf8(headingText.data(), static_cast<qsizetype>(headingText.size())), &dialog);
    headings->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    headings->setIndent(4);
    grid_->addWidget(headings, 0, 1);
}

void AngleRows::Add(std::string_view label, QWidget* field) {
    auto* text = new QLabel(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())), &dialog_);
    // As the buddy, the field receives focus when the label's mnemonic is used.
    text->setBuddy(field);
    grid_->addWidget(text, row_, 0);
    grid_->addWidget(field, row_, 1);
    ++row_;
}

void AngleRows::Finish(QPushButton*& ok, QPushButton*& cancel) {
    auto* hint = new QLabel(
        QStringLiteral("Move within a line using cursor keys or mouse.  Move between lines with TAB key or mouse."),
        &dialog_);
    hint->setWordWrap(true);
    QBoxLayout* buttons = dialog_.AddButtonRow(ok, cancel);
    auto* layout = new QVBoxLayout(&dialog_);
    layout->addLayout(grid_);
    layout->addWidget(hint);
    layout->addLayout(buttons);
}

void MakeDisplayOnly(QLineEdit& field) {
    field.setReadOnly(true);
    QPalette palette = field.palette();
    // Each colour group takes its window brush as its base, so the field looks the same whether
    // the dialog is active, inactive or disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Base, palette.brush(group, QPalette::Window));
    field.setPalette(palette);
}

}  // namespace tlrx
