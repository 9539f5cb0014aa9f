// The text floor of the start-up benchmark: the bare window with two labels,
// one in each face of the console's font (Arial bold and regular, which
// fontconfig maps to Liberation Sans), where the window shows them. It is the
// least any Qt window that shows the console's text can cost.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "TFont.h"

#include "LayoutInQt.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

// A font of the layout as the console's controls make it.
QFont Font(const WindowLayout::TFontStyle& style)
{
    return TFont { WindowLayout::ToText(style.Family), style.PixelSize, style.Bold }.ToQFont();
}

// A caption of a panel, on the window.
void Place(QLabel& label, const WindowLayout::TPlacedRow& panel, const WindowLayout::TCaptionRow& caption)
{
    label.setText(WindowLayout::ToText(caption.Text));
    label.move(panel.Bounds.Left + caption.Left, panel.Bounds.Top + caption.Top);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Strevona"));
    window.setGeometry(WindowLayout::ToRect(WindowLayout::RestoredBounds));
    window.setFont(Font(WindowLayout::WindowFont));

    QLabel caption(&window);
    Place(caption, WindowLayout::PreviewPanel, WindowLayout::PreviewCaption);
    QLabel heading(&window);
    heading.setFont(Font(WindowLayout::HeadingFont));
    Place(heading, WindowLayout::ControlPanel, WindowLayout::DisplayHeadings[0]);

    QTimer timer;
    timer.start(100ms);
    window.showMaximized();
    return QApplication::exec();
}
