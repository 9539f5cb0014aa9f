#include "ReaderContainer.h"

#include "ReaderTexts.h"
#include "TControl.h"

#include <QFocusFrame>
#include <QMenu>

namespace {

QWidgetList ReaderChildren(const QWidget& parent)
{
    QWidgetList children;
    for (QObject* object : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow() || widget->isHidden() || qobject_cast<QFocusFrame*>(widget)
            || qobject_cast<QMenu*>(widget))
            continue;
        const auto* control = qobject_cast<const TControl*>(widget);
        const TReaderTexts* texts = control ? TReaderTexts::Find(*control) : nullptr;
        if (texts && texts->OnlyInName)
            continue;
        children.append(widget);
    }
    return children;
}

} // namespace

TReaderContainer::TReaderContainer(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

int TReaderContainer::childCount() const
{
    return static_cast<int>(ReaderChildren(*widget()).size());
}

QAccessibleInterface* TReaderContainer::child(int index) const
{
    const QWidgetList children = ReaderChildren(*widget());
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                 : nullptr;
}

int TReaderContainer::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    return static_cast<int>(ReaderChildren(*widget()).indexOf(qobject_cast<QWidget*>(child->object())));
}
