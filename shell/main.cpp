#include <QApplication>
#include <QLocale>

#include "Form1.h"
#include "ProcessEnd.h"
#include "Translations.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tassula"));
    QApplication::setApplicationVersion(QStringLiteral(TASSULA_VERSION));
    // Names the desktop entry, so that a dock or task bar shows the running
    // window as the launcher it came from (the Wayland app id).
    QApplication::setDesktopFileName(QStringLiteral(TASSULA_APP_ID));
    tassula::InstallQtTranslations(application, QLocale::system());

    tassula::ProcessEnd end;
    tassula::Form1 window(end);
    end.ReportOver(window);
    window.show();
    return QApplication::exec();
}
