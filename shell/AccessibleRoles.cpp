/*
 * Qt asks the installed factory for each object's accessible interface by class name. The factory
 * makes the picture area an image whose description is its name, the announcer a notification, and
 * the main window a window. InstallAccessibleRoles installs the factory only once.
 */
#include "AccessibleRoles.h"

#include <QAccessibleWidget>

#include "Announcer.h"
#include "Form1.h"
#include "PictureArea.h"

namespace tassula {
namespace {

class AccessiblePicture final : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit AccessiblePicture(PictureArea* area) : QAccessibleWidget(area, QAccessible::Graphic) {}

    // Answering the image-interface query with this object exposes the picture's size, position
    // and description; every other kind is left to the base class.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ImageInterface) {
            return static_cast<QAccessibleImageInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    [[nodiscard]] QString imageDescription() const override { return text(QAccessible::Name); }
    [[nodiscard]] QSize imageSize() const override { return widget()->size(); }
    [[nodiscard]] QPoint imagePosition() const override { return rect().topLeft(); }
};

// The announcer learns when a screen reader reads its news.
class AccessibleAnnouncer final : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification), announcer_(announcer) {}

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            // Each request for the name counts as a read, so that WaitUntilRead restarts its quiet
            // interval.
            announcer_->NoteRead();
        }
        return QAccessibleWidget::text(kind);
    }

private:
    Announcer* announcer_;
};

QAccessibleInterface* Accessible(const QString& className, QObject* object) {
    if (className == QLatin1String(PictureArea::staticMetaObject.className())) {
        return new AccessiblePicture(qobject_cast<PictureArea*>(object));
    }
    if (className == QLatin1String(Announcer::staticMetaObject.className())) {
        return new AccessibleAnnouncer(qobject_cast<Announcer*>(object));
    }
    if (className == QLatin1String(Form1::staticMetaObject.className())) {
        return new QAccessibleWidget(qobject_cast<QWidget*>(object), QAccessible::Window);
    }
    // Returning nullptr leaves any other class to Qt's own interfaces.
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    // The static's initialiser runs once, so a second call installs nothing.
    static const bool installed = [] {
        QAccessible::installFactory(Accessible);
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace tassula
