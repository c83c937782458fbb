#include "dialogs/common/MenuMarks.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace tlrx {

namespace {

// The application's style, but an unchecked checkable menu item gets no
// indicator: nothing is drawn where the empty box would be, and the item's
// layout stays the style's own.
class MenuMarkStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const bool mark = element == PE_IndicatorCheckBox || element == PE_IndicatorMenuCheckMark;
        if (mark && qobject_cast<const QMenu*>(widget) && !(option->state & State_On)) return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

QStyle* SharedMenuMarkStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new MenuMarkStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

}  // namespace

void ShowOnlyCheckedMarks(QMenu* menu) {
    if (!menu) return;
    menu->setStyle(SharedMenuMarkStyle());
    for (QAction* item : menu->actions())
        if (item->menu()) ShowOnlyCheckedMarks(item->menu());
}

}  // namespace tlrx
