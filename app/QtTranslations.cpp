#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>
#include <utility>

namespace zorvik {

namespace {

// Texts Qt 6 asks for under a context of its own that the catalogues still file
// under Qt 5's (the file dialog's "Folder", "Drive" and "Shortcut" among them):
// the catalogue's translation is given for the new context too.
constexpr std::pair<const char*, const char*> kRenamedContexts[] = {
    {"QAbstractFileIconProvider", "QFileDialog"},
};

class RenamedContexts : public QTranslator {
public:
    RenamedContexts(const QTranslator& catalogue, QObject* parent) : QTranslator(parent), m_catalogue(catalogue) {}

    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        for (const auto& [now, before] : kRenamedContexts)
            if (context && std::strcmp(context, now) == 0) {
                QString found = m_catalogue.translate(now, sourceText, disambiguation, n);
                return found.isEmpty() ? m_catalogue.translate(before, sourceText, nullptr, n) : found;
            }
        return {};
    }

    bool isEmpty() const override { return false; }

private:
    const QTranslator& m_catalogue;
};

} // namespace

void EnsureQtTranslations()
{
    static bool looked = false;
    if (looked)
        return;
    looked = true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folders[] = {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders)
        if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator);
            // Asked before the catalogue itself.
            QCoreApplication::installTranslator(new RenamedContexts(*translator, translator));
            return;
        }
    delete translator;
}

} // namespace zorvik
