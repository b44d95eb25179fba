/*
 * A Qt Test suite that drives a real, shown Form1 window, each test in a fresh temporary working
 * directory. init makes the folder, switches into it, builds the form around a RecordingEnd and
 * waits for the window to appear; cleanup undoes this in reverse order. Tests write JPEG bytes
 * with Write and pass bare names to ShowPicture. They then check the picture area's image, its
 * painted grab, its accessible name, and what RecordingEnd captured when the call ended in
 * ProgramEnded. The announcer tests hang an event filter on the Announcer to record what a screen
 * reader would read each time it is shown.
 */
#include <sys/stat.h>
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <string>

#include "Announcer.h"
#include "ButtonReading.h"
#include "Form1.h"
#include "JpegDecoder.h"
#include "JpegFlavours.h"
#include "PictureArea.h"
#include "QtText.h"
#include "RecordingEnd.h"
#include "TestPictures.h"

// Registers these types with Qt's meta-type system so data rows can carry them and QFETCH can read
// them back.
Q_DECLARE_METATYPE(tassula::testing::JpegFlavour)
Q_DECLARE_METATYPE(std::string)

namespace tassula::testing {

class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTheDesignBeforeThePress();
    void keepsItsLayoutWhenResized();
    void buttonOperationsChangeOnlyTheButton();
    void showsAPictureFromTheWorkingDirectory();
    void findsANameWithATildeLetter();
    void readsTheFileAfreshAtEveryCall();
    void decodesNoMoreThanTheAreaShows_data();
    void decodesNoMoreThanTheAreaShows();
    void refusesABadFile_data();
    void refusesABadFile();
    void refusesAPngNamedJpeg();
    void showsEveryKindOfJpegWithinTheBounds_data();
    void showsEveryKindOfJpegWithinTheBounds();
    void describesEachPictureToAssistiveTechnology_data();
    void describesEachPictureToAssistiveTechnology();
    void announcesWhatReachesTheScreenBeforeTheNextBox();
    void endsOnceAScreenReaderHasReadTheLastNews_data();
    void endsOnceAScreenReaderHasReadTheLastNews();

private:
    // Builds the path inside the temporary folder and turns it into file-system bytes with
    // QFile::encodeName. This is why names with non-ASCII letters still land on disk under the
    // name ShowPicture later looks up.
    void Write(const QString& name, const FileBytes& content) {
        WriteFile(QFile::encodeName(folder_->filePath(name)).toStdString(), content);
    }

    // Optional, so init can make a new folder for each test and cleanup can destroy it (removing
    // it from disk) only after the form is gone.
    std::optional<QTemporaryDir> folder_;
    // Restored in cleanup before the folder is removed, so the process is never left sitting in a
    // deleted directory.
    QString previousFolder_;
    // Passed to the form at construction; after a ProgramEnded throw, tests read the title and
    // report it recorded.
    RecordingEnd end_;
    // Optional, so each test gets its own window and cleanup can destroy it first.
    std::optional<Form1> form_;
};

void Form1Test::init() {
    folder_.emplace();
    QVERIFY(folder_->isValid());
    previousFolder_ = QDir::currentPath();
    // ShowPicture is given bare names, so the current directory must be the temporary folder
    // before any test writes or shows a file.
    QVERIFY(QDir::setCurrent(folder_->path()));
    form_.emplace(end_);
    form_->show();
    // Grabs, focus checks and accessibility queries below need the window actually on screen, not
    // just asked to show.
    QVERIFY(QTest::qWaitForWindowExposed(&*form_));
}

void Form1Test::cleanup() {
    // The form goes first, while the folder it may have files open in still exists, and before the
    // working directory changes back.
    form_.reset();
    QDir::setCurrent(previousFolder_);
    folder_.reset();
}

void Form1Test::showsTheDesignBeforeThePress() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Tassula"));
    QCOMPARE(form_->size(), QSize(504, 448));
    const QList<QSize> iconSizes = form_->windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(32, 32)));
    QVERIFY(iconSizes.contains(QSize(16, 16)));
    QPushButton* button = form_->Command1();
    QCOMPARE(button->objectName(), QStringLiteral("Command1"));
    QCOMPARE(button->geometry(), QRect(8, 8, 489, 49));
    QCOMPARE(button->text(), QStringLiteral("Aloita peli."));
    QVERIFY(button->isEnabled());
    // Focus reaches the button only after the window is activated through the event loop, so this
    // polls rather than checking once.
    QTRY_VERIFY(button->hasFocus());
    QCOMPARE(button->font().pixelSize(), 23);
    QCOMPARE(button->font().weight(), QFont::Normal);
    QVERIFY(!button->font().italic());
    QVERIFY(!button->font().underline());
    QVERIFY(!button->font().strikeOut());
    // The face the scripts install, so every machine shows the same one.
    QCOMPARE(QFontInfo(button->font()).family(), QStringLiteral("Liberation Sans"));

    PictureArea* picture = form_->Image1();
    QCOMPARE(picture->objectName(), QStringLiteral("Image1"));
    QCOMPARE(picture->geometry(), QRect(8, 64, 488, 376));
    // Before any ShowPicture call, the area holds a null image.
    QVERIFY(picture->Picture().isNull());
    QCOMPARE(picture->focusPolicy(), Qt::NoFocus);

    // To assistive technology: a window named by its title, and an image
    // that has no name until a picture brings one.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&*form_);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Tassula"));
    QAccessibleInterface* image = QAccessible::queryAccessibleInterface(picture);
    QCOMPARE(image->role(), QAccessible::Graphic);
    QVERIFY(image->text(QAccessible::Name).isEmpty());
}

void Form1Test::keepsItsLayoutWhenResized() {
    // A resize, then minimise, restore and maximise in a row; processEvents lets the window system
    // deliver the resulting events before the checks.
    form_->resize(900, 700);
    form_->showMinimized();
    form_->showNormal();
    form_->showMaximized();
    QCoreApplication::processEvents();
    QCOMPARE(form_->Command1()->geometry(), QRect(8, 8, 489, 49));
    QCOMPARE(form_->Image1()->geometry(), QRect(8, 64, 488, 376));
    // Equal minimum and maximum sizes mean the window has a fixed size, which is why the
    // children's geometry cannot change.
    QCOMPARE(form_->minimumSize(), form_->maximumSize());
    // Nothing offers to maximise it, and a maximise forced on it is undone.
    QVERIFY(!form_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(form_->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // The window manager applies a forced maximise asynchronously, and the form undoes it
    // afterwards, so both checks poll.
    QTRY_VERIFY(!form_->isMaximized());
    QTRY_COMPARE(form_->size(), QSize(504, 448));
}

void Form1Test::buttonOperationsChangeOnlyTheButton() {
    const QFont font = form_->Command1()->font();
    // Caption and enabled state are changed together; the checks that follow confirm that font,
    // geometry and window title stay as they were.
    form_->SetButtonCaption("Hetkinen\u2026");
    form_->SetButtonEnabled(false);
    QCOMPARE(form_->Command1()->text(), QStringLiteral("Hetkinen\u2026"));
    QVERIFY(!form_->Command1()->isEnabled());
    QCOMPARE(form_->Command1()->font(), font);
    QCOMPARE(form_->Command1()->geometry(), QRect(8, 8, 489, 49));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Tassula"));

    // A disabled button takes neither clicks nor keys.
    QSignalSpy clicks(form_->Command1(), &QPushButton::clicked);
    QTest::mouseClick(form_->Command1(), Qt::LeftButton);
    QTest::keyClick(form_->Command1(), Qt::Key_Space);
    QTest::keyClick(form_->Command1(), Qt::Key_Return);
    // A click, a Space and a Return all went to the disabled button, and none of them emitted
    // clicked.
    QCOMPARE(clicks.count(), 0);
}

void Form1Test::showsAPictureFromTheWorkingDirectory() {
    // A 40x30 file is smaller than the 488x376 area, so it is decoded at its own size. Red is
    // checked with thresholds because JPEG coding is lossy.
    Write(QStringLiteral("0.jpg"), SolidJpeg(Red, 40, 30));
    form_->ShowPicture("0.jpg");
    const QImage shown = form_->Image1()->Picture();
    QCOMPARE(shown.size(), QSize(40, 30));
    QVERIFY(qRed(shown.pixel(20, 15)) > 200 && qBlue(shown.pixel(20, 15)) < 50);

    // Painted to fill the whole area.
    const QImage screen = form_->Image1()->grab().toImage();
    // grab returns device pixels; dividing by the device pixel ratio gives the logical size to
    // compare with the area's geometry.
    QCOMPARE(screen.size() / screen.devicePixelRatio(), QSize(488, 376));
    QVERIFY(qRed(screen.pixel(2, 2)) > 200);
    // Both a point near the top-left corner and one near the bottom-right corner are red, so the
    // small picture was stretched over the whole area.
    QVERIFY(qRed(screen.pixel(screen.width() - 3, screen.height() - 3)) > 200);
}

void Form1Test::findsANameWithATildeLetter() {
    // CTest runs this binary under LC_ALL=C; the name must still reach the
    // file system as UTF-8.
    Write(QStringLiteral("1õv.jpg"), SolidJpeg(Green));
    form_->ShowPicture("1õv.jpg");
    QVERIFY(!form_->Image1()->Picture().isNull());
}

void Form1Test::readsTheFileAfreshAtEveryCall() {
    Write(QStringLiteral("3vv.jpg"), SolidJpeg(Red));
    form_->ShowPicture("3vv.jpg");
    // The same name is overwritten with different content; a result cached by name would still
    // show red.
    Write(QStringLiteral("3vv.jpg"), SolidJpeg(Blue));
    form_->ShowPicture("3vv.jpg");
    QVERIFY(qBlue(form_->Image1()->Picture().pixel(5, 5)) > 200);
}

void Form1Test::decodesNoMoreThanTheAreaShows_data() {
    // Sizes in units of the area's device pixels, which a dense screen doubles.
    QTest::addColumn<double>("fileScale");
    QTest::addColumn<double>("decodedScale");
    // The decoded size is capped at the area: a file twice the area decodes to the area, and a
    // smaller file keeps its own size. Example: at ratio 1, a 976x752 file decodes to 488x376,
    // while a 244x188 file stays 244x188.
    QTest::newRow("twice the area") << 2.0 << 1.0;
    QTest::newRow("the area itself") << 1.0 << 1.0;
    QTest::newRow("smaller than the area") << 0.5 << 0.5;
}

void Form1Test::decodesNoMoreThanTheAreaShows() {
    QFETCH(double, fileScale);
    QFETCH(double, decodedScale);
    // The area's device-pixel size is its logical 488x376 scaled by the window's ratio and
    // rounded; at ratio 2 it is 976x752.
    const QSize area = form_->Image1()->DevicePixelSize();
    QCOMPARE(area, (QSizeF(488, 376) * form_->devicePixelRatioF()).toSize());
    // The file's size is derived from the device-pixel area, so the rows behave the same on dense
    // and ordinary screens.
    const QSize file = (QSizeF(area) * fileScale).toSize();
    Write(QStringLiteral("2õv.jpg"), SolidJpeg(Blue, file.width(), file.height()));
    form_->ShowPicture("2õv.jpg");
    QCOMPARE(form_->Image1()->Picture().size(), (QSizeF(area) * decodedScale).toSize());

    // Whatever its decoded size, the picture fills the whole area.
    const QImage screen = form_->Image1()->grab().toImage();
    // No division by the ratio here, unlike the earlier test, because area is already in device
    // pixels.
    QCOMPARE(screen.size(), area);
    QVERIFY(qBlue(screen.pixel(1, 1)) > 200);
    QVERIFY(qBlue(screen.pixel(screen.width() - 2, screen.height() - 2)) > 200);
}

void Form1Test::refusesABadFile_data() {
    // Each row pairs a way of spoiling the file with a fragment that the error report must
    // contain.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing"
                             << "ei löydy";
    QTest::newRow("zero bytes") << "empty"
                                << "JPEG";
    QTest::newRow("truncated") << "truncated"
                               << "JPEG";
    QTest::newRow("random bytes") << "random"
                                  << "JPEG";
    QTest::newRow("folder") << "folder"
                            << "tavallinen tiedosto";
    QTest::newRow("fifo") << "fifo"
                          << "tavallinen tiedosto";
    QTest::newRow("bomb 60000") << "bomb60000"
                                << "liian suuri";
    QTest::newRow("bomb 5000") << "bomb5000"
                               << "liian suuri";
    QTest::newRow("a side over the limit") << "wide"
                                           << "liian suuri";
    QTest::newRow("too many scans") << "scans"
                                    << "liian monta pyyhkäisyä";
    QTest::newRow("arithmetic coding") << "arithmetic"
                                       << "aritmeettinen koodaus";
    QTest::newRow("CMYK") << "cmyk"
                          << "CMYK";
}

void Form1Test::refusesABadFile() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    // A good picture is shown first, so the end of the test can check that a refused file leaves
    // it in place.
    Write(QStringLiteral("5õv.jpg"), SolidJpeg(Red));
    form_->ShowPicture("5õv.jpg");
    const QImage before = form_->Image1()->Picture();

    const QString name = QStringLiteral("6vv.jpg");
    const QString path = folder_->filePath(name);
    const FileBytes good = SolidJpeg(Blue, 200, 150);
    if (kind == "empty") {
        Write(name, {});
    } else if (kind == "truncated") {
        Write(name, good.substr(0, good.size() / 2));
    } else if (kind == "random") {
        // Fixed pseudo-noise, identical on every run: byte i is (i*7919 + 13) % 251, so byte 0 is
        // 13 and byte 1 is 7932 % 251 = 151.
        FileBytes noise(4096, '\0');
        for (std::size_t i = 0; i < noise.size(); ++i) {
            noise[i] = static_cast<char>((i * 7919 + 13) % 251);
        }
        Write(name, noise);
    } else if (kind == "folder") {
        // A directory under the picture's name; it expects the same report fragment as the FIFO
        // row below.
        QVERIFY(QDir(folder_->path()).mkdir(name));
    } else if (kind == "fifo") {
        // Creates a named pipe with owner read/write permission; mkfifo returns 0 on success.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "bomb60000") {
        // Files whose headers claim these dimensions; both sizes are expected to be refused as too
        // large.
        Write(name, JpegClaimingSize(60000, 60000));
    } else if (kind == "bomb5000") {
        Write(name, JpegClaimingSize(5000, 5000));
    } else if (kind == "wide") {
        // One pixel wider than MaxPictureSide, so the side limit is checked on its own, with a
        // small height.
        Write(name, EncodeJpeg(Noise(MaxPictureSide + 1, 16), {}));
    } else if (kind == "scans") {
        // Two scans over MaxScans, keeping the even count that ScanBomb requires.
        Write(name, ScanBomb(Flat(256, 256), MaxScans + 2, false));
    } else if (kind == "arithmetic") {
        JpegFlavour arithmetic;
        arithmetic.Arithmetic = true;
        Write(name, EncodeJpeg(Noise(64, 64), arithmetic));
    } else if (kind == "cmyk") {
        JpegFlavour cmyk;
        cmyk.Cmyk = true;
        Write(name, EncodeJpeg(Noise(64, 64), cmyk));
    }

    // The failure must throw ProgramEnded, not return. The recorded report must name the file, the
    // working directory and the reason.
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, form_->ShowPicture("6vv.jpg"));
    const QString report = ToQString(end_.Report());
    QCOMPARE(ToQString(end_.Title()), QStringLiteral("Tassula – virhe"));
    QVERIFY2(report.contains(name), qPrintable(report));
    QVERIFY2(report.contains(QDir::currentPath()), qPrintable(report));
    QVERIFY2(report.contains(reason), qPrintable(report));
    // The refused file must not replace or clear the picture shown before it.
    QCOMPARE(form_->Image1()->Picture(), before);
}

void Form1Test::refusesAPngNamedJpeg() {
    // The pictures are JPEG files; a file of another format under a .jpg
    // name is a mistake to report, not to guess around.
    Write(QStringLiteral("0.jpg"), PngPicture());
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, form_->ShowPicture("0.jpg"));
    QVERIFY(ToQString(end_.Report()).contains(QStringLiteral("JPEG")));
}

void Form1Test::showsEveryKindOfJpegWithinTheBounds_data() {
    QTest::addColumn<JpegFlavour>("flavour");
    QTest::addColumn<int>("side");
    // Starts from a default flavour and applies one change, so each row differs from the baseline
    // in only the stated way.
    const auto flavour = [](auto change) {
        JpegFlavour made;
        change(made);
        return made;
    };
    QTest::newRow("baseline 4:2:0") << JpegFlavour{} << 400;
    QTest::newRow("progressive") << flavour([](JpegFlavour& f) { f.Progressive = true; }) << 400;
    QTest::newRow("restart markers") << flavour([](JpegFlavour& f) { f.RestartRows = 1; }) << 400;
    QTest::newRow("4:4:4") << flavour([](JpegFlavour& f) { f.LumaH = f.LumaV = 1; }) << 400;
    QTest::newRow("4:2:2") << flavour([](JpegFlavour& f) { f.LumaV = 1; }) << 400;
    QTest::newRow("grayscale") << flavour([](JpegFlavour& f) { f.Grayscale = true; }) << 400;
    QTest::newRow("one pixel") << JpegFlavour{} << 1;
    // The largest side allowed, coded progressively and without chroma subsampling, so the limit
    // itself must be accepted.
    QTest::newRow("the largest, progressive 4:4:4") << flavour([](JpegFlavour& f) {
        f.Progressive = true;
        f.LumaH = f.LumaV = 1;
    }) << MaxPictureSide;
}

void Form1Test::showsEveryKindOfJpegWithinTheBounds() {
    QFETCH(JpegFlavour, flavour);
    QFETCH(int, side);
    Write(QStringLiteral("3õv.jpg"), EncodeJpeg(Noise(side, side), flavour));
    form_->ShowPicture("3õv.jpg");
    QVERIFY(!form_->Image1()->Picture().isNull());
}

namespace {

// The description of the picture shown before each case's.
const QString EarlierDescription = QStringLiteral("Aurinkoinen niitty. Jänis syö rauhassa.");

// A small JPEG described by Qt's own writer, as the build describes ours.
FileBytes QtDescribedJpeg(const QString& description) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    // Qt's JPEG writer stores the image's text in the file, so this row tests descriptions in the
    // form Qt writes them.
    image.setText(QStringLiteral("Description"), description);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPG")) {
        // QVERIFY returns void, so it cannot be used in a function that returns a value; an
        // exception reports the failure instead.
        throw std::runtime_error("could not encode a test picture");
    }
    return bytes.toStdString();
}

}  // namespace

void Form1Test::describesEachPictureToAssistiveTechnology_data() {
    QTest::addColumn<FileBytes>("file");
    QTest::addColumn<QString>("name");
    // Each row pairs a file with the accessible name expected after it has been shown.
    QTest::newRow("described by Qt's writer") << QtDescribedJpeg(QStringLiteral("Yö. Ilves torkkuu – zzz…"))
                                              << QStringLiteral("Yö. Ilves torkkuu – zzz…");
    // Runs of whitespace, including a newline, are expected to collapse to single spaces.
    QTest::newRow("a plain comment") << JpegWithComment("Ilves  lep\xC3\xA4\xC3\xA4\n lammella.")
                                     << QStringLiteral("Ilves lepää lammella.");
    // The same text as the picture shown before it, so the name must stay when it is set again to
    // the same value.
    QTest::newRow("the same description again")
        << DescribedJpeg(EarlierDescription.toStdString()) << EarlierDescription;
    // A file with no description must clear the name, not keep the earlier picture's.
    QTest::newRow("no description") << SolidJpeg(Red) << QString();
    // Each of the two invalid bytes becomes one U+FFFD replacement character.
    QTest::newRow("bytes that are not UTF-8")
        << JpegWithComment("Ilves \xFF\xFE") << QStringLiteral("Ilves \uFFFD\uFFFD");
    // A 60000-character comment is cut to MaxDescriptionLength characters.
    QTest::newRow("an overlong comment")
        << JpegWithComment(std::string(60000, 'a')) << QString(MaxDescriptionLength, QLatin1Char('a'));
}

void Form1Test::describesEachPictureToAssistiveTechnology() {
    QFETCH(FileBytes, file);
    QFETCH(QString, name);
    // The interface is taken once, before any picture, so the test also shows that the same object
    // reports each new name.
    QAccessibleInterface* image = QAccessible::queryAccessibleInterface(form_->Image1());
    // A described picture is shown first, so a name left over from it cannot pass for the expected
    // one.
    Write(QStringLiteral("5õv.jpg"), DescribedJpeg(EarlierDescription.toStdString()));
    form_->ShowPicture("5õv.jpg");
    Write(QStringLiteral("4vv.jpg"), file);
    form_->ShowPicture("4vv.jpg");

    QVERIFY(!form_->Image1()->Picture().isNull());
    QCOMPARE(image->text(QAccessible::Name), name);
    // The image interface's description must match the name.
    QCOMPARE(image->imageInterface()->imageDescription(), name);
}

namespace {

// What a screen reader reads of the announcer as it appears: its name, which
// tells the program that the news is being read, then the news, the text of
// the label in it, which it says and brailles.
QString ReadNews(QAccessibleInterface* notification) {
    // The result is thrown away; the call is made because the announcer can react to its name
    // being read.
    static_cast<void>(notification->text(QAccessible::Name));
    QAccessibleInterface* label = notification->child(0);
    // A missing label yields this marker text, which fails the comparison visibly instead of
    // dereferencing null.
    return label != nullptr ? label->text(QAccessible::Name) : QStringLiteral("no label");
}

// The texts of a notification, each time it appears, as a screen reader
// hears of them.
class Appearances final : public QObject {
public:
    // The filter sees every event of the widget it is installed on.
    explicit Appearances(QWidget& widget) { widget.installEventFilter(this); }
    QStringList Texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A Show event happens each time the announcer appears, which is when a screen reader
        // hears of it.
        if (event->type() == QEvent::Show) {
            QAccessibleInterface* object = QAccessible::queryAccessibleInterface(watched);
            Texts << (object->role() == QAccessible::Notification ? ReadNews(object)
                                                                  : QStringLiteral("not a notification"));
        }
        // Returning false lets the event go on to the widget, so watching changes nothing.
        return false;
    }
};

}  // namespace

void Form1Test::announcesWhatReachesTheScreenBeforeTheNextBox() {
    Write(QStringLiteral("1vv.jpg"), DescribedJpeg("Harmaa päivä."));
    Write(QStringLiteral("0.jpg"), DescribedJpeg("Yö."));
    Write(QStringLiteral("1.jpg"), DescribedJpeg("Kevät."));
    // The announcer is a child of the form; the test finds it by type.
    auto* announcer = form_->findChild<Announcer*>();
    QVERIFY(announcer != nullptr);
    Appearances appearances(*announcer);

    // One step: a picture that the next one replaces at once never reaches
    // the screen; the caption comes after the picture, in the same words.
    form_->ShowPicture("1vv.jpg");
    form_->ShowPicture("0.jpg");
    form_->SetButtonCaption("Hetkinen\u2026");
    // Nothing has appeared yet: announcements wait for the event loop, which is what lets the
    // second picture and the caption replace the first picture's news.
    QVERIFY(appearances.Texts.isEmpty());
    // This delivers a single appearance: the surviving picture's description followed by the
    // caption.
    QCoreApplication::processEvents();
    // A caption that does not change is no news; a picture shown again is.
    form_->SetButtonCaption("Hetkinen\u2026");
    form_->ShowPicture("0.jpg");
    QCoreApplication::processEvents();
    // A box that opens next takes the news, even with the event loop turning
    // first to what was waiting before it: its default button is read with it
    // and the box's text.
    QTimer::singleShot(0, [&appearances] {
        QWidget* box = QApplication::activeModalWidget();
        appearances.Texts << QStringLiteral("a box: ") + ButtonReading(*box->focusWidget());
        box->close();
    });
    // This picture's description is expected to reach the player through the notice box's button
    // reading, not as an appearance of its own.
    form_->ShowPicture("1.jpg");
    form_->ShowNotice("Tassula", "Oikein!");
    // So does the report of a picture that cannot be shown.
    form_->ShowPicture("0.jpg");
    // No file of this name was written in this test, so the call ends the program.
    QVERIFY_THROWS_EXCEPTION(ProgramEnded, form_->ShowPicture("6vv.jpg"));

    // Four appearances in order: the combined picture and caption, the picture shown again, the
    // box's reading, then the last entry.
    QCOMPARE(appearances.Texts,
             QStringList({QStringLiteral("Yö. Hetkinen\u2026"), QStringLiteral("Yö."),
                          QStringLiteral("a box: Kevät. Oikein! OK"), QStringLiteral("Yö.")}));
    // Unseen: it takes no room on the window.
    QVERIFY(announcer->isVisible());
    // Visible to assistive technology yet zero by zero in size.
    QCOMPARE(announcer->size(), QSize(0, 0));
}

void Form1Test::endsOnceAScreenReaderHasReadTheLastNews_data() {
    // Whether a screen reader is present, whether the first news was read before the second was
    // shown, when the second is read, and the bounds for the wait in milliseconds.
    QTest::addColumn<bool>("screenReader");
    QTest::addColumn<bool>("readBeforeTheNews");
    QTest::addColumn<int>("readAfter");  // milliseconds into the wait; -1: never
    QTest::addColumn<int>("atLeast");
    QTest::addColumn<int>("below");
    // Patience in these cases: 200 ms of quiet after reading, 2 s at most.
    QTest::newRow("no screen reader") << false << false << -1 << 0 << 2000;
    // Read at 300 ms, then 200 ms of quiet, gives at least 500 ms.
    QTest::newRow("read during the wait") << true << false << 300 << 500 << 2000;
    // Never read: the wait runs to its 2 s cap.
    QTest::newRow("never read") << true << false << -1 << 2000 << 4000;
    // Reading the earlier news does not count for the later one, so this also runs to the cap.
    QTest::newRow("only the news before read") << true << true << -1 << 2000 << 4000;
}

void Form1Test::endsOnceAScreenReaderHasReadTheLastNews() {
    QFETCH(bool, screenReader);
    QFETCH(bool, readBeforeTheNews);
    QFETCH(int, readAfter);
    QFETCH(int, atLeast);
    QFETCH(int, below);
    Write(QStringLiteral("4.jpg"), DescribedJpeg("Talvi."));
    Write(QStringLiteral("0.jpg"), DescribedJpeg("Yö."));
    auto* announcer = form_->findChild<Announcer*>();
    QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(announcer);
    form_->ShowPicture("0.jpg");
    // Lets the first picture's news appear before it can be read.
    QCoreApplication::processEvents();
    if (readBeforeTheNews) {
        QCOMPARE(ReadNews(notification), QStringLiteral("Yö."));
    }
    form_->ShowPicture("4.jpg");
    QString heard;
    if (readAfter >= 0) {
        // The timer fires only if WaitUntilRead runs the event loop; PreciseTimer keeps the firing
        // close to the requested millisecond.
        QTimer::singleShot(readAfter, Qt::PreciseTimer, [&] { heard = ReadNews(notification); });
    }

    QElapsedTimer waited;
    waited.start();
    // 200 ms of quiet after a read, and 2 s at most, matching the bounds in the data rows.
    announcer->WaitUntilRead(screenReader, {std::chrono::milliseconds(200), std::chrono::seconds(2)});
    const qint64 elapsed = waited.elapsed();

    // The elapsed time is printed on failure so a missed bound shows by how much.
    QVERIFY2(elapsed >= atLeast && elapsed < below, qPrintable(QString::number(elapsed)));
    if (readAfter >= 0) {
        QCOMPARE(heard, QStringLiteral("Talvi."));
    }
}

}  // namespace tassula::testing

// QTEST_MAIN gives the suite a full application object, which the widgets and modal boxes need.
QTEST_MAIN(tassula::testing::Form1Test)
#include "Form1Test.moc"
