#include "desktop/Accessibility.h"

#include "desktop/ControlPanel.h"
#include "desktop/PlaneWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLatin1String>

namespace graph2d {

namespace {

QAccessibleInterface* RoleOf(const QString& ClassName, QObject* Object) {
    if (!Object->isWidgetType())
        return nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    if (ClassName == QLatin1String(PlaneImage::staticMetaObject.className()))
        role = QAccessible::Graphic;
    else if (ClassName == QLatin1String(PlaneWindow::staticMetaObject.className()) ||
             ClassName == QLatin1String(TControl_Panel::staticMetaObject.className()))
        role = QAccessible::Window;
    if (role == QAccessible::NoRole)
        return nullptr;
    // Owned by Qt's accessibility cache, which deletes it with the widget.
    return new QAccessibleWidget(static_cast<QWidget*>(Object), role);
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
