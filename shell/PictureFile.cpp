/*
 * Checks a picture file before decoding it: whether it exists, whether it is a regular file, its
 * size on disk, then opening and reading it. Each failure returns Refused with a reason, and only
 * bytes that pass every check reach DecodeJpeg.
 */
#include "PictureFile.h"

#include <QFile>
#include <QFileInfo>

namespace tassula {
DecodedPicture ReadPicture(const QString& fileName, QSize atLeast) {
    const QFileInfo info(fileName);
    if (!info.exists()) {
        return Refused(QStringLiteral("tiedostoa ei löydy"));
    }
    if (!info.isFile()) {
        return Refused(
            QStringLiteral("se ei ole tavallinen tiedosto vaan esimerkiksi kansio, laite tai putki"));
    }
    if (info.size() > MaxFileBytes) {
        return Refused(QStringLiteral("tiedosto on liian suuri (%1 tavua)").arg(info.size()));
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return Refused(QStringLiteral("tiedostoa ei voi lukea (%1)").arg(file.errorString()));
    }
    // Reading one byte past the bound catches a file that grew after the size check: reading
    // MaxFileBytes plus one byte means the file is too large.
    const QByteArray content = file.read(MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        return Refused(QStringLiteral("tiedostoa ei voi lukea (%1)").arg(file.errorString()));
    }
    if (content.size() > MaxFileBytes) {
        return Refused(QStringLiteral("tiedosto on liian suuri"));
    }
    return DecodeJpeg(content, atLeast);
}

}  // namespace tassula
