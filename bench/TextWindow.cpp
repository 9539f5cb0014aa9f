// The text floor of the start-up benchmark: the bare window with two labels,
// one in each face of the console's font (Arial bold and regular, which
// fontconfig maps to Liberation Sans). It is the least any Qt window that
// shows the console's text can cost.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <chrono>

using namespace std::chrono_literals;

namespace {

QFont ArialFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Strevona"));
    window.setGeometry(215, 167, 783, 588);
    window.setFont(ArialFont(11, true));

    QLabel caption(QStringLiteral("Anteprima"), &window);
    caption.move(516, 244);
    QLabel heading(QStringLiteral("Monitor plasma"), &window);
    heading.setFont(ArialFont(13, false));
    heading.move(619, 609);

    QTimer timer;
    timer.start(100ms);
    window.showMaximized();
    return QApplication::exec();
}
