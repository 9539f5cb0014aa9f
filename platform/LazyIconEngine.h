#pragma once

// A window icon kept as file names: a picture is read only when a window asks
// for it. Offscreen nothing asks; xcb reads each size once for _NET_WM_ICON.
// (QIcon reads every file as it is added, loading each image-format plugin
// to ask it about the file.)

#include <QIconEngine>
#include <QImage>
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
