#pragma once
// The program's error box: the error icon, a caption, a text and one OK
// button, wide enough that a window manager shows the whole caption beside
// its title-bar buttons.

#include <QMessageBox>
#include <QString>

#include <memory>

class QWidget;

namespace graph2d {

// The least width in pixels of a box captioned Caption: the caption in a
// title-bar face, with room for a window icon and three title-bar buttons.
int ErrorBoxLeastWidth(const QString& Caption);

// The box, not yet shown, application-modal, over Parent (may be null).
std::unique_ptr<QMessageBox> MakeErrorBox(const QString& Caption, const QString& Text,
                                          QWidget* Parent);

// Shows the box and returns when it is closed.
void ExecErrorBox(const QString& Caption, const QString& Text, QWidget* Parent);

} // namespace graph2d
