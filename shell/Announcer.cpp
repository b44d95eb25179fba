#include "Announcer.h"

#include <QEventLoop>
#include <QStringList>

namespace tassula {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    endOfStep_.setSingleShot(true);
    endOfStep_.setInterval(0);
    connect(&endOfStep_, &QTimer::timeout, this, &Announcer::Flush);
}

void Announcer::AnnouncePicture(const QString& description) {
    picture_ = description;
    endOfStep_.start();
}

void Announcer::AnnounceCaption(const QString& caption) {
    caption_ = caption;
    endOfStep_.start();
}

void Announcer::Flush() {
    endOfStep_.stop();
    QStringList news{picture_, caption_};
    news.removeAll(QString());
    picture_.clear();
    caption_.clear();
    if (news.isEmpty()) {
        return;
    }
    // A notification is spoken when it appears, so each piece of news hides
    // the last and appears anew.
    hide();
    setAccessibleName(news.join(QLatin1Char(' ')));
    show();
    readSinceShown_ = false;
}

void Announcer::NoteRead() {
    readSinceShown_ = true;
    sinceRead_.start();
}

void Announcer::WaitUntilRead(bool screenReaderRunning, Patience patience) {
    Flush();
    if (!screenReaderRunning || !isVisible()) {
        return;
    }
    QElapsedTimer waited;
    waited.start();
    // A screen reader's questions arrive as events, answered while this waits.
    QEventLoop loop;
    QTimer look;
    constexpr std::chrono::milliseconds LookEvery{50};
    look.setInterval(LookEvery);
    connect(&look, &QTimer::timeout, &loop, [&] {
        const bool read = readSinceShown_ && sinceRead_.elapsed() >= patience.quietAfterReading.count();
        if (read || waited.elapsed() >= patience.atMost.count()) {
            loop.quit();
        }
    });
    look.start();
    loop.exec();
}

}  // namespace tassula
