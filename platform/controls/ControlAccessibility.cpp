#include "ControlAccessibility.h"

#include "DrawnText.h"
#include "MenuAccessibility.h"
#include "TControl.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TPanel.h"
#include "TSpeedButton.h"
#include "TextBoundaries.h"

#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <optional>

namespace {

// What the window told readers about one control, kept as a child object of
// the control so that it lives and dies with it.
class TReaderTexts final : public QObject {
public:
    explicit TReaderTexts(TControl& control)
        : QObject(&control)
    {
    }

    std::vector<QPointer<TControl>> Labels; // the labels naming the control
    std::vector<QPointer<TControl>> LabelFor; // controls this label is the first label of
    bool OnlyInName = false; // this label leaves the tree: it is read in a name
    bool Inactive = false;
};

TReaderTexts* FindTexts(const QObject& control)
{
    for (QObject* child : control.children())
        if (auto* texts = dynamic_cast<TReaderTexts*>(child))
            return texts;
    return nullptr;
}

TReaderTexts& TextsOf(TControl& control)
{
    if (TReaderTexts* texts = FindTexts(control))
        return *texts;
    return *new TReaderTexts(control);
}

// The text a control shows, where it shows one.
std::optional<QString> ShownText(const TControl& control)
{
    if (const auto* label = dynamic_cast<const TLabel*>(&control))
        return label->Caption();
    if (const auto* memo = dynamic_cast<const TMemo*>(&control))
        return memo->Text();
    if (const auto* button = dynamic_cast<const TSpeedButton*>(&control))
        return button->Caption();
    return std::nullopt;
}

// How a control that offers its text to readers draws it.
std::optional<TDrawnText> DrawnTextOf(const TControl& control)
{
    if (const auto* memo = dynamic_cast<const TMemo*>(&control))
        return memo->DrawnText();
    if (const auto* button = dynamic_cast<const TSpeedButton*>(&control))
        return button->DrawnText();
    return std::nullopt;
}

bool IsClientArea(const QWidget& widget)
{
    // The client area sits in the window's viewport.
    const QWidget* viewport = widget.parentWidget();
    const auto* form = viewport ? dynamic_cast<const TForm*>(viewport->parentWidget()) : nullptr;
    return form && form->ClientArea() == &widget;
}

// The children a reader meets under a widget: its child widgets as Qt lists
// them, without the labels that are read only as part of a name and without
// what is hidden (the window's scroll bars while it does not scroll).
QWidgetList ReaderChildren(const QWidget& parent)
{
    QWidgetList children;
    for (QObject* object : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow() || widget->isHidden() || qobject_cast<QFocusFrame*>(widget)
            || qobject_cast<QMenu*>(widget))
            continue;
        const TReaderTexts* texts = FindTexts(*widget);
        if (texts && texts->OnlyInName)
            continue;
        children.append(widget);
    }
    return children;
}

QAccessibleInterface* InterfaceOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// A widget as Qt reads it, with the reader's child list. As such it stands
// for the window and its client area, plain containers. (Qt's own reading of
// a scrolling window takes a child index past the end as valid and crashes.)
class TReaderContainer : public QAccessibleWidget {
public:
    explicit TReaderContainer(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Client)
    {
    }

    int childCount() const override { return static_cast<int>(ReaderChildren(*widget()).size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList children = ReaderChildren(*widget());
        return index >= 0 && index < children.size() ? InterfaceOf(children.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        return static_cast<int>(ReaderChildren(*widget()).indexOf(qobject_cast<QWidget*>(child->object())));
    }
};

class TControlInterface final : public TReaderContainer, public QAccessibleTextInterface {
public:
    explicit TControlInterface(TControl* control)
        : TReaderContainer(control)
    {
    }

    const TControl& Control() const { return *static_cast<const TControl*>(widget()); }
    TControl& Control() { return *static_cast<TControl*>(widget()); }

    bool Presses() const { return Control().OnClick || Control().OnMouseUp; }
    bool ShowsMenu() const { return Control().PopupMenu() != nullptr; }

    QAccessible::Role role() const override
    {
        const TControl& control = Control();
        if (dynamic_cast<const TSpeedButton*>(&control))
            return QAccessible::Button;
        if (dynamic_cast<const TImage*>(&control))
            return Presses() || ShowsMenu() ? QAccessible::Button : QAccessible::Graphic;
        if (dynamic_cast<const TLabel*>(&control))
            return QAccessible::StaticText;
        if (dynamic_cast<const TMemo*>(&control))
            return QAccessible::EditableText;
        if (dynamic_cast<const TPanel*>(&control))
            return QAccessible::Pane;
        return QAccessible::Client;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return ReaderName(Control());
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const TReaderTexts* texts = FindTexts(Control());
        if (texts && texts->Inactive)
            state.disabled = true;
        if (const auto* form = dynamic_cast<const TForm*>(Control().window())) {
            state.focusable = form->InKeyboardOrder(Control());
            state.focused = form->KeyboardHighlight() == &Control() && form->KeyboardHighlightShown();
        }
        if (dynamic_cast<const TMemo*>(&Control())) {
            state.readOnly = true;
            state.multiLine = true;
        }
        return state;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override
    {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found;
        const TReaderTexts* texts = FindTexts(Control());
        if (!texts)
            return found;
        if ((match & QAccessible::Label) && !texts->Labels.empty() && texts->Labels.front())
            found.append({ InterfaceOf(texts->Labels.front()), QAccessible::Label });
        if (match & QAccessible::Labelled)
            for (const QPointer<TControl>& control : texts->LabelFor)
                if (control)
                    found.append({ InterfaceOf(control), QAccessible::Labelled });
        return found;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && ShownText(Control())
            && !dynamic_cast<const TLabel*>(&Control()))
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The actions: what the mouse can do with the control.
    QStringList actionNames() const override
    {
        QStringList names;
        if (Presses())
            names << pressAction();
        if (ShowsMenu())
            names << showMenuAction();
        return names;
    }

    void doAction(const QString& action) override
    {
        // The middle of the control is where a reader's click lands.
        const QPoint middle = Control().rect().center();
        if (action == pressAction() && Presses())
            Control().ClickAt(mbLeft, middle);
        else if (action == showMenuAction() && ShowsMenu())
            Control().ClickAt(mbRight, middle);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The text shown, read only: no caret, no selection.
    QString Shown() const { return ShownText(Control()).value_or(QString()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = Shown();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
        endOffset = endOffset < 0 ? static_cast<int>(shown.size())
                                  : std::clamp(endOffset, startOffset, static_cast<int>(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }

    // Qt's own answers to these loop for ever at the end of a text: every
    // piece is found here, at any offset, in a bounded number of steps.
    QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override
    {
        return Piece(offset, boundary, tsBefore, startOffset, endOffset);
    }
    QString textAtOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override
    {
        return Piece(offset, boundary, tsAt, startOffset, endOffset);
    }
    QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override
    {
        return Piece(offset, boundary, tsAfter, startOffset, endOffset);
    }

    // Places on the screen, from the text as the control draws it.
    QRect characterRect(int offset) const override
    {
        const std::optional<TDrawnText> drawn = DrawnTextOf(Control());
        if (!drawn)
            return {};
        return drawn->CharacterRect(offset).translated(Control().mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const std::optional<TDrawnText> drawn = DrawnTextOf(Control());
        return drawn ? drawn->OffsetAt(Control().mapFromGlobal(point)) : -1;
    }
    void scrollToSubstring(int, int) override { }

    // The whole text is drawn in one font and colour: one run.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        const std::optional<TDrawnText> drawn = DrawnTextOf(Control());
        return drawn ? drawn->Attributes() : QString();
    }

private:
    QString Piece(int offset, QAccessible::TextBoundaryType boundary, TTextSide side, int* startOffset,
        int* endOffset) const
    {
        const QString shown = Shown();
        const TTextRange piece = TextPiece(shown, offset, boundary, side);
        *startOffset = piece.Start;
        *endOffset = piece.End;
        return shown.mid(piece.Start, piece.End - piece.Start);
    }
};

// What a reader hears when a control's text changes while the reader is
// elsewhere: a notification, shown for a moment, named by the control's
// name and its new text ("VideoWall 12"). Readers speak a notification as
// it shows wherever their focus is; a text change they speak only on the
// focused control, and the displays never take the focus.
class TAnnouncement final : public QObject {
public:
    explicit TAnnouncement(TControl& control)
        : QObject(&control)
    {
    }
    QString Text;
};

class TAnnouncementInterface final : public QAccessibleInterface {
public:
    explicit TAnnouncementInterface(TAnnouncement* announcement)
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
        return FAnnouncement ? InterfaceOf(FAnnouncement->parent()) : nullptr;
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
    QPointer<TAnnouncement> FAnnouncement;
};

void Announce(TControl& control, const QString& text)
{
    TAnnouncement* announcement = nullptr;
    for (QObject* child : control.children())
        if ((announcement = dynamic_cast<TAnnouncement*>(child)))
            break;
    if (!announcement) {
        announcement = new TAnnouncement(control);
        QAccessible::registerAccessibleInterface(new TAnnouncementInterface(announcement));
    }
    announcement->Text = text;
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcement);
    if (!notification)
        return;
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface* ControlInterfaceFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("TControl"))
        if (auto* control = dynamic_cast<TControl*>(object))
            return new TControlInterface(control);
    if (QAccessibleInterface* menu = MenuInterface(className, object))
        return menu;
    if (className == QLatin1String("TForm"))
        if (auto* form = dynamic_cast<TForm*>(object))
            return new TReaderContainer(form);
    if (className == QLatin1String("QWidget"))
        if (auto* widget = qobject_cast<QWidget*>(object); widget && IsClientArea(*widget))
            return new TReaderContainer(widget);
    return nullptr;
}

} // namespace

void SetReaderLabels(TControl& control, std::vector<TControl*> labels, TLabelReading firstLabel)
{
    TReaderTexts& texts = TextsOf(control);
    texts.Labels.assign(labels.begin(), labels.end());
    if (labels.empty() || !labels.front())
        return;
    TReaderTexts& first = TextsOf(*labels.front());
    first.LabelFor.emplace_back(&control);
    first.OnlyInName = firstLabel == lrOnlyInName;
}

void SetReaderInactive(TControl& control)
{
    TextsOf(control).Inactive = true;
}

QString ReaderName(const TControl& control)
{
    const TReaderTexts* texts = FindTexts(control);
    if (texts && !texts->Labels.empty()) {
        QStringList captions;
        for (const QPointer<TControl>& label : texts->Labels)
            if (label)
                captions << ShownText(*label).value_or(QString());
        return captions.join(QLatin1Char(' '));
    }
    // A label is named by its caption; any other control by nothing of its own.
    if (const auto* label = dynamic_cast<const TLabel*>(&control))
        return label->Caption();
    return {};
}

void AnnounceTextChange(TControl& control, const QString& oldText, const QString& newText)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTextUpdateEvent event(&control, 0, oldText, newText);
    QAccessible::updateAccessibility(&event);
    const QString name = ReaderName(control);
    Announce(control, name.isEmpty() ? newText : name + QLatin1Char(' ') + newText);
}

void AnnounceFocus(TControl& control)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(&control, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void InstallControlAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(&ControlInterfaceFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
