#pragma once
// The program's error box: the error icon, a caption, a text and one OK
// button, wide enough that a window manager shows the whole caption beside
// its title-bar buttons.

#include <QMessageBox>
#include <QString>

#include <memory>

class QWidget;

namespace graph2d {

// The least width in pixels of a box captioned `caption`: the caption in a
// title-bar face, with room for a window icon and three title-bar buttons.
int ErrorBoxLeastWidth(const QString& caption);

// The box, not yet shown, application-modal, over `parent` (may be null).
std::unique_ptr<QMessageBox> MakeErrorBox(const QString& caption, const QString& text,
                                          QWidget* parent);

// Shows the box and returns when it is closed.
void ExecErrorBox(const QString& caption, const QString& text, QWidget* parent);

} // namespace graph2d
