#include "ProgramWindows.h"

#include "ErrorDisplay.h"
#include "Pictures.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zorvik {

namespace {

// Qt's own texts (the file, print and page-setup dialogs, their questions and
// buttons) in the user's language: from the folder beside the program, where
// the Windows package puts them, or else from Qt's own.
void LoadQtTranslations()
{
    auto* translator = new QTranslator(qApp);
    const QString folders[] = {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders)
        if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            return;
        }
    delete translator;
}

} // namespace

void SetUpApplication()
{
    LoadQtTranslations();
    QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
    QApplication::setWindowIcon(pictures::windowIcon());
}

ProgramWindows::ProgramWindows() : m_mainWindow(m_messages, m_files), m_previewWindow(m_messages, m_printDialogs)
{
    m_mainWindow.setPreviewWindow(m_previewWindow);
}

} // namespace zorvik
