#include "app/errorbox.h"

#include "controls/colors.h"
#include "desktop/activationkeeper.h"
#include "desktop/placement.h"
#include "desktop/titlebaricon.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

#include <stdexcept>

namespace app {

QString messageWithFullStop(const QString &message)
{
    // Character codes are compared, so letters and digits gain a stop while "!" and ")", which
    // sort below ".", do not. The empty check must come first because back() needs a character.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString titleFromFileName(const QString &filePath)
{
    QString name = QFileInfo(filePath).fileName();
    // "APPLEFALL.EXE" is cut to "APPLEFALL" and becomes "Applefall" below; a name that starts with
    // "." becomes empty.
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size()
                                                     : name.indexOf(QLatin1Char('.')));
    if (name.size() > 1)
        name = name.front() + name.mid(1).toLower();
    return name;
}

namespace {

QString currentExceptionMessage()
{
    try {
        // Rethrows the exception already being handled, to find its type; with none active this
        // would end the program through std::terminate.
        throw;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// The message box, centred, frame on frame, on the window that owns it. Qt
// would place it by a guess at the frames, off centre wherever the window
// manager honours the place asked for.
class ErrorBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event); // sizes the box
        if (!event->spontaneous())
            desktop::placeOverWindow(this, parentWidget());
    }
};

} // namespace

void reportCurrentException()
{
    const QString message = currentExceptionMessage();
    const desktop::ActivationKeeper keeper; // outlives the box
    ErrorBox box(QMessageBox::Critical, titleFromFileName(QCoreApplication::applicationFilePath()),
                 messageWithFullStop(message), QMessageBox::Ok, keeper.window());
    box.setObjectName(QStringLiteral("ErrorBox"));
    // One plain "OK", as the other boxes have: some styles give the standard
    // buttons a picture.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    box.setPalette(controls::classicPalette());
    box.setWindowModality(Qt::ApplicationModal);
    desktop::showDialogFrame(box);
    box.exec();
}

} // namespace app
