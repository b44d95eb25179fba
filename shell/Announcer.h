#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace tassula {

// Tells a screen reader what the game changes on screen while no box is
// open: a new picture and a new caption of the button. A screen reader
// speaks the changes of the control with the focus only, and nothing has the
// focus then; but it speaks a notification as soon as one appears. The
// announcer is such a notification, of no size, so no sighted player sees it.
//
// What changes in one step of the game is said once the step is over, in one
// notification, picture first: a picture that the same step replaces is never
// on screen and is not said. A box that opens next takes the news instead,
// to be read with its text.
//
// A screen reader brailles a notification from the labels in it, never its
// name: the news is the text of a label inside, and the notification has no
// name, lest the label be taken for a repeat of it.
class Announcer final : public QWidget {
    Q_OBJECT

public:
    // How long the screen reader may leave the news unread, and then be
    // reading it, before the program ends anyway.
    struct Patience {
        std::chrono::milliseconds quietAfterReading;
        std::chrono::milliseconds atMost;
    };
    static constexpr Patience EndPatience{std::chrono::seconds(1), std::chrono::seconds(10)};

    explicit Announcer(QWidget* parent);

    void AnnouncePicture(const QString& description);
    void AnnounceCaption(const QString& caption);
    // Says at once what is pending, so that it comes before what opens next.
    void Flush();
    // What is pending, to be said by what opens next; then nothing is.
    [[nodiscard]] QString TakeNews();

    // Before the program ends: a screen reader takes the news from the
    // program itself, and one that has fallen behind on a busy machine
    // would find the program gone and say nothing. So, while one runs, this
    // waits until it has read the last news and then left it for a moment,
    // or for the patience's longest.
    void WaitUntilRead(bool screenReaderRunning, Patience patience = EndPatience);
    // A screen reader asks for the news; called by its accessible interface.
    void NoteRead();

signals:
    void Read();

private:
    QLabel* message_;
    QString picture_;
    QString caption_;
    QTimer endOfStep_;
    bool readSinceShown_ = false;
    QElapsedTimer sinceRead_;
};

}  // namespace tassula
