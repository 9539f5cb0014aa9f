/*
 * Gives a reader the child tree of a widget, built afresh from Qt's child list on each call. The
 * count, the lookup by index and the search all use the one filtered, reversed list, so they agree
 * as long as the widgets do not change between calls. The point query starts from Qt's hit test
 * instead and applies the same filter at the end.
 */
#include "ReaderContainer.h"

#include "ReaderTexts.h"
#include "TControl.h"

#include <QFocusFrame>
#include <QMenu>

#include <algorithm>

namespace {

// isHidden() is true only for a widget hidden itself, so children still count while their parent
// is not yet shown. Windows owned by the widget are left out, though Qt lists them as its
// children.
bool ReadAlone(const QWidget& widget)
{
    if (widget.isWindow() || widget.isHidden() || qobject_cast<const QFocusFrame*>(&widget)
        || qobject_cast<const QMenu*>(&widget))
        return false;
    const auto* control = qobject_cast<const TControl*>(&widget);
    const TReaderTexts* texts = control ? TReaderTexts::Find(*control) : nullptr;
    return !(texts && texts->OnlyInName);
}

// Topmost first: Qt keeps a widget's children bottom to top.
QWidgetList ReaderChildren(const QWidget& parent)
{
    QWidgetList children;
    for (QObject* object : parent.children())
        if (auto* widget = qobject_cast<QWidget*>(object); widget && ReadAlone(*widget))
            children.append(widget);
    std::ranges::reverse(children);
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
    // An interface without a widget casts to null, which is not in the list, so the answer is -1.
    return static_cast<int>(ReaderChildren(*widget()).indexOf(qobject_cast<QWidget*>(child->object())));
}

QAccessibleInterface* TReaderContainer::childAt(int x, int y) const
{
    QWidget* self = widget();
    QWidget* hit = self->childAt(self->mapFromGlobal(QPoint(x, y)));
    // The mouse goes to the deepest widget there; a reader asks level by level.
    while (hit && hit->parentWidget() != self)
        hit = hit->parentWidget();
    QWidget* read = hit ? ReaderStandIn(*hit) : nullptr;
    return read && read->parentWidget() == self && ReadAlone(*read)
        ? QAccessible::queryAccessibleInterface(read)
        : nullptr;
}
