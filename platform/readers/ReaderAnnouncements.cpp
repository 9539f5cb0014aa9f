/*
 * Tells accessibility clients of changes through Qt's event calls. A text change goes out twice:
 * as an update on the control, then as the showing of a notification object whose text has just
 * been set. That object is a child of the control, remembered in the control's TReaderTexts, and
 * the small interface registered for it takes its window and rectangle from the control. Both
 * entry points return at once while accessibility is inactive.
 */
#include "ReaderAnnouncements.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>

#include "ReaderTexts.h"
#include "TAnnouncement.h"
#include "TControl.h"

namespace {

class TAnnouncementReader final : public QAccessibleInterface {
public:
    explicit TAnnouncementReader(TAnnouncement* announcement)
        : FAnnouncement(announcement)
    {
    }
    bool isValid() const override { return FAnnouncement; }
    QObject* object() const override { return FAnnouncement; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        // The announcement's QObject parent is its control, so the control's own interface is the
        // parent here; window() and rect() pass through it and are empty when there is none.
        return FAnnouncement ? QAccessible::queryAccessibleInterface(FAnnouncement->parent()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && FAnnouncement ? FAnnouncement->Text : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override { return parent() ? parent()->rect() : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    // Turns null when the announcement is destroyed with its control, after which isValid() is
    // false and the other answers are empty.
    QPointer<TAnnouncement> FAnnouncement;
};

// The control keeps its one announcement for its life, made on first use.
TAnnouncement& AnnouncementOf(TControl& control)
{
    QPointer<TAnnouncement>& kept = TReaderTexts::Of(control).Announcement;
    if (!kept) {
        kept = new TAnnouncement(control);
        // Qt's cache takes ownership of the interface, and the query in AnnounceTextChange finds
        // it there.
        QAccessible::registerAccessibleInterface(new TAnnouncementReader(kept));
    }
    return *kept;
}

} // namespace

void AnnounceTextChange(TControl& control, const QString& oldText, const QString& newText)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTextUpdateEvent update(&control, 0, oldText, newText);
    QAccessible::updateAccessibility(&update);

    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(&control);
    const QString name = reader ? reader->text(QAccessible::Name) : QString();
    TAnnouncement& announcement = AnnouncementOf(control);
    // Set before the event goes out, because the interface reads Text only when asked. With no
    // name, "12" is announced without a leading space.
    announcement.Text = name.isEmpty() ? newText : name + QLatin1Char(' ') + newText;
    if (QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(&announcement)) {
        QAccessibleEvent shown(notification, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
}

void AnnounceFocus(TControl& control)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&control, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}
