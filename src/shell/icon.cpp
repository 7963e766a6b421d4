#include "shell/icon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <array>

namespace zelvor {

namespace {

// The picture drawn ahead at the sizes windows ask for, so that a title bar decodes 16 x 16
// pixels rather than the whole 256 x 256 picture and scales it down.
struct IconFile {
    int side;
    const char* path;
};
constexpr std::array kIconFiles{IconFile{16, ":/zelvor/zelvor-16.png"}, IconFile{32, ":/zelvor/zelvor-32.png"},
                                IconFile{256, ":/zelvor/zelvor.png"}};

// Read as the PNG it is: left to find the format itself, the reader first loads every image plugin
// the system has, to ask each whether it reads the file.
QPixmap pngFile(const char* path)
{
    QImageReader reader(QString::fromLatin1(path), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The smallest picture at least as large as asked, else the largest.
std::size_t fittingFile(const QSize& size)
{
    const int side = std::max(size.width(), size.height());
    std::size_t file = 0;
    while (file + 1 < kIconFiles.size() && kIconFiles.at(file).side < side)
        ++file;
    return file;
}

// Reads a picture when it is first drawn or asked for, not when a window is given it: a start
// draws the small one once, in the Sales screen's title bar, if at all.
class IconOnFirstUse final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize pixels = rect.size() * painter->device()->devicePixelRatio();
        loaded(pixels).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded(size).pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded(size).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const IconFile& file : kIconFiles)
            sizes << QSize(file.side, file.side);
        return sizes;
    }
    QIconEngine* clone() const override { return new IconOnFirstUse; }
    QString key() const override { return QStringLiteral("IconOnFirstUse"); }
    bool isNull() override { return false; }

private:
    const QIcon& loaded(const QSize& size)
    {
        const std::size_t file = fittingFile(size);
        QIcon& icon = m_icons.at(file);
        if (icon.isNull())
            icon = QIcon(pngFile(kIconFiles.at(file).path));
        return icon;
    }

    std::array<QIcon, kIconFiles.size()> m_icons;
};

} // namespace

QIcon programIcon()
{
    return QIcon(new IconOnFirstUse);
}

} // namespace zelvor
