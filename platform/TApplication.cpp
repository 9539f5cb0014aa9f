#include "TApplication.h"

#include "DisplayStart.h"
#include "Exception.h"
#include "TForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>
#include <utility>

TApplication* Application = nullptr;

TApplication::TApplication()
{
    Application = this;
}

TApplication::~TApplication()
{
    FMainForm.reset();
    FApp.reset();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize(const char* programPath)
{
    FTitle = QFileInfo(QString::fromLocal8Bit(programPath ? programPath : "")).completeBaseName();
    if (QApplication::instance()) // a test may have started the toolkit already
        return;
    // Only the program's name reaches the toolkit: the command line is ignored.
    FArgv0 = QFile::encodeName(FTitle);
    FArgv[0] = FArgv0.data();
    // Without a display the process ends here with one line on stderr.
    const TDisplayStart displayStart(FTitle, QString::fromLocal8Bit(programPath ? programPath : ""));
    FApp = std::make_unique<QApplication>(FArgc, FArgv);
}

namespace {

// A window icon kept as file names: a picture is read only when a window asks
// for it. Offscreen nothing asks; xcb reads each size once for _NET_WM_ICON.
// (QIcon reads every file as it is added, loading each image-format plugin
// to ask it about the file.)
class TLazyIconEngine final : public QIconEngine {
public:
    TLazyIconEngine(const QString& file, std::initializer_list<int> sizes)
        : FFile(file)
        , FSizes(sizes)
    {
    }

    QIconEngine* clone() const override { return new TLazyIconEngine(*this); }
    bool isNull() override { return FSizes.isEmpty(); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int size : FSizes)
            sizes.append(QSize(size, size));
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        if (FSizes.isEmpty() || size.isEmpty())
            return {};
        // The smallest picture at least as big as asked, else the biggest.
        const int side = std::min(size.width(), size.height());
        int chosen = FSizes.front();
        for (const int candidate : FSizes)
            if ((chosen < side && candidate > chosen) || (candidate >= side && candidate < chosen))
                chosen = candidate;
        QImage image(FFile.arg(chosen));
        if (chosen != side)
            image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(std::move(image));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    QString FFile;
    QList<int> FSizes;
};

} // namespace

void TApplication::SetDesktopEntry(
    const QString& name, const QString& iconFile, std::initializer_list<int> iconSizes)
{
    QGuiApplication::setDesktopFileName(name);
    QApplication::setWindowIcon(QIcon(new TLazyIconEngine(iconFile, iconSizes)));
}

int TApplication::Run()
{
    if (!FMainForm)
        return 0;
    FMainForm->showMaximized();
    return QApplication::exec();
}

void TApplication::ShowException(const std::exception& error)
{
    const QString message = QString::fromUtf8(error.what());
    if (OnException) {
        OnException(message);
        return;
    }
    if (!QApplication::instance()) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(FTitle), qUtf8Printable(message));
        return;
    }
    QMessageBox::critical(nullptr, FTitle, message);
}

void ShowHandlerException(const std::exception& error)
{
    if (Application)
        Application->ShowException(error);
    else
        std::fprintf(stderr, "%s\n", error.what());
}

void ShowUnknownHandlerException()
{
    ShowHandlerException(Exception("An unknown error occurred."));
}
