#include "PictureArea.h"

#include <QAccessible>
#include <QPainter>
#include <utility>

namespace tassula {

PictureArea::PictureArea(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void PictureArea::SetPicture(QImage picture, const QString& description) {
    picture_ = std::move(picture);
    scaled_ = QPixmap();
    update();
    if (description == accessibleName()) {
        // The same picture again (two wrong answers at the bottom of the
        // score) is news all the same: the player has answered.
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    } else {
        setAccessibleName(description);
    }
}

QSize PictureArea::DevicePixelSize() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

void PictureArea::paintEvent(QPaintEvent* /*event*/) {
    if (picture_.isNull()) {
        return;
    }
    const QSize devicePixels = DevicePixelSize();
    if (scaled_.isNull() || scaled_.size() != devicePixels) {
        scaled_ = QPixmap::fromImage(
            picture_.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        scaled_.setDevicePixelRatio(devicePixelRatioF());
    }
    QPainter(this).drawPixmap(0, 0, scaled_);
}

}  // namespace tassula
