// Draws the program's icon for the desktop's icon theme: OUTPUT-FOLDER/<N>x<N>/apps/zorvik.png
// for every size given on the command line.

#include "Artwork.h"
#include "DrawingProgram.h"

#include <QDir>
#include <QImageWriter>

#include <climits>
#include <cstdio>

namespace {

// Works through the sizes in order and stops at the first failure, with 2 for a bad size and 1 for
// a failed write; icons written before that stay on disk.
int drawIcons(const QStringList& arguments)
{
    const QDir folder(arguments[0]);
    for (const QString& argument : arguments.mid(1)) {
        bool ok = false;
        const int size = argument.toInt(&ok);
        if (!ok || size < 16 || size > 1024) {
            std::fprintf(stderr, "not an icon size: %s\n", qPrintable(argument));
            return 2;
        }
        // Both marks take the same number, so 48 gives 48x48/apps.
        const QString sub = QStringLiteral("%1x%1/apps").arg(size);
        const QString path = folder.filePath(sub + QStringLiteral("/zorvik.png"));
        QImageWriter writer(path, "png");
        // The folder is made first because QImageWriter does not create one; mkpath() also
        // succeeds when it already exists.
        if (!folder.mkpath(sub) || !writer.write(zorvik::artwork::emblemImage(size))) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return zorvik::RunDrawingProgram(argc, argv, 2, INT_MAX, "OUTPUT-FOLDER SIZE...", drawIcons);
}
