#include "PictureCache.h"

#include <mutex>
#include <unordered_map>

#include <QFile>
#include <QResource>

#include "PictureError.h"
#include "PictureFormat.h"
#include "PictureLimits.h"

// Pictures by path. The cache holds them weakly: the window that shows a
// picture owns it, and a picture nobody holds any more is freed rather than
// kept for the life of the process.

namespace {

QByteArray ReadPictureFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw EPictureError(path, QStringLiteral("the file does not exist"));
    if (!file.open(QIODevice::ReadOnly))
        throw EPictureError(path, QStringLiteral("the file cannot be opened (%1)").arg(file.errorString()));
    if (file.size() > MaxPictureFileBytes)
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
            && resource.compressionAlgorithm() == QResource::NoCompression
            && resource.size() <= MaxPictureFileBytes)
            return QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size());
    }
    return ReadPictureFile(path);
}

std::shared_ptr<const TGraphic> DecodePicture(const QString& path)
{
    const auto format = PictureFormatOf(path);
    if (!format)
        throw EPictureError(
            path, QStringLiteral("unknown kind of picture (the name should end in .bmp or .jpg)"));
    return ReadPicture(*format, PictureBytes(path), path);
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
