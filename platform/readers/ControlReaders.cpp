#include "ControlReaders.h"

#include "ImageReader.h"
#include "LabelReader.h"
#include "MemoReader.h"
#include "MenuReader.h"
#include "PanelReader.h"
#include "ControlEvents.h"
#include "ReaderAnnouncements.h"
#include "SpeedButtonReader.h"
#include "TClientArea.h"
#include "TForm.h"
#include "WindowReader.h"

#include <QMenu>

#include <iterator>

namespace {

template <typename Widget, typename Reader> QAccessibleInterface* MakeReader(QObject* object)
{
    auto* widget = qobject_cast<Widget*>(object);
    return widget ? new Reader(widget) : nullptr;
}

struct TReaderKind {
    const char* ClassName;
    QAccessibleInterface* (*Make)(QObject* object);
};

// Qt asks with the object's class name first, then with each base class's:
// a kind not listed here is read as the nearest listed base.
constexpr TReaderKind ReaderKinds[] = {
    { "TLabel", &MakeReader<TLabel, TLabelReader> },
    { "TMemo", &MakeReader<TMemo, TMemoReader> },
    { "TSpeedButton", &MakeReader<TSpeedButton, TSpeedButtonReader> },
    { "TImage", &MakeReader<TImage, TImageReader> },
    { "TPanel", &MakeReader<TPanel, TPanelReader> },
    { "TControl", &MakeReader<TControl, TControlReader> },
    { "TForm", &MakeReader<TForm, TWindowReader> },
    { "TClientArea", &MakeReader<TClientArea, TReaderContainer> },
};

QAccessibleInterface* ControlReaderFactory(const QString& className, QObject* object)
{
    for (const TReaderKind& kind : ReaderKinds)
        if (className == QLatin1String(kind.ClassName))
            return kind.Make(object);
    return MenuInterface(className, object);
}

// What readers are told of what the controls and the window tell.
void ControlTold(const TControlEvent& event)
{
    switch (event.Kind) {
    case ceTextChanged:
        if (event.Control)
            AnnounceTextChange(*event.Control, event.OldText, event.NewText);
        break;
    case ceHighlightMoved:
        if (event.Control)
            AnnounceFocus(*event.Control);
        break;
    case ceMenuOpening:
        // The menu is named as readers name the control it was opened on.
        if (event.Menu) {
            QAccessibleInterface* reader
                = event.Control ? QAccessible::queryAccessibleInterface(event.Control) : nullptr;
            event.Menu->setAccessibleName(reader ? reader->text(QAccessible::Name) : QString());
        }
        break;
    default:
        break;
    }
}

} // namespace

void InstallControlReaders()
{
    static const bool installed = [] {
        QAccessible::installFactory(&ControlReaderFactory);
        QObject::connect(&TControlEvents::Channel(), &TControlEvents::Told, &ControlTold);
        return true;
    }();
    Q_UNUSED(installed);
}
