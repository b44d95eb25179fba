#include "PictureArea.h"

#include <QPainter>
#include <utility>

namespace tassula {

PictureArea::PictureArea(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void PictureArea::SetPicture(QImage picture) {
    picture_ = std::move(picture);
    scaled_ = QPixmap();
    update();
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
