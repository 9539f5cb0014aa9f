/*
 * Gives Qt the accessibility reader for an object, chosen by class name. InstallControlReaders
 * registers ControlReaderFactory, which tries the ReaderKinds table, then MenuInterface, and last
 * the plain QWidget case for a form's client area. A null answer leaves the object to Qt's further
 * lookup.
 */
#include "ControlReaders.h"

#include "ImageReader.h"
#include "LabelReader.h"
#include "MemoReader.h"
#include "MenuReader.h"
#include "PanelReader.h"
#include "SpeedButtonReader.h"
#include "TForm.h"

#include <iterator>

namespace {

// Null when the object is not a Widget, so a reader is never built on a wrong type.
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
    { "TForm", &MakeReader<TForm, TReaderContainer> },
};

bool IsClientArea(const QWidget& widget)
{
    // The client area sits in the window's viewport.
    const QWidget* viewport = widget.parentWidget();
    const auto* form = viewport ? qobject_cast<const TForm*>(viewport->parentWidget()) : nullptr;
    // The comparison rules out other children of the same viewport.
    return form && form->ClientArea() == &widget;
}

QAccessibleInterface* ControlReaderFactory(const QString& className, QObject* object)
{
    for (const TReaderKind& kind : ReaderKinds)
        if (className == QLatin1String(kind.ClassName))
            return kind.Make(object);
    if (QAccessibleInterface* menu = MenuInterface(className, object))
        return menu;
    // Many widgets share this base class name, so only a client area is answered here; any other
    // widget gets null.
    if (className == QLatin1String("QWidget"))
        if (auto* widget = qobject_cast<QWidget*>(object); widget && IsClientArea(*widget))
            return new TReaderContainer(widget);
    return nullptr;
}

} // namespace

void InstallControlReaders()
{
    // A static local is initialised once, so repeated calls register the factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(&ControlReaderFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
