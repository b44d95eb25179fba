#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace tassula {

// Shows one picture scaled to fill the whole area, without a frame. The
// scaled copy is made for the screen's device pixels and only when the
// picture or the density changes, so painting stays cheap and sharp.
//
// The picture is the player's only sign of the score, so a player who cannot
// see it hears it instead: the area is an image to assistive technology,
// named by the picture's description, and announces every new picture.
class PictureArea final : public QWidget {
    Q_OBJECT

public:
    explicit PictureArea(QWidget* parent);

    // An empty description leaves the picture without a name, never with
    // the name of the one before.
    void SetPicture(QImage picture, const QString& description);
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
