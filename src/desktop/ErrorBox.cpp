#include "desktop/ErrorBox.h"

#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSizePolicy>
#include <QSpacerItem>

namespace graph2d {

namespace {

// Window managers draw captions in their own face, often a bold one of about
// 13 pixels; a 14-pixel bold sans-serif face is at least as wide. Beside the
// caption a title bar holds a window icon, up to three buttons and padding.
constexpr int kTitlePixels = 14;
constexpr int kTitleBarExtras = 4 * 26 + 24;

} // namespace

int ErrorBoxLeastWidth(const QString& caption) {
    QFont title(QStringLiteral("Sans Serif"));
    title.setStyleHint(QFont::SansSerif);
    title.setPixelSize(kTitlePixels);
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(caption) + kTitleBarExtras;
}

std::unique_ptr<QMessageBox> MakeErrorBox(const QString& caption, const QString& text,
                                          QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                                             parent);
    box->setWindowModality(Qt::ApplicationModal);
    // The box sizes itself to its layout's least size: a strut across the
    // whole layout sets the least width.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        auto strut = std::make_unique<QSpacerItem>(ErrorBoxLeastWidth(caption), 0,
                                                   QSizePolicy::Minimum, QSizePolicy::Fixed);
        grid->addItem(strut.release(), grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

void ExecErrorBox(const QString& caption, const QString& text, QWidget* parent) {
    MakeErrorBox(caption, text, parent)->exec();
}

} // namespace graph2d
