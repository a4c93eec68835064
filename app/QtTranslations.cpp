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
// where the catalogue has none under the new context, its old one is given.
constexpr std::pair<const char*, const char*> kRenamedContexts[] = {
    {"QAbstractFileIconProvider", "QFileDialog"},
};

class RenamedContexts : public QTranslator {
public:
    RenamedContexts(const QTranslator& catalogue, QObject* parent) : QTranslator(parent), m_catalogue(catalogue) {}

    QString translate(const char* context, const char* sourceText, const char*, int n) const override
    {
        if (context)
            for (const auto& [now, before] : kRenamedContexts)
                if (std::strcmp(context, now) == 0)
                    return m_catalogue.translate(before, sourceText, nullptr, n);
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
            // Qt asks the translator installed last first: the catalogue, then,
            // where it has nothing under a new context, its text under the old.
            QCoreApplication::installTranslator(new RenamedContexts(*translator, translator));
            QCoreApplication::installTranslator(translator);
            return;
        }
    delete translator;
}

} // namespace zorvik
