#include "app/errorbox.h"

#include "controls/colors.h"
#include "desktop/activationkeeper.h"
#include "desktop/titlebaricon.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <stdexcept>

namespace app {

QString messageWithFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString titleFromFileName(const QString &filePath)
{
    QString name = QFileInfo(filePath).fileName();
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
        throw;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

void reportCurrentException()
{
    const QString message = currentExceptionMessage();
    const desktop::ActivationKeeper keeper; // outlives the box
    QMessageBox box(QMessageBox::Critical,
                    titleFromFileName(QCoreApplication::applicationFilePath()),
                    messageWithFullStop(message), QMessageBox::Ok, keeper.window());
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setPalette(controls::classicPalette());
    box.setWindowModality(Qt::ApplicationModal);
    desktop::showDialogFrame(box);
    box.exec();
}

} // namespace app
