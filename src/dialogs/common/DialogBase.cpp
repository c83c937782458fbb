/*
 * Shared behaviour of the program's modal dialogs, built on QDialog. Each dialog registers itself
 * as the open DialogFields target while it runs and hands that role back to the one it replaced
 * when it closes, so nested dialogs behave as a stack. Key releases previewed from every control
 * feed Form_KeyUp, which resolves a help topic from the focused widget. Field checks hang on an
 * event filter for focus-outs and are rerun together by CheckAllFields, with checking_ keeping
 * either path from re-entering. BeginEdit, AcceptEdit, ChainReturned and done carry the
 * DialogCancelled flag from load to close.
 */
#include "dialogs/common/DialogBase.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include "core/DesignState.h"
#include "dialogs/common/KeyPreview.h"
#include "dialogs/common/Placement.h"
#include "platform/Help.h"
#include "platform/ScreenMetrics.h"

namespace tlrx {

namespace {
// The dynamic property holding a control's own help topic.
constexpr char kHelpProperty[] = "tlrxHelpContextID";
}  // namespace

DialogBase::DialogBase(QWidget* parent, std::string_view formName, uint32_t helpContextId)
    : QDialog(parent), formName_(formName), helpContextId_(helpContextId) {
    setModal(true);
    // The earlier target is saved before this dialog takes its place, so done or the destructor
    // can give it back.
    previousFields_ = OpenDialogFields();
    SetOpenDialogFields(this);
}

DialogBase::~DialogBase() {
    // After a normal close, done has already handed the role back, so this only acts for a dialog
    // destroyed without closing while it is still the target.
    if (OpenDialogFields() == this) SetOpenDialogFields(previousFields_);
}

void DialogBase::FinishControls() {
    PreviewKeyUps(*this, [this](int key) { Form_KeyUp(key); });
}

void DialogBase::Form_KeyUp(int keyCode) {
    if (keyCode == Qt::Key_F1) HtmlHelp(Design().HelpFilePath, HelpCommand::HelpContext, HelpTopicForFocus());
}

uint32_t DialogBase::HelpTopicForFocus() const {
    if (const QWidget* focus = focusWidget()) {
        const QVariant own = focus->property(kHelpProperty);
        // A property that is absent or zero falls back to the dialog's topic, so a field cannot
        // have topic 0 of its own.
        if (own.isValid() && own.toUInt() != 0) return own.toUInt();
    }
    return helpContextId_;
}

void DialogBase::SetFieldHelp(QWidget* field, uint32_t helpContextId) {
    field->setProperty(kHelpProperty, helpContextId);
}

void DialogBase::NameField(std::string_view name, QLineEdit* field, std::function<void(std::string_view)> setText) {
    // Names are not checked for duplicates; FindField returns the first match, so a later field
    // with the same name is never reached.
    fields_.push_back({std::string(name), field, std::move(setText)});
}

const DialogBase::NamedField* DialogBase::FindField(std::string_view form, std::string_view field) const {
    // The form name must match exactly; a computation addressing another dialog gets nothing here.
    if (form != formName_) return nullptr;
    for (const NamedField& f : fields_)
        if (f.name == field) return &f;
    return nullptr;
}

void DialogBase::SetFocus(std::string_view form, std::string_view field) {
    if (const NamedField* f = FindField(form, field)) f->field->setFocus(Qt::OtherFocusReason);
}

void DialogBase::SetText(std::string_view form, std::string_view field, std::string_view text) {
    const NamedField* f = FindField(form, field);
    if (!f) return;
    if (f->setText) f->setText(text);
    else f->field->setText(QString::fromStdString(std::string(text)));
}

QBoxLayout* DialogBase::AddButtonRow(QPushButton*& accept, QPushButton*& cancel, const QString& acceptCaption,
                                     ButtonRowStyle style) {
    accept = new QPushButton(acceptCaption, this);
    accept->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Registering Cancel lets eventFilter skip checks when the focus moves onto it.
    SetCancelButton(cancel);
    if (style == ButtonRowStyle::Column) {
        auto* column = new QVBoxLayout;
        column->addWidget(accept);
        column->addWidget(cancel);
        return column;
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(accept);
    // Spread adds a stretch between and after the buttons, on top of the leading one; Right keeps
    // only the leading stretch.
    if (style == ButtonRowStyle::Spread) row->addStretch();
    row->addWidget(cancel);
    if (style == ButtonRowStyle::Spread) row->addStretch();
    return row;
}

void DialogBase::AddFieldCheck(QWidget* field, std::function<bool()> check) {
    checks_.push_back({field, std::move(check)});
    // The filter goes on the field itself, so eventFilter hears its FocusOut.
    field->installEventFilter(this);
}

bool DialogBase::CheckAllFields() {
    // One box at most: moving the focus to the failing field runs no check
    // of the field it leaves.
    checking_ = true;
    // checking_ stays set while checks run, so moving the focus to a failing field triggers no
    // focus-out check.
    for (const FieldCheck& c : checks_) {
        if (!c.check()) {
            c.field->setFocus(Qt::OtherFocusReason);
            checking_ = false;
            return false;
        }
    }
    checking_ = false;
    return true;
}

bool DialogBase::eventFilter(QObject* watched, QEvent* event) {
    // A field's check runs when the focus moves on to another control of the
    // dialog (the new focus widget is already set when the old one hears of
    // it), but not while a check's own message box takes the focus away, nor
    // once the dialog is closing.
    const QWidget* next = QApplication::focusWidget();
    // The focus must be moving to a different widget inside this dialog that is not Cancel, and
    // the dialog must be visible.
    if (event->type() == QEvent::FocusOut && !checking_ && isVisible() && next && next != watched &&
        next != cancelButton_ && isAncestorOf(next)) {
        for (const FieldCheck& c : checks_) {
            // Only the first check added for the watched field runs on focus-out; later checks on
            // the same field run only in CheckAllFields.
            if (c.field != watched) continue;
            checking_ = true;
            // The result is ignored here: a failing check shows its own message, but the focus is
            // not pulled back.
            c.check();
            checking_ = false;
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

namespace {
QPoint TwipsToPixels(int xTwips, int yTwips) {
    const ScreenInfo& s = GetScreenInfo();
    // Dividing and casting truncates toward zero: with 15 twips per pixel, 120 twips becomes 8
    // pixels and 100 becomes 6.
    return {static_cast<int>(xTwips / s.twipsPerPixelX), static_cast<int>(yTwips / s.twipsPerPixelY)};
}
}  // namespace

void DialogBase::CenterOnScreen(int rightTwips, int downTwips) {
    // The qualified name calls the free placement function rather than recursing into this member.
    tlrx::CenterOnScreen(*this, TwipsToPixels(rightTwips, downTwips));
}

void DialogBase::PlaceAt(int leftTwips, int topTwips) { PlaceFromPoint(TwipsToPixels(leftTwips, topTwips)); }

void DialogBase::PlaceFrom(const QWidget& opener, int leftTwips, int topTwips) {
    // A window's place is its frame's.
    PlaceFromPoint(opener.pos() + TwipsToPixels(leftTwips, topTwips));
}

void DialogBase::PlaceFromPoint(QPoint topLeft) {
    // The lambda reads size() each time it runs, so a later re-placement uses the current inside
    // size grown by the new frame.
    PlaceOuter(*this, [this, topLeft](const QMargins& frame) { return QRect(topLeft, size().grownBy(frame)); });
}

void DialogBase::BeginEdit() {
    // The flag is set before the copy is taken and stays set unless AcceptEdit clears it.
    Design().DialogCancelled = true;
    SaveCopy();
    editing_ = true;
}

void DialogBase::AcceptEdit() {
    Design().DialogCancelled = false;
    // accept reaches done with the flag already cleared, so the saved copy is not restored.
    accept();
}

void DialogBase::ChainReturned() {
    DesignState& d = Design();
    if (d.CloseDialogChain) {
        // Clearing the flag consumes it, so only one returning dialog of the chain closes because
        // of it.
        d.CloseDialogChain = false;
        AcceptEdit();
        return;
    }
    // Setting the flag again means closing this dialog now restores its copy.
    d.DialogCancelled = true;
}

void DialogBase::done(int result) {
    // Only a dialog that called BeginEdit restores anything; resetting editing_ keeps a second
    // done from restoring again.
    if (editing_ && Design().DialogCancelled) RestoreCopy();
    editing_ = false;
    // Handing the role back at close rather than at destruction keeps computations from reaching a
    // dialog that is closed but still alive.
    if (OpenDialogFields() == this) SetOpenDialogFields(previousFields_);
    QDialog::done(result);
}

}  // namespace tlrx
