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

void PictureArea::paintEvent(QPaintEvent* /*event*/) {
    if (picture_.isNull()) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize devicePixels = (QSizeF(size()) * ratio).toSize();
    if (scaled_.isNull() || scaled_.size() != devicePixels) {
        scaled_ = QPixmap::fromImage(
            picture_.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        scaled_.setDevicePixelRatio(ratio);
    }
    QPainter(this).drawPixmap(0, 0, scaled_);
}

}  // namespace tassula
