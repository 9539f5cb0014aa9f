#include "Graphics.h"

#include <mutex>
#include <unordered_map>

#include <QFile>
#include <QFileInfo>
#include <QResource>

// Pictures by path. The cache holds them weakly: the window that shows a
// picture owns it, and a picture nobody holds any more is freed rather than
// kept for the life of the process.

namespace {

// Far beyond the largest picture a reader accepts, small enough to read whole.
constexpr qint64 MaxFileSize = 256 * 1024 * 1024;

QByteArray ReadPictureFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw EPictureError(path, QStringLiteral("the file does not exist"));
    if (!file.open(QIODevice::ReadOnly))
        throw EPictureError(path, QStringLiteral("the file cannot be opened (%1)").arg(file.errorString()));
    if (file.size() > MaxFileSize)
        throw EPictureError(path, QStringLiteral("the file is too large (%1 bytes)").arg(file.size()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EPictureError(path, QStringLiteral("the file cannot be read (%1)").arg(file.errorString()));
    return bytes;
}

// A picture carried inside the program and stored as it is (the console's
// own are) is read where it lies, in the program's read-only data, rather
// than copied out first.
QByteArray PictureBytes(const QString& path)
{
    if (path.startsWith(QLatin1Char(':'))) {
        const QResource resource(path);
        // A folder has no data.
        if (resource.isValid() && resource.data()
            && resource.compressionAlgorithm() == QResource::NoCompression && resource.size() <= MaxFileSize)
            return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    }
    return ReadPictureFile(path);
}

std::shared_ptr<const TGraphic> DecodePicture(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("bmp"))
        return TBitmap::FromBytes(PictureBytes(path), path);
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return TJPEGImage::FromBytes(PictureBytes(path), path);
    throw EPictureError(
        path, QStringLiteral("unknown kind of picture (the name should end in .bmp or .jpg)"));
}

} // namespace

std::shared_ptr<const TGraphic> LoadPicture(const QString& path)
{
    static std::mutex guard;
    static std::unordered_map<QString, std::weak_ptr<const TGraphic>> loaded;

    const std::lock_guard lock(guard);
    if (const auto found = loaded.find(path); found != loaded.end()) {
        if (auto picture = found->second.lock())
            return picture;
    }
    auto picture = DecodePicture(path);
    loaded[path] = picture;
    return picture;
}
