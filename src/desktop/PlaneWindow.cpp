#include "desktop/PlaneWindow.h"

#include "desktop/ErrorBox.h"
#include "desktop/WindowFont.h"
#include "plot/PlotCommand.h"
#include "raster/PngWriter.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace graph2d {

namespace {

constexpr int kPlaneSize = 500;

QList<QRgb> ColourTableOf(const Bitmap& Picture) {
    QList<QRgb> colours;
    colours.reserve(static_cast<qsizetype>(Picture.ColorTable().size()));
    for (const TRgbQuad& entry : Picture.ColorTable())
        colours.push_back(qRgb(entry.Red, entry.Green, entry.Blue));
    return colours;
}

// An Indexed8 image over the bitmap's own rows, which lie in one block.
QImage ImageOf(const Bitmap& Picture) {
    QImage image(Picture.ScanLine(0), Picture.Width(), Picture.Height(), Picture.Width(),
                 QImage::Format_Indexed8);
    image.setColorTable(ColourTableOf(Picture));
    return image;
}

} // namespace

PlaneImage::PlaneImage(const Bitmap& Picture, QWidget* Parent)
    : QWidget(Parent), picture_(Picture) {
    // Every pixel is painted below, so Qt need not clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlaneImage::paintEvent(QPaintEvent* /*Event*/) {
    QPainter painter(this);
    if (picture_.Width() <= 0 || picture_.Height() <= 0) {
        painter.fillRect(rect(), Qt::white);
        return;
    }

    // A whole number of device pixels per bitmap pixel: the largest that the
    // painter's logical-to-device scale allows, at least one. Without
    // SmoothPixmapTransform the scaling repeats pixels instead of blending them.
    const qreal ratio = painter.deviceTransform().m11();
    const int factor = std::max(1, static_cast<int>(std::floor(ratio + 1e-6)));
    const qreal scale = factor / ratio;
    const QRectF target(0, 0, picture_.Width() * scale, picture_.Height() * scale);

    // What the picture leaves uncovered is white, as the window is. Filled
    // first, as the picture's edge may end inside a logical pixel.
    const QRect covered(0, 0, static_cast<int>(target.width()), static_cast<int>(target.height()));
    for (const QRect& uncovered : QRegion(rect()).subtracted(QRegion(covered)))
        painter.fillRect(uncovered, Qt::white);

    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, ImageOf(picture_));
}

PlaneWindow::PlaneWindow() {
    setWindowTitle(QStringLiteral("2D Graphic Plane"));
    setFont(SansSerifFont(kWindowFontPixels));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    Panel1.setObjectName(QStringLiteral("Panel1"));
    Image1.setObjectName(QStringLiteral("Image1"));
    Panel1.setGeometry(0, 0, kPlaneSize, kPlaneSize);
    Image1.setGeometry(0, 0, kPlaneSize, kPlaneSize);
    resize(kPlaneSize, kPlaneSize);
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
    Image1.setContextMenuPolicy(Qt::ActionsContextMenu);
    AskSavePath = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save Picture As"),
                                            QStringLiteral("plot.png"),
                                            QStringLiteral("PNG pictures (*.png)"));
    };
    ShowErrorBox = [this](const QString& Caption, const QString& Text) {
        ExecErrorBox(Caption, Text, this);
    };

    // The plane draws without any toolkit; these hooks show its results.
    Plane.Image1.OnRepaint = [this] { Image1.update(); };
    Plane.OnShow = [this] { show(); };

    // Stored as visible: shown as soon as it is built.
    show();
}

PlaneWindow::~PlaneWindow() {
    // The hooks reach widgets that are destroyed before the plane state.
    Plane.Image1.OnRepaint = nullptr;
    Plane.OnShow = nullptr;
}

void PlaneWindow::SavePicture() {
    const QString path = AskSavePath();
    if (path.isEmpty())
        return;
    try {
        WritePng(Plane.Image1.Picture, QFile::encodeName(path).toStdString());
    } catch (const PngWriteError& fault) {
        ShowErrorBox(QString::fromLatin1(kApplicationTitle), QString::fromStdString(fault.what()));
    }
}

void PlaneWindow::CopyPicture() {
    const Bitmap& picture = Plane.Image1.Picture;
    if (picture.Width() <= 0 || picture.Height() <= 0)
        return;
    // A copy of its own: the clipboard outlives the bitmap's present pixels.
    QGuiApplication::clipboard()->setImage(ImageOf(picture).copy());
}

void PlaneWindow::closeEvent(QCloseEvent* Event) {
    Event->accept();
    QCoreApplication::exit(0);
}

} // namespace graph2d
