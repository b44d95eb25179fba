#include "Announcer.h"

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
}

}  // namespace tassula
