#include "ControlReader.h"

#include "ReaderTexts.h"
#include "TControl.h"
#include "TForm.h"

namespace {

// Every control's interface is a TControlReader: Qt asks this layer's
// factory, which answers for TControl before Qt's own reading of a widget.
const TControlReader* ReaderOf(TControl& control)
{
    return static_cast<const TControlReader*>(QAccessible::queryAccessibleInterface(&control));
}

} // namespace

TControlReader::TControlReader(TControl* control, QAccessible::Role role)
    : TReaderContainer(control, role)
{
}

const TControl& TControlReader::Control() const
{
    return *static_cast<const TControl*>(widget());
}

TControl& TControlReader::Control()
{
    return *static_cast<TControl*>(widget());
}

bool TControlReader::Presses() const
{
    return Control().OnClick || Control().OnMouseUp;
}

bool TControlReader::ShowsMenu() const
{
    return Control().PopupMenu() != nullptr;
}

QString TControlReader::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name)
        return QAccessibleWidget::text(kind);
    const TReaderTexts* texts = TReaderTexts::Find(Control());
    if (!texts || texts->Labels.empty())
        return OwnName();
    QStringList captions;
    for (const QPointer<TControl>& label : texts->Labels)
        if (const TControlReader* reader = label ? ReaderOf(*label) : nullptr)
            captions << reader->Shown().value_or(QString());
    return captions.join(QLatin1Char(' '));
}

QAccessible::State TControlReader::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (const TReaderTexts* texts = TReaderTexts::Find(Control()); texts && texts->Inactive)
        state.disabled = true;
    // Qt's focus stays with the window; the control the keyboard highlight
    // stands on reads as focused, and every control it can reach as focusable.
    if (const auto* form = qobject_cast<const TForm*>(Control().window())) {
        state.focusable = form->InKeyboardOrder(Control());
        state.focused = form->KeyboardHighlight() == &Control() && form->KeyboardHighlightShown();
    }
    return state;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> TControlReader::relations(
    QAccessible::Relation match) const
{
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
    const TReaderTexts* texts = TReaderTexts::Find(Control());
    if (!texts)
        return found;
    // Labelled by the label that names it alone (see SetReaderLabels).
    if ((match & QAccessible::Label) && texts->Labels.size() == 1 && texts->Labels.front())
        found.append({ QAccessible::queryAccessibleInterface(texts->Labels.front()), QAccessible::Label });
    if (match & QAccessible::Labelled)
        for (const QPointer<TControl>& control : texts->LabelFor)
            if (control)
                found.append({ QAccessible::queryAccessibleInterface(control), QAccessible::Labelled });
    return found;
}

QStringList TControlReader::actionNames() const
{
    QStringList names;
    if (Presses())
        names << pressAction();
    if (ShowsMenu())
        names << showMenuAction();
    return names;
}

void TControlReader::doAction(const QString& action)
{
    // The middle of the control is where a reader's click lands.
    const QPoint middle = Control().rect().center();
    if (action == pressAction() && Presses())
        Control().ClickAt(mbLeft, middle);
    else if (action == showMenuAction() && ShowsMenu())
        Control().ClickAt(mbRight, middle);
}
