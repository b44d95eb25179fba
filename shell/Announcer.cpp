#include "Announcer.h"

#include <QEventLoop>
#include <QStringList>
#include <algorithm>
#include <chrono>

namespace tassula {

Announcer::Announcer(QWidget* parent) : QWidget(parent), message_(new QLabel(this)) {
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

QString Announcer::TakeNews() {
    endOfStep_.stop();
    QStringList news{picture_, caption_};
    news.removeAll(QString());
    picture_.clear();
    caption_.clear();
    return news.join(QLatin1Char(' '));
}

void Announcer::Flush() {
    const QString news = TakeNews();
    if (news.isEmpty()) {
        return;
    }
    // A notification is spoken when it appears, so each piece of news hides
    // the last and appears anew.
    hide();
    message_->setText(news);
    show();
    readSinceShown_ = false;
}

void Announcer::NoteRead() {
    readSinceShown_ = true;
    sinceRead_.start();
    emit Read();
}

void Announcer::WaitUntilRead(bool screenReaderRunning, Patience patience) {
    Flush();
    if (!screenReaderRunning || !isVisible()) {
        return;
    }
    // A screen reader's questions arrive as events, answered while this waits.
    QEventLoop loop;
    // Precise: a coarse timer may fire a little early, and the screen reader
    // is promised its time.
    QTimer longest;
    longest.setTimerType(Qt::PreciseTimer);
    longest.setSingleShot(true);
    connect(&longest, &QTimer::timeout, &loop, &QEventLoop::quit);
    longest.start(patience.atMost);
    // Each read starts the quiet interval anew.
    QTimer quiet;
    quiet.setTimerType(Qt::PreciseTimer);
    quiet.setSingleShot(true);
    connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &Announcer::Read, &quiet, [&] { quiet.start(patience.quietAfterReading); });
    if (readSinceShown_) {
        const auto left = patience.quietAfterReading - std::chrono::milliseconds(sinceRead_.elapsed());
        quiet.start(std::max(left, std::chrono::milliseconds(0)));
    }
    loop.exec();
}

}  // namespace tassula
