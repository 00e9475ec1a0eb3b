#include "desktop/PlaneWindow.h"

#include "desktop/Accessibility.h"
#include "desktop/ErrorBox.h"
#include "desktop/PictureScale.h"
#include "desktop/WindowFont.h"
#include "plot/PictureDescription.h"
#include "plot/PlotSession.h"
#include "raster/PngWriter.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QWindow>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace graph2d {

namespace {

QList<QRgb> ColourTableOf(const Bitmap& picture) {
    QList<QRgb> colours;
    colours.reserve(static_cast<qsizetype>(picture.ColorTable().size()));
    for (const TRgbQuad& entry : picture.ColorTable())
        colours.push_back(qRgb(entry.Red, entry.Green, entry.Blue));
    return colours;
}

// An Indexed8 image over the bitmap's own rows, which lie in one block.
QImage ImageOf(const Bitmap& picture) {
    QImage image(picture.ScanLine(0), picture.Width(), picture.Height(), picture.Width(),
                 QImage::Format_Indexed8);
    image.setColorTable(ColourTableOf(picture));
    return image;
}

QRgb ColourOf(const Bitmap& picture, std::uint8_t index) {
    const TRgbQuad& entry = picture.ColorTable()[index];
    return qRgb(entry.Red, entry.Green, entry.Blue);
}

// The palette index of every pixel when all are the same, as in a cleared
// plane; empty otherwise. Compared a row at a time with memcmp, a twelfth of
// the instructions of a loop over the pixels: the first row against itself
// shifted by one pixel, each other row against the first.
std::optional<std::uint8_t> SoleIndex(const Bitmap& picture) {
    const std::uint8_t* first = picture.ScanLine(0);
    const auto width = static_cast<std::size_t>(picture.Width());
    if (std::memcmp(first, first + 1, width - 1) != 0)
        return std::nullopt;
    for (int row = 1; row < picture.Height(); ++row)
        if (std::memcmp(picture.ScanLine(row), first, width) != 0)
            return std::nullopt;
    return first[0];
}

// The bitmap in 32 bits into `image`, row by row through its colour table: a
// quarter of a millisecond for 500 x 500, on this thread (Qt's own conversion
// of so large an image would start a pool of worker threads). `image` keeps its
// memory from one Draw to the next.
void CopyRgb32(const Bitmap& picture, QImage& image) {
    if (image.width() != picture.Width() || image.height() != picture.Height())
        image = QImage(picture.Width(), picture.Height(), QImage::Format_RGB32);
    std::array<QRgb, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = ColourOf(picture, static_cast<std::uint8_t>(i));
    for (int row = 0; row < picture.Height(); ++row) {
        const std::uint8_t* from = picture.ScanLine(row);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < picture.Width(); ++column)
            to[column] = colours[from[column]];
    }
}

} // namespace

PlaneImage::PlaneImage(const Bitmap& picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
    InstallAccessibleRoles();
    // Every pixel is painted below, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void PlaneImage::PictureChanged() {
    stale_ = true;
    update();
}

void PlaneImage::paintEvent(QPaintEvent* /*Event*/) {
    QPainter painter(this);
    if (picture_.Width() <= 0 || picture_.Height() <= 0) {
        painter.fillRect(rect(), Qt::white);
        return;
    }
    if (stale_) {
        // A cleared plane, as at start, is one colour: filled, not copied.
        sole_.reset();
        if (const std::optional<std::uint8_t> index = SoleIndex(picture_))
            sole_ = ColourOf(picture_, *index);
        else
            CopyRgb32(picture_, shown_);
        stale_ = false;
    }

    // A whole number of device pixels per bitmap pixel. Without
    // SmoothPixmapTransform the scaling repeats pixels instead of blending them.
    const qreal ratio = painter.deviceTransform().m11();
    const qreal scale = PixelsPerPicturePixel(ratio) / ratio;
    const QRectF target(0, 0, picture_.Width() * scale, picture_.Height() * scale);

    // What the picture leaves uncovered is white, as the window is: only at a
    // scale whose device size no logical size gives exactly. Filled first, as
    // the picture's edge may end inside a logical pixel.
    const QRect covered(0, 0, static_cast<int>(target.width()), static_cast<int>(target.height()));
    for (const QRect& uncovered : QRegion(rect()).subtracted(QRegion(covered)))
        painter.fillRect(uncovered, Qt::white);

    if (sole_) {
        painter.fillRect(target, QColor::fromRgb(*sole_));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, shown_);
}

void PlaneImage::contextMenuEvent(QContextMenuEvent* event) {
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : mapToGlobal(QPoint(width() / 4, height() / 4));
    QMenu::exec(actions(), at, nullptr, this);
    event->accept();
}

void PlaneImage::keyPressEvent(QKeyEvent* event) {
    // Shift+F10 is the other key for a context menu; the platform turns the
    // Menu key into a context menu event by itself.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), mapToGlobal(QPoint()),
                                  event->modifiers());
        contextMenuEvent(&request);
        return;
    }
    QWidget::keyPressEvent(event);
}

PlaneWindow::PlaneWindow() {
    setWindowTitle(QStringLiteral("2D Graphic Plane"));
    setFont(WindowFont(kWindowFontPixels));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Panel1.setObjectName(QStringLiteral("Panel1"));
    Image1.setObjectName(QStringLiteral("Image1"));
    Image1.setAccessibleName(QString::fromLatin1(kPictureName));
    Image1.setAccessibleDescription(QString::fromLatin1(kEmptyPictureDescription));
    FitToScreen();
    move(311, 91);

    SavePictureAction.setText(QStringLiteral("Save Picture As\u2026"));
    SavePictureAction.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    CopyPictureAction.setText(QStringLiteral("Copy Picture"));
    CopyPictureAction.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(&SavePictureAction, &QAction::triggered, this, &PlaneWindow::SavePicture);
    connect(&CopyPictureAction, &QAction::triggered, this, &PlaneWindow::CopyPicture);
    // The window holds the shortcuts; the picture shows the actions as its menu.
    for (QAction* action : {&SavePictureAction, &CopyPictureAction}) {
        addAction(action);
        Image1.addAction(action);
    }
    AskSavePath = [this] {
        QFileDialog dialog(this, QStringLiteral("Save Picture As"), QString(),
                           QStringLiteral("PNG pictures (*.png)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("png"));
        dialog.selectFile(QStringLiteral("plot.png"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    };
    ShowErrorBox = [this](const QString& caption, const QString& text) {
        ExecErrorBox(caption, text, this);
    };

    // The plane draws without any toolkit; these hooks show its results.
    Plane.Image1.OnRepaint = [this] { Image1.PictureChanged(); };
    Plane.OnShow = [this] { show(); };

    // Stored as visible: shown as soon as it is built.
    show();
    // A screen of another scale factor needs another size.
    if (QWindow* handle = windowHandle())
        connect(handle, &QWindow::screenChanged, this, &PlaneWindow::FitToScreen);
}

PlaneWindow::~PlaneWindow() {
    // The hooks reach widgets that are destroyed before the plane state.
    Plane.Image1.OnRepaint = nullptr;
    Plane.OnShow = nullptr;
}

void PlaneWindow::FitToScreen() {
    const qreal ratio = devicePixelRatioF();
    const int side = LogicalLength(kPlaneSize * PixelsPerPicturePixel(ratio), ratio);
    Panel1.setGeometry(0, 0, side, side);
    Image1.setGeometry(0, 0, side, side);
    setFixedSize(side, side);
}

void PlaneWindow::SavePicture() const {
    const QString path = AskSavePath();
    if (path.isEmpty())
        return;
    try {
        WritePng(Plane.Image1.Picture, QFile::encodeName(path).toStdString());
    } catch (const PngWriteError& fault) {
        ShowErrorBox(QString::fromLatin1(kApplicationTitle), QString::fromStdString(fault.what()));
    }
}

void PlaneWindow::CopyPicture() const {
    const Bitmap& picture = Plane.Image1.Picture;
    if (picture.Width() <= 0 || picture.Height() <= 0)
        return;
    // A copy of its own: the clipboard outlives the bitmap's present pixels.
    QGuiApplication::clipboard()->setImage(ImageOf(picture).copy());
}

void PlaneWindow::DescribePicture(const QString& description) {
    // Qt sends the change to assistive technologies, which announce it.
    Image1.setAccessibleDescription(description);
}

void PlaneWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::exit(0);
}

} // namespace graph2d
