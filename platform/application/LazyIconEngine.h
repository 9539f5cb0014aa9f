#pragma once

// A window icon kept as file names: a picture is read only when a window asks
// for it, and then only once. Offscreen nothing asks; xcb asks for each size
// twice for _NET_WM_ICON. (QIcon reads every file as it is added.)

#include <QIconEngine>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <utility>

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
        QImage image = Picture(chosen);
        if (chosen != side)
            image = image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return QPixmap::fromImage(std::move(image));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    QImage Picture(int size)
    {
        if (const auto read = FRead.constFind(size); read != FRead.cend())
            return *read;
        const QString path = FFile.arg(size);
        // In the format its name gives: left to find out, Qt loads every
        // image-format plugin installed to ask it about the file.
        QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        FRead.insert(size, image);
        return image;
    }

    QString FFile;
    QList<int> FSizes;
    QHash<int, QImage> FRead;
};
