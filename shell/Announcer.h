#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

namespace tassula {

// Tells a screen reader what the game changes on screen while no box is
// open: a new picture and a new caption of the button. A screen reader
// speaks the changes of the control with the focus only, and nothing has the
// focus then; but it speaks a notification as soon as one appears. The
// announcer is such a notification, of no size, so no sighted player sees it.
//
// What changes in one step of the game is said once the step is over, in one
// notification, picture first: a picture that the same step replaces is never
// on screen and is not said. A box that opens next waits for the news.
class Announcer final : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void AnnouncePicture(const QString& description);
    void AnnounceCaption(const QString& caption);
    // Says at once what is pending, so that it comes before what opens next.
    void Flush();

private:
    QString picture_;
    QString caption_;
    QTimer endOfStep_;
};

}  // namespace tassula
