// The bare floor of the start-up benchmark: a plain Qt window of the
// console's size, opened maximised, with a 100 ms timer that does nothing.
// Whatever any Qt window costs to start, show and keep open, this costs too.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "LayoutInQt.h"

#include <chrono>

using namespace std::chrono_literals;

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Strevona"));
    window.setGeometry(WindowLayout::ToRect(WindowLayout::RestoredBounds));
    QTimer timer;
    timer.start(100ms);
    window.showMaximized();
    return QApplication::exec();
}
