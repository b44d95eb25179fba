// The yardsticks for start-up and memory, built like the game:
//   tassula_baseline            a bare Qt Widgets window with one button
//   tassula_baseline PICTURE    the same window doing the least a game does:
//                               one message box, then one picture, decoded
//                               and scaled to the picture area, on show;
//                               each the plain Qt way
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.setFixedSize(504, 448);
    QPushButton button(QStringLiteral("Aloita peli."), &window);
    button.setGeometry(8, 8, 489, 49);
    QLabel picture(&window);
    picture.setGeometry(8, 64, 488, 376);
    window.show();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 2) {
        QTimer::singleShot(0, &window, [&] {
            QMessageBox::information(&window, QStringLiteral("Baseline"), QStringLiteral("Oikein!"));
            picture.setPixmap(QPixmap::fromImage(QImage(arguments[1]).scaled(picture.size())));
        });
    }
    return QApplication::exec();
}
