// The yardstick for start-up and memory: a bare Qt Widgets window with one
// push button, built like the game.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.setFixedSize(504, 448);
    QPushButton button(QStringLiteral("Aloita peli."), &window);
    button.setGeometry(8, 8, 489, 49);
    window.show();
    return QApplication::exec();
}
