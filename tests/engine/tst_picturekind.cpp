#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include "engine/picture/formatcatalog.h"
#include "engine/picture/picturecodec.h"
#include "engine/picture/picturekind.h"
#include "engine/project/projectfile.h"
#include "engine/project/projectwriter.h"
#include "testutils.h"

using namespace TestUtils;

// Only pictures are read for what their content shows; documents only when the
// user allows them; and a file that is no picture is never copied or moved.
class TestPictureKind : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void onlyPicturesAreRead_data();
    void onlyPicturesAreRead();
    void nonPicturesAreNeverMoved_data();
    void nonPicturesAreNeverMoved();

private:
    QTemporaryDir m_dir;
    QString m_in;
    QString m_out;
};

namespace {

const QString program = QStringLiteral(KELVARINE_BIN_DIR "/kelvarine-batch");

// A page of PostScript that paints itself grey.
const QByteArray postScript = "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 40 30\n0.5 setgray 0 0 40 30 rectfill showpage\n";

QByteArray pngBytes()
{
    Magick::Blob blob;
    Magick::Image image = makePicture(24, 16);
    image.magick("PNG");
    image.write(&blob);
    return QByteArray(static_cast<const char *>(blob.data()), qsizetype(blob.length()));
}

} // namespace

void TestPictureKind::initTestCase()
{
    initImageLibrary();
    QVERIFY(m_dir.isValid());
}

void TestPictureKind::init()
{
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_');
    m_in = m_dir.filePath(name + "/in");
    m_out = m_dir.filePath(name + "/out");
    QVERIFY(QDir().mkpath(m_in));
}

void TestPictureKind::onlyPicturesAreRead_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("allowDocuments");
    QTest::addColumn<QString>("refusal");  // part of the message; none: the file is read

    QTest::newRow("PNG under its own name") << "a.png" << pngBytes() << false << QString();
    QTest::newRow("PNG named as a JPEG") << "a.jpg" << pngBytes() << false << QString();
    // A Type 1 font would be rendered into a sample sheet by dozens of Ghostscript runs.
    QTest::newRow("font named as a photo")
        << "holiday.jpg" << QByteArray("%!PS-AdobeFont-1.0: Holiday 001.000\n%%EndComments\n") << true
        << "read only from a file named";
    QTest::newRow("PostScript named as a photo") << "card.jpg" << postScript << true << "read only from a file named";
    QTest::newRow("PDF named as a photo")
        << "scan.png" << QByteArray("%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n") << true
        << "read only from a file named";
    QTest::newRow("PostScript without the option") << "flyer.ps" << postScript << false << "documents are read only when";
    QTest::newRow("EPS without the option") << "card.eps" << postScript << false << "documents are read only when";
    QTest::newRow("PostScript with the option") << "flyer.ps" << postScript << true << QString();
}

void TestPictureKind::onlyPicturesAreRead()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(bool, allowDocuments);
    QFETCH(QString, refusal);

    const QString path = m_in + '/' + fileName;
    writeBytes(path, content);
    const bool needsGhostscript = refusal.isEmpty() && PictureKind::isDocumentFormat(QFileInfo(path).suffix());
    if (needsGhostscript && QStandardPaths::findExecutable("gs").isEmpty())
        QSKIP("Ghostscript (gs) is not installed");

    const Result<Magick::Image> image = PictureCodec::decode(path, allowDocuments);
    if (image) {
        QVERIFY2(refusal.isEmpty(), "read a file that is to be refused");
        QVERIFY(image.value().columns() > 0 && image.value().rows() > 0);
        return;
    }
    const QString reason = image.error();
    QVERIFY2(!refusal.isNull(), qPrintable(reason));
    QVERIFY2(reason.contains(refusal), qPrintable(reason));
}

void TestPictureKind::nonPicturesAreNeverMoved_data()
{
    QTest::addColumn<QString>("format");  // the project's FormatIndex picks "Original" (0) or PNG
    QTest::addColumn<bool>("fifo");

    QTest::newRow("key copied as original") << "Original" << false;
    QTest::newRow("key converted to PNG") << "PNG" << false;
    QTest::newRow("FIFO copied as original") << "Original" << true;
    QTest::newRow("FIFO converted to PNG") << "PNG" << true;
}

// A project can name any file. With "Original", no filters and "Delete source",
// it once moved a private key into the output folder; a FIFO made the batch wait
// for a writer forever. Both fail alone, and the picture beside them is moved.
void TestPictureKind::nonPicturesAreNeverMoved()
{
    QFETCH(QString, format);
    QFETCH(bool, fifo);

    const QString secrets = m_dir.filePath(QString(QTest::currentDataTag()).replace(' ', '_') + "/home/.ssh");
    QVERIFY(QDir().mkpath(secrets));
    const QString key = secrets + "/id_ed25519";
    if (fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(key).constData(), 0600), 0);
    else
        writeBytes(key, "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n-----END OPENSSH PRIVATE KEY-----\n");
    writeEncoded(m_in + "/photo.png", makePicture(20, 10), "PNG");

    _ProjectFile project;
    project.images = {QDir(m_in).relativeFilePath(key), "photo.png"};
    project.formateStr = "[FileName]";
    project.DestPath = m_out;
    project.FormatIndex = FormatCatalog::instance().comboEntries().indexOf(
        QRegularExpression("^" + format + " - .*"));
    QVERIFY(project.FormatIndex >= 0);
    project.DeleteSource = 1;
    const QString projectPath = m_in + "/job.bps";
    QVERIFY(ProjectWriter().write(projectPath, project));

    QByteArray output;
    QCOMPARE(run(program, {"-q", projectPath}, &output, 60000), 1);
    QVERIFY2(output.contains("is not a picture file"), output.constData());
    QVERIFY(QFileInfo(key).exists() || QFileInfo(key).isSymLink());
    QVERIFY(!QFileInfo::exists(m_in + "/photo.png"));
    QCOMPARE(folderEntries(m_out), QStringList{QStringLiteral("photo.png")});
}

QTEST_GUILESS_MAIN(TestPictureKind)
#include "tst_picturekind.moc"
