#include <QApplication>
#include <QLocale>

#include "Form1.h"
#include "ProgramEnd.h"
#include "Translations.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tassula"));
    QApplication::setApplicationVersion(QStringLiteral(TASSULA_VERSION));
    tassula::InstallQtTranslations(application, QLocale::system());

    tassula::ProcessEnd end;
    tassula::Form1 window(end);
    window.show();
    return QApplication::exec();
}
