// assetgen: draws the console's pictures and writes them into a folder.
//
//   assetgen <outdir> [--photo <IMG_1054.JPG>] [--preview-composite <out.png>]
//
// Writes plan.jpg, one cameraNN.bmp per distinct icon of the catalogue and
// the console's own icon strevona-<size>.png at every size an icon theme
// holds (WindowLayout.h); with --photo also preview.jpg. --preview-composite
// draws the window's site area as the operator will see it (plan, every
// marker, number labels, legend and the outlines of the two panels) into a
// PNG, to check by eye that the markers sit on the drawing. The same input
// gives the same bytes every time.

#include <cstdio>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>

#include "BmpWriter.h"
#include "CameraCatalogue.h"
#include "PictureCache.h"
#include "IconDrawing.h"
#include "JpegWriter.h"
#include "LayoutInQt.h"
#include "PlanDrawing.h"
#include "Preview.h"

namespace {

// fonts-liberation2 provides it; fontconfig would silently substitute another
// face, which would change the plan's bytes, so it is checked.
const QString PlanFontFamily = QStringLiteral("Liberation Sans");

struct TIconShape {
    TCameraKind Kind;
    TLensDirection Lens;
    TSize Size;
};

// Every distinct icon file with the look it must have; markers sharing a file
// must agree on it.
std::map<std::string, TIconShape> IconShapes()
{
    std::map<std::string, TIconShape> shapes;
    const auto add = [&](std::string_view file, TIconShape shape) {
        const auto [it, inserted] = shapes.emplace(std::string(file), shape);
        const TIconShape& known = it->second;
        if (!inserted
            && (known.Kind != shape.Kind || known.Lens != shape.Lens || known.Size.Width != shape.Size.Width
                || known.Size.Height != shape.Size.Height))
            throw std::runtime_error("markers sharing " + std::string(file) + " do not look alike");
    };
    for (const TCameraMarker& row : CameraCatalogue())
        add(row.Icon, { row.Kind, row.Lens, row.MarkerSize });
    for (const TLegendEntry& entry : LegendEntries())
        add(entry.Icon, { entry.Kind, entry.Lens, entry.IconSize });
    return shapes;
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The window's font, in the face fontconfig gives for it.
QFont WindowFont()
{
    QFont font(PlanFontFamily);
    font.setPixelSize(WindowLayout::WindowFont.PixelSize);
    font.setBold(WindowLayout::WindowFont.Bold);
    return font;
}

QImage Composite(const QImage& plan, const std::map<std::string, QImage>& icons)
{
    // The laid-out client area, with a margin of bare ground.
    constexpr int Margin = 10;
    QImage window(
        WindowLayout::LayoutRight + Margin, WindowLayout::LayoutBottom + Margin, QImage::Format_RGB32);
    window.fill(WindowLayout::ToColor(WindowLayout::ClientColour));
    QPainter painter(&window);
    painter.drawImage(PlanPlace.Left, PlanPlace.Top, plan);

    // Icons as the window draws them: every pixel but the bottom-left colour.
    const auto drawIcon = [&](std::string_view file, TPlace place) {
        const QImage& icon = icons.at(std::string(file));
        const QRgb transparent = icon.pixel(0, icon.height() - 1);
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (icon.pixel(x, y) != transparent)
                    window.setPixel(place.Left + x, place.Top + y, icon.pixel(x, y));
    };
    for (const TCameraMarker& row : CameraCatalogue())
        drawIcon(row.Icon, row.MarkerPlace);
    for (const TLegendEntry& entry : LegendEntries()) {
        drawIcon(entry.Icon, entry.IconPlace);
        painter.setFont(WindowFont());
        painter.setPen(WindowLayout::ToColor(WindowLayout::WindowFont.Colour));
        painter.drawText(QRect(entry.CaptionPlace.Left, entry.CaptionPlace.Top, 200, 14), Qt::AlignLeft,
            QString::fromUtf8(entry.Caption.data(), static_cast<qsizetype>(entry.Caption.size())));
    }
    painter.setFont(WindowFont());
    for (const TCameraMarker& row : CameraCatalogue()) {
        painter.setPen(WindowLayout::ToColor(WindowLayout::NumberLabelColour(row.LabelColour)));
        painter.drawText(QRect(row.LabelPlace.Left, row.LabelPlace.Top, 14, 14), Qt::AlignLeft,
            QString::number(row.Number));
    }
    painter.setPen(QPen(Qt::blue, 1, Qt::DashLine));
    painter.setBrush(QColor(0, 0, 255, 40));
    painter.drawRect(WindowLayout::ToRect(WindowLayout::ControlPanel.Bounds));
    painter.drawRect(WindowLayout::ToRect(WindowLayout::PreviewPanel.Bounds));
    painter.end();
    return window;
}

int Run(const QStringList& arguments)
{
    QString outDir, photo, composite;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--photo") && i + 1 < arguments.size())
            photo = arguments[++i];
        else if (argument == QLatin1String("--preview-composite") && i + 1 < arguments.size())
            composite = arguments[++i];
        else if (outDir.isEmpty() && !argument.startsWith(QLatin1String("--")))
            outDir = argument;
        else
            throw std::runtime_error("usage: assetgen <outdir> [--photo <IMG_1054.JPG>] "
                                     "[--preview-composite <out.png>]");
    }
    if (outDir.isEmpty())
        throw std::runtime_error(
            "usage: assetgen <outdir> [--photo <IMG_1054.JPG>] [--preview-composite <out.png>]");

    const QFontInfo resolved { QFont(PlanFontFamily) };
    if (resolved.family() != PlanFontFamily)
        throw std::runtime_error("font \"" + PlanFontFamily.toStdString() + "\" is not installed (got \""
            + resolved.family().toStdString() + "\"); install fonts-liberation2");

    const QDir dir(outDir);
    if (!dir.mkpath(QStringLiteral(".")))
        throw std::runtime_error("cannot create " + outDir.toStdString());

    const QImage plan = DrawSitePlan(PlanFontFamily);
    WriteFile(dir.filePath(QStringLiteral("plan.jpg")),
        EncodeJpeg(plan, { .Quality = 92, .Optimized = true, .JfifMinorVersion = 1, .DotsPerInch = 300 }));

    std::map<std::string, QImage> icons;
    for (const auto& [file, shape] : IconShapes()) {
        const QImage icon = DrawIcon(shape.Kind, shape.Lens, shape.Size);
        WriteFile(dir.filePath(QString::fromStdString(file)), EncodeBmp(icon));
        icons.emplace(file, icon);
    }

    for (const int pixels : WindowLayout::InstalledIconSizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!DrawApplicationIcon(pixels).save(&buffer, "PNG"))
            throw std::runtime_error("cannot encode the application icon");
        WriteFile(dir.filePath(QStringLiteral("strevona-%1.png").arg(pixels)), png);
    }

    if (!photo.isEmpty()) {
        // Read as the console reads its pictures; a picture it refuses ends
        // the tool with the reason.
        const QImage photograph = LoadPicture(photo)->Image().convertToFormat(QImage::Format_RGB888);
        WriteFile(dir.filePath(QStringLiteral("preview.jpg")),
            EncodeJpeg(MakePreview(photograph),
                { .Coding = TJpegCoding::jcProgressive,
                    .Quality = 90,
                    .Optimized = true,
                    .JfifMinorVersion = 2,
                    .DotsPerInch = 72 }));
    }

    if (!composite.isEmpty() && !Composite(plan, icons).save(composite, "PNG"))
        throw std::runtime_error("cannot write " + composite.toStdString());
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // The tool needs fonts and a raster painter, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    try {
        return Run(QGuiApplication::arguments());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "assetgen: %s\n", error.what());
        return 1;
    }
}
