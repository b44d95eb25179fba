#pragma once

#include <QLocale>

class QCoreApplication;

namespace tassula {

// Installs Qt's own catalogue for the locale, so that the standard buttons
// read "Kyllä", "Ei" and "OK" on a Finnish desktop; returns whether one was
// found. English needs none.
bool InstallQtTranslations(QCoreApplication& application, const QLocale& locale);

}  // namespace tassula
