/*
 * Gives Qt's accessibility layer roles for the picture and the two windows. InstallAccessibleRoles
 * registers RoleOf as a factory, which Qt calls with a class name and an object when it needs an
 * interface.
 */
#include "desktop/Accessibility.h"

#include "desktop/ControlPanel.h"
#include "desktop/PlaneWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1String>

namespace graph2d {

namespace {

QAccessibleInterface* RoleOf(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    if (className == QLatin1String(PlaneImage::staticMetaObject.className()))
        role = QAccessible::Graphic;
    else if (className == QLatin1String(PlaneWindow::staticMetaObject.className()) ||
             className == QLatin1String(TControl_Panel::staticMetaObject.className()))
        role = QAccessible::Window;
    // Null declines the object, so Qt goes on to its other factories and standard widgets keep
    // their usual roles.
    if (role == QAccessible::NoRole)
        return nullptr;
    // Owned by Qt's accessibility cache, which deletes it with the widget.
    return new QAccessibleWidget(widget, role);
}

} // namespace

void InstallAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(RoleOf);
        return true;
    }();
    (void)installed;
}

} // namespace graph2d
