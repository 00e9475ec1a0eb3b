/*
 * Fills a text browser with the Markdown help text and gives it a starting size.
 */
#include "desktop/HelpWindow.h"

#include "desktop/HelpText.h"
#include "desktop/WindowFont.h"

#include <QAction>
#include <QKeySequence>

namespace graph2d {

namespace {

constexpr int kHelpFontPixels = 13;

} // namespace

const char* HelpMarkdown() {
    return kHelpMarkdown;
}

HelpWindow::HelpWindow() {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("graph2d help"));
    setFont(WindowFont(kHelpFontPixels));
    setOpenExternalLinks(false);
    setMarkdown(QString::fromUtf8(kHelpMarkdown));
    resize(640, 600);

    auto* close = new QAction(this); // owned by the window
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(close, &QAction::triggered, this, &QWidget::close);
    // Being the window's child is not enough: the shortcut works only once the action is added to
    // a widget.
    addAction(close);
}

} // namespace graph2d
