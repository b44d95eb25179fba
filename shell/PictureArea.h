#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace tassula {

// Shows one picture scaled to fill the whole area, without a frame. The
// scaled copy is made for the screen's device pixels and only when the
// picture or the density changes, so painting stays cheap and sharp.
class PictureArea final : public QWidget {
    Q_OBJECT

public:
    explicit PictureArea(QWidget* parent);

    void SetPicture(QImage picture);
    // The area in the screen's device pixels: all the detail it can show.
    [[nodiscard]] QSize DevicePixelSize() const;
    [[nodiscard]] const QImage& Picture() const noexcept { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QPixmap scaled_;
};

}  // namespace tassula
