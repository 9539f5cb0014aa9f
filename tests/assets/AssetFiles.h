#pragma once

// Reading the committed pictures in tests: the files of assets/, their bytes
// and the little-endian fields of their headers.

#include <cstdint>
#include <set>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include "CameraCatalogue.h"
#include "WindowLayout.h"

inline QString AssetsDir()
{
    return QStringLiteral(STREVONA_ASSETS_DIR);
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline QByteArray ReadAsset(const std::string& name)
{
    return ReadFile(AssetsDir() + QLatin1Char('/') + QString::fromStdString(name));
}

inline std::uint32_t LittleEndian(const QByteArray& bytes, qsizetype offset, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes.at(offset + i));
    return value;
}

inline std::uint32_t BigEndian16(const QByteArray& bytes, qsizetype offset)
{
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes.at(offset))) << 8
        | static_cast<std::uint8_t>(bytes.at(offset + 1));
}

// The icon files that the markers and the legend name.
inline std::set<std::string> CatalogueIconFiles()
{
    std::set<std::string> files;
    for (const TCameraMarker& row : CameraCatalogue())
        files.emplace(row.Icon);
    for (const TLegendEntry& entry : LegendEntries())
        files.emplace(entry.Icon);
    return files;
}

// The application icon's files at the given sizes.
template <typename TSizes> std::set<std::string> ApplicationIconFiles(const TSizes& sizes)
{
    std::set<std::string> files;
    for (const int size : sizes)
        files.insert("strevona-" + std::to_string(size) + ".png");
    return files;
}

// The application icon's files, one per size an icon theme holds.
inline std::set<std::string> ApplicationIconFiles()
{
    return ApplicationIconFiles(WindowLayout::InstalledIconSizes);
}

// The pictures in a folder: its .bmp, .jpg and .png files.
inline std::set<std::string> PictureFiles(const QString& dir)
{
    std::set<std::string> files;
    const QStringList names = QDir(dir).entryList(
        { QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.png") }, QDir::Files);
    for (const QString& name : names)
        files.insert(name.toStdString());
    return files;
}
