// Linked into a program under test: whenever the program shows a message box,
// prints its title and text on standard output and closes it, so that a test
// reads what the operator would have seen and the program goes on.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {

void ReportMessageBoxes()
{
    auto* watch = new QTimer(QCoreApplication::instance());
    QObject::connect(watch, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        std::printf("shown: %s: %s\n", qUtf8Printable(box->windowTitle()), qUtf8Printable(box->text()));
        std::fflush(stdout);
        box->done(QMessageBox::Ok);
    });
    watch->start(20);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(ReportMessageBoxes)
